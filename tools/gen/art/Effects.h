#pragma once

#include "Canvas.h"
#include "Random.h"

/// Small pieces of drawing that several sprites share: bubbles, flames, sparks, smoke, glows.
namespace gen::art {

/// An air bubble: a thin light rim, a faint inside and a glint.
void bubble(Canvas& canvas, Vec2 centre, double radius);

/// A flame tongue standing on `base`, `height` pixels tall, its tip moved sideways by `lean`.
void flame(Canvas& canvas, Vec2 base, double width, double height, double lean);

/// A jagged electric bolt from a to b with a soft halo.
void bolt(Canvas& canvas, Vec2 a, Vec2 b, Random& random);

/// A puff of smoke of the given opacity.
void smoke(Canvas& canvas, Vec2 centre, double radius, std::uint8_t alpha);

/// A halo of `colour` around the opaque shape, fading over `radius` pixels; no halo is drawn
/// below `lastRow`.
void glow(Canvas& canvas, Rgba colour, int radius, std::uint8_t alpha, int lastRow);

/// Moves the picture up or down so that its lowest opaque row is `row`.
void ground(Canvas& canvas, int row);

/// The lowest row with an opaque pixel, or -1 for an empty picture.
int lowestRow(const Canvas& canvas);

}  // namespace gen::art
