#pragma once
// The font built into the executable (DejaVu Sans Bold, licence in
// data/fonts/LICENSE.DejaVu): the interface's last resort on a system where
// the font locator finds no usable font, so that text stays readable with
// every letter the game uses.
#include <cstddef>
#include <span>

namespace fc::frontend {

// The TrueType file's bytes; they live as long as the program.
std::span<const unsigned char> fallbackFontData();

}  // namespace fc::frontend
