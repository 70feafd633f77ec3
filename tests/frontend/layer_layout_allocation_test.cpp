// A layer that stays on screen (the consent form until it is answered, the
// banner, the pause menu) costs no allocation in the frames it stays the
// same. This binary counts every operator new.
#include <gtest/gtest.h>

#include "frontend/layer_layout.h"
#include "support/counting_allocator.h"

namespace fc::frontend {
namespace {

TEST(LayerLayoutAllocations, AnUnchangedLayerIsNotLaidOutAgain) {
  PlayerSettings settings;
  LayerState state;
  state.settings = &settings;
  state.consentShowing = true;
  state.ad.bannerVisible = true;
  state.pauseMenuOpen = true;
  LayerLayout layout;
  size_t parts = layout.update(state, {1280.0f, 720.0f}, 1.0f).size();
  const uint64_t before = testing::allocationCount();
  for (int frame = 0; frame < 100; ++frame) parts += layout.update(state, {1280.0f, 720.0f}, 1.0f).size();
  EXPECT_EQ(testing::allocationCount() - before, 0u);
  EXPECT_EQ(parts, 101u * 3u);
}

}  // namespace
}  // namespace fc::frontend
