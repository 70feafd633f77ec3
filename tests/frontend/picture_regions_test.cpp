// The look's region verdicts on small pictures made for each: a sky
// gradient against a flat colour, a band and a hard edge; a façade with
// windows against a plain wall; a colour's share; flames against a grey fire.
#include "picture_regions.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace fc::testing {
namespace {

// A picture painted by `paint(x, y)`, in 0..1 colours.
struct Painted {
  std::vector<unsigned char> pixels;
  PictureView view;
  Painted(int w, int h, const std::function<Rgb(int, int)>& paint) : pixels(static_cast<size_t>(w * h * 4)) {
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const Rgb c = paint(x, y);
        unsigned char* q = &pixels[static_cast<size_t>((y * w + x) * 4)];
        q[0] = static_cast<unsigned char>(c.r * 255.0f + 0.5f);
        q[1] = static_cast<unsigned char>(c.g * 255.0f + 0.5f);
        q[2] = static_cast<unsigned char>(c.b * 255.0f + 0.5f);
        q[3] = 255;
      }
    view = PictureView{w, h, pixels.data()};
  }
};

TEST(PictureRegions, TellsASkyGradientFromAFlatColourABandAndAnEdge) {
  struct Case {
    const char* what;
    std::function<Rgb(int, int)> paint;
    bool sky;
  };
  const Case cases[] = {
      {"deep blue above fading to pale at the horizon",
       [](int, int y) { return Rgb{0.3f + y * 0.004f, 0.5f + y * 0.003f, 0.9f}; }, true},
      {"the same with a white cloud over a third of the width",
       [](int x, int y) {
         return x > 10 && x < 30 && y > 30 && y < 60 ? Rgb{0.95f, 0.95f, 0.95f}
                                                     : Rgb{0.3f + y * 0.004f, 0.5f + y * 0.003f, 0.9f};
       },
       true},
      {"one flat colour", [](int, int) { return Rgb{0.5f, 0.7f, 0.9f}; }, false},
      {"two flat bands", [](int, int y) { return y < 50 ? Rgb{0.4f, 0.6f, 0.9f} : Rgb{0.6f, 0.7f, 0.9f}; }, false},
      {"light, dark and light again",
       [](int, int y) {
         const float t = y < 50 ? y * 0.004f : (100 - y) * 0.004f;
         return Rgb{0.3f + t, 0.5f + t, 0.9f};
       },
       false},
  };
  for (const Case& c : cases) {
    const Painted p(60, 100, c.paint);
    const Verdict v = skyGradient(measure(p.view, Region{0, 0, 60, 100}));
    EXPECT_EQ(v.ok, c.sky) << c.what << ": " << v.why;
  }
}

TEST(PictureRegions, AFacadeWithWindowsHasManyColoursAPlainWallFew) {
  // A shaded wall, lighter to the top, with a grid of windows that each
  // reflect the sky a little differently.
  const Painted facade(120, 80, [](int x, int y) {
    const bool window = x % 20 > 6 && x % 20 < 16 && y % 20 > 5 && y % 20 < 15;
    if (window) return Rgb{0.2f + (x / 20) * 0.05f, 0.3f + (y / 20) * 0.06f, 0.5f + (x % 20) * 0.01f};
    return Rgb{0.7f - y * 0.002f, 0.55f - y * 0.002f, 0.4f};
  });
  const Painted plain(120, 80, [](int, int) { return Rgb{0.7f, 0.55f, 0.4f}; });
  const Region all{0, 0, 120, 80};
  EXPECT_TRUE(enoughColours(measure(facade.view, all), 24).ok);
  const Verdict wall = enoughColours(measure(plain.view, all), 24);
  EXPECT_FALSE(wall.ok);
  EXPECT_NE(wall.why.find("1 distinct"), std::string::npos) << wall.why;
}

TEST(PictureRegions, ShareOfAColourAndOfFlamesCountOnlyTheRegion) {
  // The left half blue, the right half orange flames over a grey fire base.
  const Painted p(100, 50, [](int x, int y) {
    if (x < 50) return Rgb{0.0f, 0.0f, 1.0f};
    return y < 25 ? Rgb{1.0f, 0.6f + (x % 5) * 0.05f, 0.1f} : Rgb{0.4f, 0.4f, 0.4f};
  });
  EXPECT_FLOAT_EQ(shareNear(p.view, Region{0, 0, 100, 50}, Rgb{0, 0, 1}, 0.1f), 0.5f);
  EXPECT_FLOAT_EQ(shareNear(p.view, Region{0, 0, 50, 50}, Rgb{0, 0, 1}, 0.1f), 1.0f);
  EXPECT_FLOAT_EQ(shareWarm(p.view, Region{50, 0, 100, 25}), 1.0f);
  EXPECT_FLOAT_EQ(shareWarm(p.view, Region{50, 25, 100, 50}), 0.0f);  // the grey base
  EXPECT_FLOAT_EQ(shareWarm(p.view, Region{0, 0, 50, 50}), 0.0f);     // the blue
  // A region beyond the picture is clipped to it, not read out of bounds.
  EXPECT_FLOAT_EQ(shareNear(p.view, Region{-20, -20, 50, 200}, Rgb{0, 0, 1}, 0.1f), 1.0f);
  EXPECT_FALSE(showsShare(0.01f, 0.05f, "the bay").ok);
  EXPECT_TRUE(showsShare(0.06f, 0.05f, "the bay").ok);
}

TEST(PictureRegions, TellsAnIconFromAOneWordLabel) {
  const Rgb button{0.2f, 0.3f, 0.5f}, ink{1.0f, 1.0f, 1.0f};
  // A word: strokes in a band 16 px high across the middle of the button.
  const Painted word(100, 100, [&](int x, int y) {
    return y >= 42 && y < 58 && x >= 15 && x < 85 && (x % 6 < 2 || y % 8 < 2) ? ink : button;
  });
  // An arrow: a triangle pointing right, 60 px high, and a stray pixel.
  const Painted arrow(100, 100, [&](int x, int y) {
    if (x == 3 && y == 3) return ink;
    const int dy = y < 50 ? 50 - y : y - 50;
    return x >= 25 && x < 75 && dy * 50 < (75 - x) * 30 ? ink : button;
  });
  const Region all{0, 0, 100, 100};
  const InkStats w = inkOf(word.view, all, ink, 0.2f);
  EXPECT_NEAR(w.heightShare, 0.16f, 0.011f);
  EXPECT_FALSE(looksLikeIcon(w).ok);
  const InkStats a = inkOf(arrow.view, all, ink, 0.2f);
  EXPECT_NEAR(a.widthShare, 0.5f, 0.011f);  // the stray pixel does not widen it
  EXPECT_TRUE(looksLikeIcon(a).ok) << looksLikeIcon(a).why;
  // An empty button has no icon at all.
  const Painted empty(100, 100, [&](int, int) { return button; });
  EXPECT_FALSE(looksLikeIcon(inkOf(empty.view, all, ink, 0.2f)).ok);
}

}  // namespace
}  // namespace fc::testing
