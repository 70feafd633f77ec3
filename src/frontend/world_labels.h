#pragma once
// Texts that sit on 3D objects rather than on the screen canvas (a Text
// component on an object without a RectTransform, such as the number plates
// on the vehicles): where each shows up on screen this frame and how large,
// so the overlay can draw it as a small label on its object. A text is
// printed on its object's front face (local +z): seen from behind, it is left
// out.
#include <span>
#include <string_view>
#include <vector>

#include "frontend/camera.h"
#include "frontend/scene_snapshot.h"
#include "platform/math.h"

namespace fc::frontend {

struct WorldLabel {
  std::string_view text;  // the scene's own text, read in this frame
  Color color;
  Vec2 position{0.0f};  // window pixels, y up: the label's centre
  float pixelSize = 0.0f;  // text height in pixels
  float depth = 0.0f;      // distance from the camera
};

// World units of text height per font-size point: a plate's 12-point text is
// 0.1 units tall, as lettering on a 0.12-unit plate would be.
inline constexpr float kWorldTextUnitsPerPoint = 0.1f / 12.0f;
// Labels smaller than this are unreadable and left out.
inline constexpr float kMinLabelPixels = 5.0f;

// The labels of the texts a snapshot found, far ones first so that near ones
// are drawn over them, into `out` (whose storage is kept from frame to frame).
void worldLabels(std::span<const TextItem> texts, const Camera& camera, Vec2 windowSize,
                 std::vector<WorldLabel>& out);

}  // namespace fc::frontend
