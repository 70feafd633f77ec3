// Graphics quality buttons and menu music.
#include <gtest/gtest.h>

#include "garage_scene_fixture.h"

namespace fc::testing {
namespace {

// Presses the garage's quality and music buttons through gm() and checks the engine's quality
// level, the stored keys, the label colours and the music source. A quality press is two calls in
// a fixed order: HangiSetButton names the label to highlight, then SetQuality applies a level and
// repaints the labels.
class QualityMusic : public GarageFixture {
 protected:
  void expectHighlighted(int index) {
    // The cast keeps the comparison signed, so an index of -1 matches no label and expects all of
    // them white.
    for (size_t i = 0; i < scene.qualityLabels.size(); ++i)
      EXPECT_EQ(scene.qualityLabels[i]->color, static_cast<int>(i) == index ? colors::kGreen : colors::kWhite) << i;
  }
};

TEST_F(QualityMusic, FreshStoreHighlightsTheFirstLabel) {
  openGarage();
  expectHighlighted(0);
  EXPECT_EQ(ctx.engine().quality().current(), 0);
}

TEST_F(QualityMusic, PressedLevelIsAppliedHighlightedAndRestoredAtTheNextStart) {
  openGarage();
  gm().HangiSetButton(2);
  gm().SetQuality(2);
  EXPECT_EQ(ctx.engine().quality().current(), 2);
  EXPECT_EQ(store().getInt(keys::kQualityIndexPref), 2);
  EXPECT_EQ(store().getInt(keys::kHamgiKalite), 2);
  expectHighlighted(2);

  // Moves the engine off level 2, so only the stored value can bring it back when the garage opens
  // again.
  ctx.engine().quality().setLevel(0, true);
  openGarage();
  EXPECT_EQ(ctx.engine().quality().current(), 2);
  expectHighlighted(2);
}

TEST_F(QualityMusic, HighlightFollowsTheButtonIndexNotTheLevel) {
  openGarage();
  gm().HangiSetButton(1);
  gm().SetQuality(2);
  expectHighlighted(1);
}

TEST_F(QualityMusic, StoredHighlightBeyondTheLabelsIsSkippedWithOneError) {
  openGarage();
  gm().HangiSetButton(3);
  gm().SetQuality(1);
  expectHighlighted(-1);
  EXPECT_EQ(ctx.engine().quality().current(), 1);
  EXPECT_EQ(log().errorCount(), 1u);
}

TEST_F(QualityMusic, MusicButtonRestartsItsTrack) {
  openGarage();
  gm().HangiSes(1);
  gm().HangiSes(1);
  EXPECT_EQ(scene.music->clip, scene.musicTracks[1]);
  EXPECT_EQ(scene.music->playCount(), 2);
  EXPECT_TRUE(scene.music->isPlaying());
  // A bad index leaves clip and play count as they were and adds one error.
  gm().HangiSes(3);  // no such track
  EXPECT_EQ(scene.music->clip, scene.musicTracks[1]);
  EXPECT_EQ(scene.music->playCount(), 2);
  EXPECT_EQ(log().errorCount(), 1u);
}

}  // namespace
}  // namespace fc::testing
