#include "MenuArt.h"

#include <cmath>
#include <numbers>

#include "Interface.h"

namespace gen::art {
namespace {

/// Every pixel within `half` of the circle of radius `r` about `centre`, between the angles `from`
/// and `to` (degrees, clockwise from the right, as y points down).
void arc(Canvas& c, Vec2 centre, double r, double half, double from, double to, Rgba colour) {
  c.paint([&](Vec2 p) -> std::optional<Rgba> {
    const Vec2 d = p - centre;
    if (std::abs(std::hypot(d.x, d.y) - r) > half) return std::nullopt;
    double a = std::atan2(d.y, d.x) * 180.0 / std::numbers::pi;
    while (a < from) a += 360.0;
    if (a > to) return std::nullopt;
    return colour;
  });
}

}  // namespace

Canvas restartButton() {
  Canvas c = woodButton(64);
  Canvas s(64, 64);
  const Vec2 centre{32, 33};
  arc(s, centre, 12.5, 2.6, -50.0, 235.0, pal::White);
  // The arrowhead at the arc's open end, pointing along the turn.
  const Vec2 head[] = {{36, 11}, {48, 20}, {34, 27}};
  s.fillPolygon(head, pal::White);
  drawIcon(c, s);
  return c;
}

Canvas menuButton() {
  Canvas c = woodButton(64);
  Canvas s(64, 64);
  const Vec2 roof[] = {{32, 14}, {51, 31}, {13, 31}};
  s.fillPolygon(roof, pal::White);
  s.fillRect(18, 30, 28, 18, pal::White);
  s.fillRect(28, 36, 8, 12, pal::Wood[1]);
  drawIcon(c, s);
  return c;
}

Canvas roomPictureMissing() {
  constexpr int w = kRoomPictureWidth;
  constexpr int h = kRoomPictureHeight;
  Canvas c = parchmentSheet(w, h, 4207);
  // An empty room, sketched in ink: walls, a floor and a step, as a room would be seen.
  const Rgba sketch = pal::Parchment[1];
  for (int x = 40; x < w - 40; x += 10) c.fillRect(x, 200, 6, 2, sketch);
  for (int y = 40; y < 200; y += 10) {
    c.fillRect(40, y, 2, 6, sketch);
    c.fillRect(w - 42, y, 2, 6, sketch);
  }
  for (int x = 300; x < w - 40; x += 10) c.fillRect(x, 170, 6, 2, sketch);
  for (int y = 170; y < 200; y += 10) c.fillRect(300, y, 2, 6, sketch);
  // The question mark: a hook, its stem and the dot.
  Canvas mark(w, h);
  const Vec2 centre{w / 2.0, 92};
  arc(mark, centre, 26, 7, 160.0, 450.0, pal::KeyRed[2]);
  mark.fillCapsule({w / 2.0, 118}, {w / 2.0, 140}, 7, pal::KeyRed[2]);
  mark.fillEllipse({w / 2.0, 170}, 8.5, 8.5, pal::KeyRed[2]);
  mark.outline(pal::Ink);
  c.draw(mark);
  return c;
}

}  // namespace gen::art
