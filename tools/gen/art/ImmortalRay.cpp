/*
 * Computes the shaft of light from a formula for each point, then scatters 18 motes over it from a
 * fixed seed, so repeated calls give the same picture.
 */
#include "ImmortalRay.h"

#include <cmath>

#include "Random.h"

namespace gen::art {

Canvas immortalRay() {
  constexpr int W = 32;
  constexpr int H = 96;
  Canvas c(W, H);
  c.paint([&](Vec2 p) -> std::optional<Rgba> {
    const double across = std::abs(p.x - W / 2.0) / (W / 2.0);  // 0 in the core, 1 at the edge
    const double fade = 0.55 + 0.45 * (1 - p.y / H);            // stronger towards its source
    const double strength = (1 - across * across) * fade;
    if (strength <= 0.02) return std::nullopt;
    const Rgba colour = across < 0.25 ? pal::Gold[3] : (across < 0.6 ? pal::Gold[2] : pal::Gold[1]);
    // Opacity falls from 190 at the top of the core to about 122 at its foot.
    return colour.withAlpha(static_cast<std::uint8_t>(std::lround(40 + 150 * strength)));
  });
  Random random(1301);
  for (int k = 0; k < 18; ++k) {
    const int x = random.between(8, W - 9);
    const int y = random.between(2, H - 3);
    c.set(x, y, pal::White.withAlpha(230));
    c.blend(x - 1, y, pal::Gold[3].withAlpha(120));
    c.blend(x + 1, y, pal::Gold[3].withAlpha(120));
  }
  return c;
}

}  // namespace gen::art
