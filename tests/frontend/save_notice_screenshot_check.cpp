// Checks a screenshot of the game started on a store it cannot read: the
// notice about saving hangs from the top edge in the middle, with its amber
// stripe at the left and white text on its dark box.
//
//   save_notice_screenshot_check FILE.png
//
// Coordinates are picture pixels of the 1280 x 720 window, y down.
#include <stb_image.h>

#include <cstdio>

namespace {

struct Picture {
  int w = 0, h = 0;
  unsigned char* data = nullptr;
  const unsigned char* at(int x, int y) const {
    return data + (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4;
  }
};

// Pixels in the box [x0, x1) x [y0, y1) for which `test` holds.
template <class Test>
int count(const Picture& p, int x0, int y0, int x1, int y1, Test test) {
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) n += test(p.at(x, y)) ? 1 : 0;
  return n;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: save_notice_screenshot_check FILE.png\n");
    return 2;
  }
  Picture p;
  int channels = 0;
  p.data = stbi_load(argv[1], &p.w, &p.h, &channels, 4);
  if (!p.data || p.w != 1280 || p.h != 720) {
    std::fprintf(stderr, "%s: not a 1280 x 720 picture\n", argv[1]);
    return 1;
  }
  auto amber = [](const unsigned char* c) { return c[0] > 220 && c[1] > 140 && c[1] < 210 && c[2] < 70; };
  auto white = [](const unsigned char* c) { return c[0] > 220 && c[1] > 220 && c[2] > 220; };
  auto dark = [](const unsigned char* c) { return c[0] < 40 && c[1] < 45 && c[2] < 55; };
  int failures = 0;
  auto expect = [&](bool ok, const char* what, int got) {
    if (!ok) {
      std::fprintf(stderr, "%s: %s (%d pixels)\n", argv[1], what, got);
      ++failures;
    }
  };
  // The stripe: a short amber bar left of the text, in the left half of the middle.
  const int stripe = count(p, 300, 4, 400, 50, amber);
  expect(stripe >= 60, "no amber stripe at the notice's left edge", stripe);
  // The text: white on dark across the middle of the top edge.
  const int text = count(p, 360, 6, 920, 48, white);
  const int box = count(p, 360, 6, 920, 48, dark);
  expect(text >= 800, "no notice text at the top", text);
  expect(box >= 8000, "no dark notice box at the top", box);
  // Nothing of it below the top band: the route arrow and panels stay clear.
  const int below = count(p, 300, 60, 400, 120, amber);
  expect(below == 0, "the notice reaches below the top band", below);
  stbi_image_free(p.data);
  if (failures == 0) std::printf("%s: the notice is where it belongs\n", argv[1]);
  return failures == 0 ? 0 : 1;
}
