#pragma once
// The sun's shadow map: a square depth texture the shapes near the camera are
// drawn into as the sun sees them, read back with a depth compare (filtered,
// so each read is a 2x2 PCF). Needs a current OpenGL context.
namespace fc::frontend {

class ShadowMap {
 public:
  ShadowMap() = default;
  ~ShadowMap();
  ShadowMap(const ShadowMap&) = delete;
  ShadowMap& operator=(const ShadowMap&) = delete;

  // Makes the map `size` texels square; 0 lets it go.
  void ensure(int size);
  int size() const { return size_; }
  unsigned texture() const { return texture_; }
  // Binds the map's framebuffer, sets the viewport and clears the depth.
  void begin() const;

 private:
  void release();
  unsigned fbo_ = 0, texture_ = 0;
  int size_ = 0;
};

}  // namespace fc::frontend
