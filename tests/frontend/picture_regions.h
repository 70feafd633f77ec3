#pragma once
// Statistics of a rectangle of a screenshot and the verdicts the look's
// checks draw from them: whether the sky is a gradient, whether a façade has
// windows, whether a thing's colour shows where it stands, whether flames
// burn above a fire. Pure functions of the pixels, so each verdict is tested
// on small pictures made for it before it judges a real screenshot.
#include <cstdint>
#include <string>
#include <vector>

namespace fc::testing {

struct Rgb {
  float r = 0.0f, g = 0.0f, b = 0.0f;
};

// RGBA, 8 bits a channel, rows from the top.
struct PictureView {
  int width = 0, height = 0;
  const unsigned char* rgba = nullptr;
  Rgb at(int x, int y) const;
};

// Pixels [x0, x1) x [y0, y1), y down; clipped to the picture.
struct Region {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

struct RegionStats {
  int pixels = 0;
  Rgb mean;
  // Each row's median colour (channel by channel), top to bottom: what
  // most of the row shows, whatever a cloud or a lamp post across part of it.
  std::vector<Rgb> rows;
  // How many different colours, each channel cut to 32 levels.
  int distinctColours = 0;
};
RegionStats measure(const PictureView& p, Region r);

// The share of a region's pixels within `tolerance` of `colour` on every channel.
float shareNear(const PictureView& p, Region r, Rgb colour, float tolerance);
// The share of a region's pixels in the warm colours of flames: red high,
// green below it, blue below green, and bright.
float shareWarm(const PictureView& p, Region r);

// Where a colour's pixels lie in a region: their share, and how much of the
// region's width and height the box around them spans (rows and columns
// with a single stray pixel left out).
struct InkStats {
  float share = 0.0f;
  float widthShare = 0.0f, heightShare = 0.0f;
};
InkStats inkOf(const PictureView& p, Region r, Rgb colour, float tolerance);

struct Verdict {
  bool ok = false;
  std::string why;  // what was measured, for the failure line
};

// A sky: from the top row down its colour changes by at least `span` on
// some channel, in steps of no more than `step` from one row to the next
// (no band, no hard edge), and the change goes one way, not up and down.
Verdict skyGradient(const RegionStats& s, float span = 0.04f, float step = 0.03f);
// A surface with detail: at least `least` distinct colours.
Verdict enoughColours(const RegionStats& s, int least);
// An icon, not a word: ink over at least `least` of the region, spanning at
// least `extent` of both its width and its height (a one-word label is a
// thin band across the middle).
Verdict looksLikeIcon(const InkStats& ink, float least = 0.03f, float extent = 0.35f);
// A colour that shows: at least `least` of the pixels.
Verdict showsShare(float share, float least, const char* what);

}  // namespace fc::testing
