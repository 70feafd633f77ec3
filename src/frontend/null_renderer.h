#pragma once
// A renderer that draws nothing but keeps the sizes a real one would use.
#include <algorithm>
#include <cmath>

#include "frontend/renderer.h"

namespace fc::frontend {

class NullRenderer final : public Renderer {
 public:
  void draw(const FrameView& v) override {
    width_ = std::max(1, static_cast<int>(std::lround(v.drawableWidth * v.quality.renderScale)));
    height_ = std::max(1, static_cast<int>(std::lround(v.drawableHeight * v.quality.renderScale)));
    ++frames_;
  }
  int targetWidth() const override { return width_; }
  int targetHeight() const override { return height_; }
  int framesDrawn() const { return frames_; }

 private:
  int width_ = 1, height_ = 1, frames_ = 0;
};

}  // namespace fc::frontend
