/*
 * Turns frame times in seconds into their mean, 99th percentile and maximum in milliseconds.
 */
#include "frontend/frame_stats.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace fc::frontend {

FrameStats summariseFrames(std::vector<double> t) {
  FrameStats s;
  s.frames = t.size();
  if (t.empty()) return s;
  std::sort(t.begin(), t.end());
  s.meanMs = std::accumulate(t.begin(), t.end(), 0.0) / static_cast<double>(t.size()) * 1000.0;
  // For 250 frames the rank is ceil(247.5) = 248, so t[247] is taken.
  const size_t rank = static_cast<size_t>(std::ceil(0.99 * static_cast<double>(t.size())));
  s.p99Ms = t[std::clamp<size_t>(rank, 1, t.size()) - 1] * 1000.0;
  s.maxMs = t.back() * 1000.0;
  return s;
}

}  // namespace fc::frontend
