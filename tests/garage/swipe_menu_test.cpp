// The level carousel: which card a scroll value selects, the click on a
// change of selection, and the card scaling.
#include <string>

#include <gtest/gtest.h>

#include "garage/swipe_menu.h"
#include "platform/widgets.h"
#include "support/test_context.h"

namespace fc::testing {
namespace {

// Builds a swipeMenu over a row of cards, sets the scrollbar, steps frames and reads the outcome
// from the log, the click source and the card scales. The menu reports its selection only as a log
// line, so selectedIn turns that line back into a card index. Each test calls build once before
// stepping any frame.
class Carousel : public ::testing::Test {
 protected:
  void build(int cards) {
    GameObject& bar = ctx.object("Scrollbar");
    scrollbar = &bar.addComponent<Scrollbar>();
    GameObject& content = ctx.object("Content");
    menu = &content.addComponent<swipeMenu>();
    menu->scrollbar = bar.ref();
    click = &ctx.object("Click").addComponent<AudioSource>();
    menu->AnaSes = refOf(click);
    // The parameter hides the member of the same name, hence this->.
    for (int i = 0; i < cards; ++i) this->cards.push_back(&ctx.object("Card" + std::to_string(i), &content));
  }
  // Clears the log before the frame so that only this frame's selection counts. A result of -1
  // also requires that nothing at all was logged.
  int selectedIn(float scroll) {
    scrollbar->setValue(scroll);
    ctx.log().clear();
    ctx.frames(1);
    for (size_t i = 0; i < cards.size(); ++i)
      if (ctx.log().count("Current Selected Level" + std::to_string(i)) == 1) return static_cast<int>(i);
    EXPECT_EQ(ctx.log().lines().size(), 0u);
    return -1;
  }

  TestContext ctx;
  Scrollbar* scrollbar = nullptr;
  swipeMenu* menu = nullptr;
  AudioSource* click = nullptr;
  std::vector<GameObject*> cards;
};

TEST_F(Carousel, ScrollValueSelectsTheCardWhoseWindowContainsIt) {
  build(5);
  // Five cards sit 0.25 apart, and each window reaches 0.125 to either side. So 0.3 lies in card
  // 1's window (0.125 to 0.375) and 0.62 just inside card 2's, while 0.125 is the border itself
  // and belongs to neither neighbour.
  const std::vector<std::pair<float, int>> cases = {{0.3f, 1}, {0.125f, -1}, {0.0f, 0}, {1.0f, 4}, {0.62f, 2}};
  for (auto [scroll, expected] : cases) EXPECT_EQ(selectedIn(scroll), expected) << scroll;
  EXPECT_EQ(menu->cardPositions(), (std::vector<float>{0.0f, 0.25f, 0.5f, 0.75f, 1.0f}));
}

TEST_F(Carousel, SelectedCardGrowsOthersShrinkAndDepthIsFlattened) {
  build(3);
  scrollbar->setValue(0.5f);
  ctx.frames(1);
  const Vec3 selected = cards[1]->transform().localScale();
  // One frame closes a tenth of the gap to the target: 1 + 0.1 * (1.2 - 1) = 1.02 here, and 1 +
  // 0.1 * (0.8 - 1) = 0.98 for the others.
  EXPECT_FLOAT_EQ(selected.x, 1.02f);
  EXPECT_FLOAT_EQ(selected.y, 1.02f);
  EXPECT_FLOAT_EQ(selected.z, 0.0f);
  for (int i : {0, 2}) {
    const Vec3 other = cards[static_cast<size_t>(i)]->transform().localScale();
    EXPECT_FLOAT_EQ(other.x, 0.98f);
    EXPECT_FLOAT_EQ(other.z, 0.0f);
  }
  ctx.frames(200);
  EXPECT_NEAR(cards[1]->transform().localScale().x, 1.2f, 1e-4f);
  EXPECT_NEAR(cards[0]->transform().localScale().y, 0.8f, 1e-4f);
  // The log line repeats every frame a card is selected.
  EXPECT_EQ(ctx.log().count("Current Selected Level1"), 201u);
}

TEST_F(Carousel, ClickPlaysOnEachChangeOfSelectionOnly) {
  build(5);
  // Selects cards 0, 0, 1, 1, 2, 2: two changes, and the initial selection of card 0 is not one.
  for (float scroll : {0.0f, 0.0f, 0.25f, 0.25f, 0.5f, 0.5f}) selectedIn(scroll);
  EXPECT_EQ(click->playCount(), 2);
  EXPECT_EQ(menu->Sayac, 2);
}

class SmallCarousel : public Carousel, public ::testing::WithParamInterface<int> {};

TEST_P(SmallCarousel, FewerThanTwoCardsSelectLogAndScaleNothing) {
  build(GetParam());
  // A non-zero start value shows up any reset or assignment of the counter.
  menu->Sayac = 3;
  for (float scroll : {0.0f, 0.5f, 1.0f}) {
    scrollbar->setValue(scroll);
    ctx.frames(1);
  }
  EXPECT_TRUE(ctx.log().lines().empty());
  EXPECT_EQ(click->playCount(), 0);
  EXPECT_EQ(menu->Sayac, 3);
  for (GameObject* card : cards) EXPECT_EQ(card->transform().localScale(), Vec3(1.0f));
}

INSTANTIATE_TEST_SUITE_P(Counts, SmallCarousel, ::testing::Values(0, 1));

}  // namespace
}  // namespace fc::testing
