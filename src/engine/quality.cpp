#include "platform/quality.h"

#include <algorithm>

namespace fc {

QualitySettings::QualitySettings()
    : levels_{{"Low", 0.6f, false, 0, 500}, {"Medium", 0.85f, true, 2, 1200}, {"High", 1.0f, true, 4, 2400}} {}

void QualitySettings::setLevel(int index, bool /*applyExpensiveChanges*/) {
  // Every change is applied at once: the renderer reads the level each frame.
  current_ = std::clamp(index, 0, static_cast<int>(levels_.size()) - 1);
  ++revision_;
}

}  // namespace fc
