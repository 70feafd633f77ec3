#pragma once
// Frame-time statistics for --bench-frames: mean and 99th percentile.
#include <cstddef>
#include <vector>

namespace fc::frontend {

struct FrameStats {
  double meanMs = 0.0;
  double p99Ms = 0.0;
  double maxMs = 0.0;
  size_t frames = 0;
};

// Nearest-rank percentile over the frame times given in seconds.
FrameStats summariseFrames(std::vector<double> secondsPerFrame);

}  // namespace fc::frontend
