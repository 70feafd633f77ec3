#pragma once
// Draws the input field the player is typing into: the text being edited with
// the input method's composition underlined at the caret, and a blinking
// caret. The text is centred in the field like a field's text at rest, and
// scrolls to keep the caret in view once it no longer fits.
#include "platform/math.h"
#include "platform/widgets.h"

struct ImDrawList;
struct ImFont;

namespace fc::frontend {

class TextEdit;

// `scale`: window pixels per canvas unit; `screenHeight`: window pixels, for
// ImGui's y-down coordinates; `seconds`: a clock for the caret's blink.
void paintTypedField(ImDrawList& list, ImFont* font, float scale, float screenHeight, const CanvasRect& rect,
                     const TextEdit& edit, double seconds);

}  // namespace fc::frontend
