#include "frontend/fallback_font.h"

// The assembler copies the font file into the read-only data (the build
// names the file in FC_FALLBACK_FONT_FILE): no generated source, and nothing
// to read at run time.
asm(".section .rodata\n"
    ".balign 16\n"
    ".hidden fc_fallback_font_begin\n"
    ".hidden fc_fallback_font_end\n"
    "fc_fallback_font_begin:\n"
    ".incbin \"" FC_FALLBACK_FONT_FILE "\"\n"
    "fc_fallback_font_end:\n"
    ".previous\n");

extern "C" const unsigned char fc_fallback_font_begin[];
extern "C" const unsigned char fc_fallback_font_end[];

namespace fc::frontend {

std::span<const unsigned char> fallbackFontData() {
  return {fc_fallback_font_begin, static_cast<size_t>(fc_fallback_font_end - fc_fallback_font_begin)};
}

}  // namespace fc::frontend
