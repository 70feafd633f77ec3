#pragma once
// Graphics quality levels: a list of named levels and the current one. The
// renderer reads the current level's settings.
#include <string>
#include <vector>

namespace fc {

struct QualityLevel {
  std::string name;
  float renderScale = 1.0f;
  bool shadows = true;   // shapes cast shadows at all
  int antiAliasing = 0;  // MSAA samples, 0 = off
  // The sun's shadow map, texels square; 0 draws blob shadows instead.
  int shadowMapSize = 0;
  int shadowTaps = 1;  // filtered reads of the map per pixel (each a 2x2 compare)
  // How many effects particles (flames, embers, smoke, steam, droplets) may be
  // alive at once; emitters send fewer at a lower level.
  int effectParticles = 2400;
  // The sun and the sky lit per pixel; false: per corner, the surfaces'
  // patterns still per pixel, and no shadow map (blob shadows instead).
  bool perPixelLighting = true;
};

class QualitySettings {
 public:
  QualitySettings();  // "Low", "Medium", "High"
  const std::vector<QualityLevel>& levels() const { return levels_; }
  int current() const { return current_; }
  const QualityLevel& currentLevel() const { return levels_[static_cast<size_t>(current_)]; }
  // Sets the level by index (clamped to the list), expensive changes applied now.
  void setLevel(int index, bool applyExpensiveChanges = true);
  // Raised when the level changes, for the renderer.
  unsigned revision() const { return revision_; }

 private:
  std::vector<QualityLevel> levels_;
  int current_ = 0;
  unsigned revision_ = 0;
};

}  // namespace fc
