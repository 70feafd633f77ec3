// The font of last resort in the web build. WebAssembly's assembler has no
// .incbin (fallback_font.cpp's way), so the build writes the font's bytes
// into a header as an array (cmake/web/embed_file.cmake).
#include "frontend/fallback_font.h"

#include "web_fallback_font_data.h"

namespace fc::frontend {

std::span<const unsigned char> fallbackFontData() { return {kFallbackFontBytes, sizeof kFallbackFontBytes}; }

}  // namespace fc::frontend
