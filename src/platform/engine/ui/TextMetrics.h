#pragma once
// How wide a line of text is drawn, in the same units as its font size (canvas units for a
// label), measured from the glyph advances of the font the renderer draws with. Layouts that
// put a figure or an icon right after a caption use it; wrapping is not applied.
#include <string_view>

namespace engine {

// Width of one line of `text` (UTF-8) at `fontSize`; the bold face when `bold`.
float MeasureTextWidth(std::string_view text, float fontSize, bool bold = false);

}  // namespace engine
