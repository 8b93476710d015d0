#pragma once

#include <string>

#include "Canvas.h"

namespace gen::art {

/// Capital letters, digits and a little punctuation in a 5 x 7 pixel font, each letter 6 pixels
/// apart at scale 1. A character the font lacks is left blank.
void pixelText(Canvas& canvas, const std::string& text, int x, int y, int scale, Rgba colour);

/// The width in pixels of `text` at `scale`, without the gap after its last letter.
int pixelTextWidth(const std::string& text, int scale);

/// `text` centred in the canvas's width with its top at row `y`.
void centredPixelText(Canvas& canvas, const std::string& text, int y, int scale, Rgba colour);

}  // namespace gen::art
