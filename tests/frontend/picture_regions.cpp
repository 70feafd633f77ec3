/*
 * Turns a rectangle of RGBA pixels into statistics and judges those against limits. The measuring
 * functions clip their region to the picture before they read a pixel, and the verdict functions
 * see just the resulting numbers, so a caller chains them, as in skyGradient(measure(p, r)). Each
 * verdict pairs its result with a text for the failure line. Nothing is kept between calls, and
 * the pixel buffer stays the caller's.
 */
#include "picture_regions.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <unordered_set>

namespace fc::testing {

namespace {

// Each end is clamped from its own clamped start, so a region outside the picture or turned inside
// out becomes empty, not negative: x 120 to 150 in a picture 100 wide becomes 100 to 100.
Region clipped(const PictureView& p, Region r) {
  r.x0 = std::clamp(r.x0, 0, p.width);
  r.x1 = std::clamp(r.x1, r.x0, p.width);
  r.y0 = std::clamp(r.y0, 0, p.height);
  r.y1 = std::clamp(r.y1, r.y0, p.height);
  return r;
}

// All values arrive as doubles, so fmt may hold floating-point conversions only, and whole numbers
// are printed with %.0f. Text beyond 159 characters is cut off.
std::string format(const char* fmt, double a, double b = 0.0, double c = 0.0) {
  char buffer[160];
  std::snprintf(buffer, sizeof buffer, fmt, a, b, c);
  return buffer;
}

float channel(Rgb c, int i) { return i == 0 ? c.r : i == 1 ? c.g : c.b; }

template <class Test>
float share(const PictureView& p, Region r, Test test) {
  r = clipped(p, r);
  int hits = 0, total = 0;
  for (int y = r.y0; y < r.y1; ++y)
    for (int x = r.x0; x < r.x1; ++x, ++total)
      if (test(p.at(x, y))) ++hits;
  // An empty region counts as a share of 0 instead of dividing by zero.
  return total ? static_cast<float>(hits) / static_cast<float>(total) : 0.0f;
}

}  // namespace

Rgb PictureView::at(int x, int y) const {
  // The index is widened before multiplying so that it cannot overflow int. There is no bounds
  // check: x and y must lie inside the picture.
  const unsigned char* q = rgba + (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
  return Rgb{q[0] / 255.0f, q[1] / 255.0f, q[2] / 255.0f};
}

RegionStats measure(const PictureView& p, Region r) {
  r = clipped(p, r);
  RegionStats s;
  std::unordered_set<uint32_t> colours;
  double sum[3] = {0, 0, 0};
  std::vector<unsigned char> row[3];
  for (int y = r.y0; y < r.y1; ++y) {
    for (auto& c : row) c.clear();
    for (int x = r.x0; x < r.x1; ++x) {
      const unsigned char* q =
          p.rgba + (static_cast<size_t>(y) * static_cast<size_t>(p.width) + static_cast<size_t>(x)) * 4;
      for (int i = 0; i < 3; ++i) {
        sum[i] += q[i] / 255.0;
        row[i].push_back(q[i]);
      }
      // Dropping three low bits leaves 5 bits a channel, packed into a 15-bit key: 200 and 207
      // both become 25, while 208 becomes 26.
      colours.insert(static_cast<uint32_t>(q[0] >> 3) << 10 | static_cast<uint32_t>(q[1] >> 3) << 5 |
                     static_cast<uint32_t>(q[2] >> 3));
    }
    float median[3] = {0, 0, 0};
    for (int i = 0; i < 3; ++i)
      if (!row[i].empty()) {
        // The element at size / 2 is the median, the upper one of the middle pair for an even
        // count. With 19 white cloud pixels in a row of 60, index 30 still falls on the sky.
        auto middle = row[i].begin() + static_cast<std::ptrdiff_t>(row[i].size() / 2);
        std::nth_element(row[i].begin(), middle, row[i].end());
        median[i] = *middle / 255.0f;
      }
    s.rows.push_back(Rgb{median[0], median[1], median[2]});
  }
  s.pixels = (r.x1 - r.x0) * (r.y1 - r.y0);
  // Keeps the mean of an empty region at zero.
  const double n = std::max(1, s.pixels);
  s.mean = Rgb{static_cast<float>(sum[0] / n), static_cast<float>(sum[1] / n), static_cast<float>(sum[2] / n)};
  s.distinctColours = static_cast<int>(colours.size());
  return s;
}

float shareNear(const PictureView& p, Region r, Rgb c, float tolerance) {
  return share(p, r, [&](Rgb q) {
    return std::abs(q.r - c.r) < tolerance && std::abs(q.g - c.g) < tolerance && std::abs(q.b - c.b) < tolerance;
  });
}

float shareWarm(const PictureView& p, Region r) {
  // Orange (1.0, 0.6, 0.1) passes. Grey fails on red, white because green is not below red, and
  // pure red because green must exceed 0.2.
  return share(p, r, [](Rgb q) { return q.r > 0.75f && q.g < q.r - 0.1f && q.b < q.g - 0.05f && q.g > 0.2f; });
}

InkStats inkOf(const PictureView& p, Region r, Rgb c, float tolerance) {
  r = clipped(p, r);
  const int w = r.x1 - r.x0, h = r.y1 - r.y0;
  InkStats ink;
  // Leaves all shares at zero and keeps the divisions below from meeting a zero size.
  if (w <= 0 || h <= 0) return ink;
  std::vector<int> columns(static_cast<size_t>(w), 0), rows(static_cast<size_t>(h), 0);
  int hits = 0;
  for (int y = r.y0; y < r.y1; ++y)
    for (int x = r.x0; x < r.x1; ++x) {
      const Rgb q = p.at(x, y);
      if (std::abs(q.r - c.r) < tolerance && std::abs(q.g - c.g) < tolerance && std::abs(q.b - c.b) < tolerance) {
        ++hits;
        ++columns[static_cast<size_t>(x - r.x0)];
        ++rows[static_cast<size_t>(y - r.y0)];
      }
    }
  // Gaps between the first and last counted line are part of the span: columns 25 to 73 of 100
  // give 0.49. A line needs two hits to count, so a stroke one pixel high adds nothing to the
  // width.
  const auto span = [](const std::vector<int>& counts) {
    int first = -1, last = -1;
    for (int i = 0; i < static_cast<int>(counts.size()); ++i)
      if (counts[static_cast<size_t>(i)] >= 2) {
        if (first < 0) first = i;
        last = i;
      }
    return first < 0 ? 0.0f : static_cast<float>(last - first + 1) / static_cast<float>(counts.size());
  };
  ink.share = static_cast<float>(hits) / static_cast<float>(w * h);
  ink.widthShare = span(columns);
  ink.heightShare = span(rows);
  return ink;
}

Verdict looksLikeIcon(const InkStats& ink, float least, float extent) {
  const bool ok = ink.share >= least && ink.widthShare >= extent && ink.heightShare >= extent;
  return {ok, format("ink over %.3f of the region, spanning %.2f of its width and ", ink.share, ink.widthShare) +
                  format("%.2f of its height (wanted %.3f, spanning %.2f both ways)", ink.heightShare, least, extent)};
}

Verdict skyGradient(const RegionStats& s, float span, float step) {
  if (s.rows.size() < 2) return {false, "no rows to compare"};
  float widest = 0.0f, steepest = 0.0f;
  int along = 0;
  for (int i = 0; i < 3; ++i) {
    // Only the end rows decide the net change, so a sky that brightens and darkens again by the
    // same amount fails as flat.
    const float change = channel(s.rows.back(), i) - channel(s.rows.front(), i);
    if (std::abs(change) > std::abs(widest)) {
      widest = change;
      along = i;
    }
    // Steps are checked on all three channels, not just the one that changes most.
    for (size_t k = 1; k < s.rows.size(); ++k)
      steepest = std::max(steepest, std::abs(channel(s.rows[k], i) - channel(s.rows[k - 1], i)));
  }
  if (std::abs(widest) < span)
    return {false, format("top to bottom the colour changes by %.3f, less than %.3f: one flat colour", std::abs(widest),
                          span)};
  if (steepest > step)
    return {false, format("a step of %.3f between two rows, more than %.3f: a band or an edge", steepest, step)};
  // Along the channel that changes most, the rows keep going one way (a
  // little noise of one level aside).
  const float sign = widest > 0.0f ? 1.0f : -1.0f;
  // The sign makes rising and falling skies alike: a step against the overall direction comes out
  // positive.
  float back = 0.0f;
  for (size_t k = 1; k < s.rows.size(); ++k)
    back = std::max(back, -sign * (channel(s.rows[k], along) - channel(s.rows[k - 1], along)));
  // Medians are whole levels over 255, so a backward step of two levels passes and one of three
  // fails.
  if (back > 2.5f / 255.0f) return {false, format("the colour turns back by %.3f between two rows", back)};
  return {true, format("changes by %.3f in steps of at most %.3f", std::abs(widest), steepest)};
}

Verdict enoughColours(const RegionStats& s, int least) {
  return {s.distinctColours >= least, format("%.0f distinct colours, wanted at least %.0f", s.distinctColours, least)};
}

Verdict showsShare(float share, float least, const char* what) {
  // The caller's text is joined outside format, so a percent sign in it is harmless.
  return {share >= least, std::string(what) + format(": %.3f of the region, wanted at least %.3f", share, least)};
}

}  // namespace fc::testing
