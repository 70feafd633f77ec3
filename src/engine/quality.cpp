#include "platform/quality.h"

#include <algorithm>

namespace fc {

QualitySettings::QualitySettings()
    // Low: blob shadows, under a third of the pixels; Medium: the sun's
    // shadow map, one filtered read; High: more pixels, a finer map read four
    // times for soft edges. Multisampling costs a software rasteriser more
    // than it buys, so no level uses it.
    : levels_{{"Low", 0.55f, true, 0, 0, 0, 500, false}, {"Medium", 0.6f, true, 0, 1024, 1, 1200, true}, {"High", 0.8f, true, 0, 1536, 4, 2400, true}} {}

void QualitySettings::setLevel(int index, bool /*applyExpensiveChanges*/) {
  // Every change is applied at once: the renderer reads the level each frame.
  current_ = std::clamp(index, 0, static_cast<int>(levels_.size()) - 1);
  ++revision_;
}

}  // namespace fc
