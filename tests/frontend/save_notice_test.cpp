// The window's notice about saving: when it shows (a trouble until saving
// works again, a recovery for ten seconds, fading over the last one; a new
// notice starts afresh) and where (hanging from the top edge in the middle,
// clear of the garage's title and wallet and of the route arrow, at every
// window size).
#include <gtest/gtest.h>

#include "frontend/save_notice.h"

namespace fc::frontend {
namespace {

using Notice = ProgressStore::SaveNotice;
using Kind = Notice::Kind;

Notice notice(Kind kind, uint64_t revision, std::string text = "Progress can't be saved: disk full") {
  return Notice{kind, std::move(text), revision};
}

TEST(SaveNoticeClock, TroubleStaysRecoveryFadesAndANewNoticeStartsAfresh) {
  SaveNoticeClock clock;
  EXPECT_EQ(clock.opacity(notice(Kind::None, 0, ""), 0.0), 0.0f);
  const Notice trouble = notice(Kind::NotSaving, 1);
  EXPECT_EQ(clock.opacity(trouble, 5.0), 1.0f);
  EXPECT_EQ(clock.opacity(trouble, 5000.0), 1.0f);

  const Notice recovered = notice(Kind::Recovered, 2, "Saved progress was damaged — continuing from the backup");
  const struct {
    double at;
    float opacity;
  } times[] = {{100.0, 1.0f}, {108.9, 1.0f}, {109.5, 0.5f}, {110.0, 0.0f}, {500.0, 0.0f}};
  for (const auto& t : times) EXPECT_NEAR(clock.opacity(recovered, t.at), t.opacity, 1e-4) << t.at;

  // Saving failed later: the trouble shows at once and stays.
  EXPECT_EQ(clock.opacity(notice(Kind::NotSaving, 3), 600.0), 1.0f);
  EXPECT_EQ(clock.opacity(notice(Kind::None, 4, ""), 601.0), 0.0f);
}

struct SizeCase {
  float w, h, scale;
};

TEST(SaveNoticeLayout, HangsFromTheTopInTheMiddle) {
  const SizeCase sizes[] = {{1280, 720, 1.0f}, {640, 360, 0.5f}, {2560, 1440, 2.0f}, {1920, 1080, 1.5f}, {800, 1280, 1.0f}};
  for (const SizeCase& c : sizes) {
    const Vec2 win{c.w, c.h};
    const Notice trouble = notice(Kind::NotSaving, 1);  // the box shows its text, not a copy
    const SaveNoticeBox box = layoutSaveNotice(trouble, 1.0f, win, c.scale);
    ASSERT_TRUE(box.visible);
    EXPECT_TRUE(box.trouble);
    EXPECT_NEAR(box.bounds.center().x, c.w * 0.5f, 0.5f) << c.w;
    EXPECT_GE(box.bounds.min.x, c.w * 0.25f - 0.5f) << "over the garage's title at " << c.w;
    EXPECT_LE(box.bounds.max.x, c.w * 0.75f + 0.5f) << "over the wallet at " << c.w;
    EXPECT_LE(box.bounds.max.y, c.h) << c.w;
    EXPECT_GE(box.bounds.max.y, c.h - 8.0f * c.scale) << "not at the top at " << c.w;
    EXPECT_GE(box.bounds.min.y, c.h - 55.0f * c.scale) << "over the route arrow at " << c.w;
    EXPECT_FLOAT_EQ(box.textSize, 16.0f * c.scale);
    EXPECT_EQ(box.text, "Progress can't be saved: disk full");
  }
}

TEST(SaveNoticeLayout, HangsBelowABannerAtTheTop) {
  const Notice trouble = notice(Kind::NotSaving, 1);
  const SaveNoticeBox free = layoutSaveNotice(trouble, 1.0f, Vec2{1280, 720}, 1.0f);
  const SaveNoticeBox below = layoutSaveNotice(trouble, 1.0f, Vec2{1280, 720}, 1.0f, 50.0f);
  EXPECT_LE(below.bounds.max.y, 720.0f - 50.0f);
  EXPECT_FLOAT_EQ(free.bounds.max.y - below.bounds.max.y, 50.0f);
  EXPECT_FLOAT_EQ(below.bounds.size().y, free.bounds.size().y);
}

TEST(SaveNoticeLayout, NothingShowsWithoutANoticeOrOnceFaded) {
  const Vec2 win{1280, 720};
  EXPECT_FALSE(layoutSaveNotice(notice(Kind::None, 0, ""), 1.0f, win, 1.0f).visible);
  EXPECT_FALSE(layoutSaveNotice(notice(Kind::Recovered, 1, "Saved progress was empty"), 0.0f, win, 1.0f).visible);
  const Notice recovered = notice(Kind::Recovered, 1, "Saved progress was empty");
  const SaveNoticeBox fading = layoutSaveNotice(recovered, 0.4f, win, 1.0f);
  EXPECT_TRUE(fading.visible);
  EXPECT_FALSE(fading.trouble);
  EXPECT_FLOAT_EQ(fading.opacity, 0.4f);
}

}  // namespace
}  // namespace fc::frontend
