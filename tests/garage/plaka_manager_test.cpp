// The licence plate: stored as entered and printed on every plate label.
#include <string>

#include <gtest/gtest.h>

#include "garage/plaka_manager.h"
#include "progress/keys.h"
#include "support/test_context.h"

namespace fc::testing {
namespace {

// Runs a PlakaManager against four plate labels and a placeholder text, wired up in the fixture
// constructor before any frame has run. Tests that expect a stored plate at start write it under
// keys::kPlaka first and then step one frame, because that frame brings the stored text to the
// labels. New text goes in through call with a method name, and its result is read back from the
// store, the labels and the log.
class Plate : public ::testing::Test {
 protected:
  Plate() {
    GameObject& g = ctx.object("PlakaManager");
    plates = &g.addComponent<PlakaManager>();
    placeholder = &ctx.object("Placeholder").addComponent<Text>();
    // Non-empty like the labels, so a test expecting cleared text fails if the component writes
    // nothing.
    placeholder->text = "Enter plate";
    plates->PlaceHolderText = refOf(placeholder);
    for (int i = 0; i < 4; ++i) {
      Text& label = ctx.object("Plate" + std::to_string(i)).addComponent<Text>();
      label.text = "34 XX 000";
      labels.push_back(&label);
      plates->Plaka.push_back(refOf(label));
    }
  }
  TestContext ctx;
  PlakaManager* plates = nullptr;
  Text* placeholder = nullptr;
  std::vector<Text*> labels;
};

TEST_F(Plate, FreshStoreClearsThePlatesAndThePlaceholder) {
  ctx.frames(1);
  for (Text* label : labels) EXPECT_EQ(label->text, "");
  EXPECT_EQ(placeholder->text, "");
}

TEST_F(Plate, StoredTextIsShownAtStart) {
  ctx.store().setString(keys::kPlaka, "06 FC 112");
  ctx.frames(1);
  for (Text* label : labels) EXPECT_EQ(label->text, "06 FC 112");
  EXPECT_EQ(placeholder->text, "06 FC 112");
}

class PlateRoundTrip : public Plate, public ::testing::WithParamInterface<std::string> {};

TEST_P(PlateRoundTrip, EnteredTextIsStoredLoggedAndShownUnchanged) {
  const std::string entered = GetParam();
  // Differs from every parameter, the empty string included, so a call that stored nothing would
  // be noticed.
  ctx.store().setString(keys::kPlaka, "old");
  ctx.frames(1);
  ASSERT_TRUE(plates->call("PlakaDegistir", entered));
  EXPECT_EQ(ctx.store().getString(keys::kPlaka), entered);
  for (Text* label : labels) EXPECT_EQ(label->text, entered);
  ASSERT_FALSE(ctx.log().lines().empty());
  EXPECT_EQ(ctx.log().lines().back().text, entered);
}

INSTANTIATE_TEST_SUITE_P(Texts, PlateRoundTrip,
                         ::testing::Values(std::string("34 ABC 123"), std::string(""),
                                           std::string("  lower case  "), std::string("İSTANBUL Ğ-ş ü 🚒")));

TEST_F(Plate, PlaceholderCanBeSetFromABinding) {
  // No frame runs in this test: the call itself has to fetch the stored text.
  ctx.store().setString(keys::kPlaka, "FC 1");
  Text& other = ctx.object("Other").addComponent<Text>();
  ASSERT_TRUE(plates->call("plakaTutucuEsitle", refOf(other)));
  EXPECT_EQ(other.text, "FC 1");
}

}  // namespace
}  // namespace fc::testing
