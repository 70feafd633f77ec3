#pragma once
// The minimap's standing picture in a texture: the ground, the blocks, parks
// and lots and the roads of the whole map, drawn once at the scale the panel
// shows them when the scene's map or that scale changes. Each frame the
// panel is then one textured rectangle instead of about a thousand
// triangles, which a software rasteriser pays for one by one, thin edge
// fringes and all; the route, the icons and the arrow are drawn over it.
//
// Drawn with the overlay's ImGui back end into a framebuffer of its own, so
// it looks as the vector drawing did. Needs a current OpenGL context and an
// ImGui frame begun (the back end's objects exist from the first one).
#include <memory>

#include "frontend/layer_painter.h"
#include "platform/navigation.h"

namespace fc::nav {
class Minimap;
}

namespace fc::frontend {

class MinimapPicture {
 public:
  MinimapPicture() = default;
  ~MinimapPicture();
  MinimapPicture(const MinimapPicture&) = delete;
  MinimapPicture& operator=(const MinimapPicture&) = delete;

  // The picture of `map` at about `pixelsPerMetre`, drawn again when the map
  // is another or the scale has changed by more than a tenth.
  const MapPicture& update(const std::shared_ptr<const NavigationMap>& map, float pixelsPerMetre);

 private:
  void draw(const NavigationMap& map);
  void release();

  std::shared_ptr<const NavigationMap> map_;
  float askedScale_ = 0.0f;      // texels to the metre asked for
  float pixelsPerMetre_ = 0.0f;  // and drawn at
  int width_ = 0, height_ = 0;
  unsigned texture_ = 0, framebuffer_ = 0;
  MapPicture picture_;
};

}  // namespace fc::frontend
