/*
 * Draws the buttons, pick-ups, map, shop panel and doors, and returns them as named sprites.
 * interfaceSprites calls the private drawing functions and gives each picture its name; keys and
 * doors are made in a loop over keyColours, and both test the same inBow shape, so a key matches
 * its door. Many parts are drawn on a scratch canvas, shaded and outlined there, and then drawn
 * onto the base, so the outline follows that part alone. The random textures use seeds passed in
 * by the caller, which makes them repeatable.
 */
#include "Interface.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Effects.h"
#include "PixelFont.h"
#include "Random.h"

namespace gen::art {
namespace {

// ---- Shared shapes ----------------------------------------------------------------------

/// Smooth value noise in [0, 1): random values on a grid of `cell` pixels, blended between.
class Noise {
 public:
  // Two extra columns and rows are needed: one for the remainder of the division and one for the
  // neighbour that at reads beyond the last cell. With width 100 and cell 24 there are 6 columns,
  // and x = 99.5 reads columns 4 and 5. The values are filled row by row, so a change of order
  // changes the textures.
  Noise(int width, int height, int cell, std::uint64_t seed)
      : cell_(cell), columns_(width / cell + 2), values_() {
    Random random(seed);
    const int rows = height / cell + 2;
    for (int i = 0; i < columns_ * rows; ++i) values_.push_back(random.uniform());
  }

  // Blends the four grid values around the point, first along x and then along y. The point must
  // lie within the width and height given to the constructor, since the indices are not checked.
  double at(double x, double y) const {
    const double gx = x / cell_;
    const double gy = y / cell_;
    const int ix = static_cast<int>(gx);
    const int iy = static_cast<int>(gy);
    const double fx = smooth(gx - ix);
    const double fy = smooth(gy - iy);
    const double top = value(ix, iy) * (1 - fx) + value(ix + 1, iy) * fx;
    const double bottom = value(ix, iy + 1) * (1 - fx) + value(ix + 1, iy + 1) * fx;
    return top * (1 - fy) + bottom * fy;
  }

 private:
  // The slope is zero at 0 and 1, so neighbouring cells join without visible creases. For example,
  // 0.25 becomes about 0.16.
  static double smooth(double t) { return t * t * (3 - 2 * t); }
  double value(int x, int y) const { return values_[static_cast<std::size_t>(y * columns_ + x)]; }

  int cell_;
  int columns_;
  std::vector<double> values_;
};

/// Old parchment filling the whole canvas, with stains and darkened, slightly ragged edges.
Canvas parchment(int width, int height, std::uint64_t seed) {
  Canvas c(width, height);
  // Each texture has its own cell size and seed, so stains, grain and edge do not follow one
  // another.
  const Noise stains(width, height, 24, seed);
  const Noise grain(width, height, 5, seed + 1);
  const Noise edge(width, height, 9, seed + 2);
  c.paint([&](Vec2 p) -> std::optional<Rgba> {
    const double d = std::min({p.x, p.y, width - p.x, height - p.y});
    // The edge noise moves the boundary between 1.5 and 4.5 pixels. At noise 0.5 ragged is 3: the
    // outer 1.5 pixels stay clear, the dark edge reaches to 3 and the lighter band to 7.
    const double ragged = 1.5 + 3.0 * edge.at(p.x, p.y);
    if (d < ragged - 1.5) return std::nullopt;
    if (d < ragged) return pal::Parchment[0];
    if (d < ragged + 4) return pal::Parchment[1];
    // The weights add up to 1, so s stays in the range of the noise and the two thresholds pick
    // out its low and high ends.
    const double s = stains.at(p.x, p.y) * 0.7 + grain.at(p.x, p.y) * 0.3;
    if (s < 0.26) return pal::Parchment[2];
    if (s > 0.76) return pal::Parchment[4];
    return pal::Parchment[3];
  });
  c.outline(pal::Ink);
  return c;
}

/// A round button: a shaded face inside a rim, lit from the upper left.
template <std::size_t N, std::size_t M>
Canvas roundButton(int size, const Ramp<N>& face, const Ramp<M>& rim) {
  Canvas c(size, size);
  // The 1.5 pixels taken off leave room for the ink outline inside the canvas.
  const double r = size / 2.0 - 1.5;
  const Vec2 centre{size / 2.0, size / 2.0};
  c.paint([&](Vec2 p) -> std::optional<Rgba> {
    const Vec2 d = p - centre;
    const double dist = std::hypot(d.x, d.y);
    if (dist > r) return std::nullopt;
    // Light is 1 at the upper left of the circle, 0.5 in the centre and 0 at the lower right.
    // Dividing by r times the square root of 2 scales the largest value of d.x + d.y to 1.
    const double light = 0.5 - 0.5 * (d.x + d.y) / (r * std::numbers::sqrt2);
    // The rim grows with the button but is at least 2 pixels wide: 3 at size 48 and 4 at size 64.
    if (dist > r - std::max(2.0, size / 16.0)) return pal::at(rim, 0.25 + 0.6 * light);
    return pal::at(face, 0.2 + 0.6 * light);
  });
  c.outline(pal::Ink);
  return c;
}

/// Lays an icon (flat shapes) onto a button with an ink outline.
void icon(Canvas& target, Canvas shape) {
  shape.outline(pal::Ink);
  target.draw(shape);
}

// ---- Buttons ----------------------------------------------------------------------------

Canvas mapButton() {
  Canvas c = roundButton(64, pal::Wood, pal::Gold);
  Canvas scroll(64, 64);
  scroll.fillRect(18, 20, 28, 24, pal::Parchment[3]);
  scroll.fillRect(15, 18, 4, 28, pal::Parchment[2]);
  scroll.fillRect(45, 18, 4, 28, pal::Parchment[2]);
  for (const int x : {25, 32, 39}) scroll.fillRect(x, 22, 1, 20, pal::Parchment[1]);
  for (const int y : {27, 33, 39}) scroll.fillRect(19, y, 26, 1, pal::Parchment[1]);
  // The red mark fills exactly one cell of the grid, columns 33 to 38 and rows 28 to 32, between
  // the lines at 32 and 39 and at 27 and 33.
  scroll.fillRect(33, 28, 6, 5, pal::KeyRed[1]);
  icon(c, scroll);
  return c;
}

Canvas speaker(bool on) {
  Canvas c = roundButton(64, pal::Wood, pal::Gold);
  Canvas s(64, 64);
  s.fillRect(16, 26, 8, 12, pal::White);
  const Vec2 cone[] = {{23, 26}, {33, 17}, {33, 47}, {23, 38}};
  s.fillPolygon(cone, pal::White);
  if (on) {
    for (const double r : {8.0, 14.0}) {
      s.paint([&](Vec2 p) -> std::optional<Rgba> {
        const double d = std::hypot(p.x - 33, p.y - 32);
        const double a = std::atan2(p.y - 32, p.x - 33);
        // Each sound wave is an arc 2.8 pixels thick around the middle of the cone's mouth,
        // limited to about 46 degrees above and below the horizontal.
        if (std::abs(d - r) < 1.4 && std::abs(a) < 0.8) return pal::White;
        return std::nullopt;
      });
    }
  } else {
    s.fillCapsule({38, 25}, {50, 39}, 2.0, pal::KeyRed[2]);
    s.fillCapsule({38, 39}, {50, 25}, 2.0, pal::KeyRed[2]);
  }
  icon(c, s);
  return c;
}

enum class Arrow { Left, Right, Up };

/// The on-screen controls: a see-through disc with a bold arrow, readable over any room.
Canvas arrowButton(Arrow direction) {
  constexpr int size = 96;
  Canvas c(size, size);
  const Vec2 centre{size / 2.0, size / 2.0};
  c.paint([&](Vec2 p) -> std::optional<Rgba> {
    const double d = std::hypot(p.x - centre.x, p.y - centre.y);
    if (d > 46) return std::nullopt;
    if (d > 42) return pal::White.withAlpha(150);
    return pal::Ink.withAlpha(70);
  });
  Canvas arrow(size, size);
  // The upward arrow is the one master shape; the other directions turn its points by 90 degrees
  // around the centre. Its tip at (48, 20) has the offset (0, -28), which becomes (-28, 0) for
  // Left and so lands at (20, 48).
  const Vec2 up[] = {{48, 20}, {74, 48}, {58, 48}, {58, 74}, {38, 74}, {38, 48}, {22, 48}};
  std::vector<Vec2> points;
  for (const Vec2 p : up) {
    const Vec2 d = p - centre;
    switch (direction) {
      case Arrow::Up:
        points.push_back(p);
        break;
      case Arrow::Left:
        points.push_back(centre + Vec2{d.y, -d.x});
        break;
      case Arrow::Right:
        points.push_back(centre + Vec2{-d.y, d.x});
        break;
    }
  }
  arrow.fillPolygon(points, pal::White.withAlpha(210));
  arrow.outline(pal::Ink.withAlpha(160));
  c.draw(arrow);
  return c;
}

Canvas closeButton() {
  Canvas c = roundButton(48, pal::KeyRed, pal::Gold);
  Canvas x(48, 48);
  x.fillCapsule({16, 16}, {32, 32}, 2.6, pal::White);
  x.fillCapsule({16, 32}, {32, 16}, 2.6, pal::White);
  icon(c, x);
  return c;
}

Canvas plusMinus(bool plus) {
  Canvas c = plus ? roundButton(48, pal::KeyGreen, pal::Gold) : roundButton(48, pal::KeyRed, pal::Gold);
  Canvas g(48, 48);
  g.fillRect(13, 21, 22, 6, pal::White);
  if (plus) g.fillRect(21, 13, 6, 22, pal::White);
  icon(c, g);
  return c;
}

Canvas buyButton() {
  constexpr int w = 128;
  constexpr int h = 48;
  Canvas c(w, h);
  // Clamping finds the nearest point of an inner rectangle, and the distance to it gives rounded
  // corners. The rectangle stays the same for any inset and only the radius shrinks, from 12 to 9
  // for inset 3, so the gold border is equally thick all round.
  const auto inside = [](Vec2 p, double inset) {
    const double r = 12 - inset;
    const double x = std::clamp(p.x, 2 + 12.0, w - 2 - 12.0);
    const double y = std::clamp(p.y, 2 + 12.0, h - 2 - 12.0);
    return std::hypot(p.x - x, p.y - y) <= r;
  };
  c.paint([&](Vec2 p) -> std::optional<Rgba> {
    if (!inside(p, 0)) return std::nullopt;
    if (!inside(p, 3)) return p.y < h / 2.0 ? pal::Gold[3] : pal::Gold[1];
    return p.y < 16 ? pal::KeyGreen[2] : (p.y < 34 ? pal::KeyGreen[1] : pal::KeyGreen[0]);
  });
  c.outline(pal::Ink);
  Canvas word(w, h);
  // The word is centred by hand as 17 by 7 font pixels at scale 4, which puts it at (30, 10). The
  // 17 belongs to this word and must change with it.
  pixelText(word, "BUY", (w - 17 * 4) / 2, (h - 7 * 4) / 2, 4, pal::White);
  icon(c, word);
  return c;
}

// ---- Pick-ups ---------------------------------------------------------------------------

Canvas key(const KeyColour& colour) {
  Canvas c(32, 32);
  Canvas k(32, 32);
  const Ramp<4>& ramp = *colour.ramp;
  // The bow shapes are defined around the origin, so each point is passed to inBow as its offset
  // from this centre.
  const Vec2 bowCentre{9.5, 15.5};
  k.paint([&](Vec2 p) -> std::optional<Rgba> {
    if (inBow(colour.bow, p - bowCentre)) return ramp[2];
    return std::nullopt;
  });
  k.fillRect(16, 14, 14, 4, ramp[2]);  // shaft
  k.fillRect(16, 12, 2, 8, ramp[2]);   // collar
  k.fillRect(23, 18, 2, 5, ramp[2]);   // bit
  k.fillRect(27, 18, 3, 4, ramp[2]);
  // Shading comes after all parts have been joined in one colour, so no edge appears between bow,
  // shaft and bit. It also comes before the outline, so the ink is not taken as part of the shape.
  k.shadeRim();
  k.set(6, 11, ramp[3]);
  k.outline(pal::Ink);
  c.draw(k);
  return c;
}

template <std::size_t N>
Canvas diamond(const Ramp<N>& ramp) {
  Canvas c(32, 32);
  Canvas g(32, 32);
  const Vec2 outline[] = {{5, 12}, {10.5, 5}, {21.5, 5}, {27, 12}, {16, 28}};
  g.paint([&](Vec2 p) -> std::optional<Rgba> {
    if (!insidePolygon(outline, p)) return std::nullopt;
    if (p.y < 12) {
      // The upper part has three facets. Their borders start at x = 12 and x = 20 at the top and
      // spread to 9.9 and 22.1 at row 12, so the middle facet widens downwards.
      if (p.x < 12 - (p.y - 5) * 0.3) return ramp[3];
      if (p.x > 20 + (p.y - 5) * 0.3) return ramp[1];
      return ramp[2];
    }
    if (p.y < 13) return ramp[3];
    // The lower facets all start from x = 16 at row 12, below the bright line, and get darker from
    // left to right.
    if (p.x < 16 - (p.y - 12) * 0.35) return ramp[2];
    if (p.x < 16 + (p.y - 12) * 0.1) return ramp[1];
    return ramp[0];
  });
  g.outline(pal::Ink);
  c.draw(g);
  // A glint.
  c.set(9, 11, pal::White);
  c.set(12, 7, pal::White);
  c.set(13, 7, pal::White.withAlpha(180));
  // A sparkle of five pixels in the form of a cross. It is set after the outlined gem has been
  // drawn, so it gets no ink edge.
  for (const Vec2 d : {Vec2{0, 0}, Vec2{-1, 0}, Vec2{1, 0}, Vec2{0, -1}, Vec2{0, 1}}) {
    c.set(static_cast<int>(25 + d.x), static_cast<int>(5 + d.y), pal::White);
  }
  return c;
}

Canvas coin() {
  Canvas c(32, 32);
  Canvas g(32, 32);
  g.fillEllipse({16, 16}, 11, 11, pal::Gold[1]);
  g.fillEllipse({16, 16}, 8.6, 8.6, pal::Gold[2]);
  const Vec2 crown[] = {{11, 20}, {11, 13}, {13.5, 16}, {16, 11}, {18.5, 16}, {21, 13}, {21, 20}};
  g.fillPolygon(crown, pal::Gold[1]);
  g.paint([](Vec2 p) -> std::optional<Rgba> {
    const double d = std::hypot(p.x - 16, p.y - 16);
    const double a = std::atan2(p.y - 16, p.x - 16);
    // The y axis points down, so negative angles lie above the centre, and this arc runs along the
    // upper left of the rim to just past the top.
    if (d > 9.6 && d <= 11 && a < -1.4 && a > -2.9) return pal::Gold[3];
    return std::nullopt;
  });
  g.outline(pal::Ink);
  c.draw(g);
  return c;
}

Canvas oxygen() {
  Canvas c(32, 32);
  Canvas o(32, 32);
  o.paint([](Vec2 p) -> std::optional<Rgba> {
    const double d = std::hypot(p.x - 14, p.y - 17);
    if (d > 11) return std::nullopt;
    if (d > 9.6) return pal::Water[3];
    return pal::Water[4].withAlpha(150);
  });
  o.outline(pal::Water[1]);
  c.draw(o);
  bubble(c, {26, 7}, 3);
  // Below radius 2 bubble leaves out the glint, so this small one is just rim and inside.
  bubble(c, {27.5, 15}, 1.8);
  c.fillRect(8, 11, 3, 2, pal::White);
  c.fillRect(7, 13, 2, 3, pal::White);
  return c;
}

Canvas roomPointer() {
  Canvas c(32, 32);
  Canvas a(32, 32);
  const Vec2 shape[] = {{12, 2}, {20, 2}, {20, 15}, {27, 15}, {16, 29}, {5, 15}, {12, 15}};
  a.fillPolygon(shape, pal::KeyRed[1]);
  a.shadeRim();
  a.outline(pal::Ink);
  c.draw(a);
  // Radius 1 gives a light edge of opacity 85 on pixels directly beside the outline, not on those
  // touching it diagonally. Row 31 is the last of the canvas, so no row is left out.
  glow(c, pal::White, 1, 170, 31);
  return c;
}

// ---- Map and shop -----------------------------------------------------------------------

Canvas mapWindow() {
  Canvas c = parchment(kMapWidth, kMapHeight, 120);
  const int x0 = kMapGridX;
  const int y0 = kMapGridY;
  const int w = kMapColumns * kMapCellWidth;
  const int h = kMapRows * kMapCellHeight;
  // Counting up to and including kMapColumns adds the closing line on the right, and the extra
  // pixel in the line lengths makes the last lines meet in the corner.
  for (int col = 0; col <= kMapColumns; ++col) {
    c.fillRect(x0 + col * kMapCellWidth, y0, 1, h + 1, pal::Parchment[1]);
  }
  for (int row = 0; row <= kMapRows; ++row) {
    c.fillRect(x0, y0 + row * kMapCellHeight, w + 1, 1, pal::Parchment[1]);
  }
  // A double ink border around the grid and small gold corner pieces.
  for (int k : {-3, -2}) {
    // k is negative, so subtracting it moves outwards. For k = -3 the line starts 3 pixels left of
    // the grid and is w + 7 long, ending 3 pixels beyond the last grid line.
    c.fillRect(x0 + k, y0 + k, w + 1 - 2 * k, 1, pal::Parchment[0]);
    c.fillRect(x0 + k, y0 + h - k, w + 1 - 2 * k, 1, pal::Parchment[0]);
    c.fillRect(x0 + k, y0 + k, 1, h + 1 - 2 * k, pal::Parchment[0]);
    c.fillRect(x0 + w - k, y0 + k, 1, h + 1 - 2 * k, pal::Parchment[0]);
  }
  for (const int cx : {x0 - 3, x0 + w + 3}) {
    for (const int cy : {y0 - 3, y0 + h + 3}) {
      // Each stud gets its own canvas, so shading and outline do not touch the map already drawn.
      Canvas stud(kMapWidth, kMapHeight);
      stud.fillEllipse({cx + 0.5, cy + 0.5}, 3.5, 3.5, pal::Gold[2]);
      stud.shadeRim();
      stud.outline(pal::Ink);
      c.draw(stud);
    }
  }
  return c;
}

Canvas mapCover() {
  Canvas c(kMapCellWidth, kMapCellHeight);
  c.paint([](Vec2 p) -> std::optional<Rgba> {
    const int x = static_cast<int>(p.x);
    const int y = static_cast<int>(p.y);
    // Two sets of diagonals cross, each repeating every 5 pixels. The added 100 is a multiple of 5
    // and so does not shift the pattern.
    if ((x + y) % 5 == 0 || (x - y + 100) % 5 == 0) return pal::Parchment[1];
    return pal::Parchment[2];
  });
  c.fillRect(0, 0, kMapCellWidth, 1, pal::Parchment[0]);
  c.fillRect(0, kMapCellHeight - 1, kMapCellWidth, 1, pal::Parchment[0]);
  c.fillRect(0, 0, 1, kMapCellHeight, pal::Parchment[0]);
  c.fillRect(kMapCellWidth - 1, 0, 1, kMapCellHeight, pal::Parchment[0]);
  return c;
}

Canvas shopPanel() {
  Canvas c(kShopWidth, kShopHeight);
  constexpr int border = 18;
  // The wooden frame: planks with grain, bevelled, with gold studs.
  c.paint([](Vec2 p) -> std::optional<Rgba> {
    const int x = static_cast<int>(p.x);
    const int y = static_cast<int>(p.y);
    if (x < 2 || y < 2 || x >= kShopWidth - 2 || y >= kShopHeight - 2) {
      // Light top and left edges with dark ones opposite make the frame look raised.
      return x < 2 || y < 2 ? pal::Wood[3] : pal::Wood[0];
    }
    // The grain alternates in blocks of 40 pixels: horizontal lines in even blocks across,
    // vertical lines in odd blocks down.
    if ((y % 6 == 0 && (x / 40) % 2 == 0) || (x % 7 == 0 && (y / 40) % 2 == 1)) return pal::Wood[1];
    return pal::Wood[2];
  });
  c.outline(pal::Ink);
  const Canvas inner = parchment(kShopWidth - 2 * border, kShopHeight - 2 * border, 130);
  // A dark border 2 pixels wide is laid down first; it also lies behind the ragged edge of the
  // parchment, where that is clear.
  c.fillRect(border - 2, border - 2, kShopWidth - 2 * border + 4, kShopHeight - 2 * border + 4, pal::Wood[0]);
  c.draw(inner, border, border);
  for (int x = 8; x < kShopWidth; x += 104) {
    for (const int y : {8, kShopHeight - 9}) {
      Canvas stud(kShopWidth, kShopHeight);
      stud.fillEllipse({x + 0.5, y + 0.5}, 3.5, 3.5, pal::Gold[2]);
      stud.shadeRim();
      stud.outline(pal::Ink);
      c.draw(stud);
    }
  }
  // Six recessed slots, one per key colour (two columns of three), and a strip for the totals.
  const auto slot = [&](int x, int y, int w, int h) {
    c.fillRect(x, y, w, h, pal::Parchment[2]);
    c.fillRect(x, y, w, 2, pal::Parchment[1]);
    c.fillRect(x, y, 2, h, pal::Parchment[1]);
    c.fillRect(x, y + h - 1, w, 1, pal::Parchment[4]);
    c.fillRect(x + w - 1, y, 1, h, pal::Parchment[4]);
  };
  for (int row = 0; row < 3; ++row) {
    // The columns start at x = 36 and 326 and the rows at y = 64, 140 and 216. The right column
    // ends at 604, in line with the strip below, which is 568 wide from 36.
    for (int col = 0; col < 2; ++col) slot(36 + col * 290, 64 + row * 76, 278, 64);
  }
  slot(36, 294, 568, 72);
  // The title ribbon.
  Canvas ribbon(kShopWidth, kShopHeight);
  const Vec2 left[] = {{176, 12}, {216, 12}, {216, 46}, {176, 46}, {188, 29}};
  const Vec2 right[] = {{424, 12}, {464, 12}, {452, 29}, {464, 46}, {424, 46}};
  // The tails go first so that the band, which starts at x = 200, covers the inner 16 pixels of
  // each.
  ribbon.fillPolygon(left, pal::Cape[0]);
  ribbon.fillPolygon(right, pal::Cape[0]);
  ribbon.fillRect(200, 6, 240, 36, pal::Cape[1]);
  ribbon.fillRect(200, 9, 240, 2, pal::Gold[2]);
  ribbon.fillRect(200, 37, 240, 2, pal::Gold[2]);
  ribbon.shadeRim();
  ribbon.outline(pal::Ink);
  c.draw(ribbon);
  return c;
}

// ---- Doors ------------------------------------------------------------------------------

Canvas door(const KeyColour& colour) {
  constexpr int w = 32;
  constexpr int h = 64;
  const Ramp<4>& ramp = *colour.ramp;
  Canvas c(w, h);
  // A half circle of radius 14 around (16, 15) stands on straight sides. The inset narrows both
  // together, so calling it with 0 and 3 leaves a stone frame of even width.
  const auto inArch = [](Vec2 p, double inset) {
    const double top = 15;
    if (p.x < 2 + inset || p.x > w - 2 - inset || p.y > h) return false;
    if (p.y >= top) return true;
    const double dx = p.x - w / 2.0;
    const double dy = p.y - top;
    const double r = w / 2.0 - 2 - inset;
    return dx * dx + dy * dy <= r * r;
  };
  c.paint([&](Vec2 p) -> std::optional<Rgba> {
    if (!inArch(p, 0)) return std::nullopt;
    if (!inArch(p, 3)) return p.x < w / 2.0 ? pal::Stone[4] : pal::Stone[2];
    const int x = static_cast<int>(p.x);
    if ((x - 5) % 6 == 0) return pal::Wood[0];  // gaps between the planks
    // The shade changes at multiples of 6, directly after the gaps at 5, 11, 17 and 23, so each
    // plank has one colour.
    return (x / 6) % 2 == 0 ? pal::Wood[2] : pal::Wood[1];
  });
  // Iron bands in the door's colour and a lock plate with its key's bow and a keyhole.
  for (const int y : {14, 52}) c.fillRect(5, y, w - 10, 3, ramp[1]);
  Canvas plate(w, h);
  plate.fillRect(8, 26, 16, 18, ramp[2]);
  plate.shadeRim();
  plate.paint([&](Vec2 p) -> std::optional<Rgba> {
    // Multiplying the offset by 1.6 shrinks the drawn bow to 1 / 1.6 of the key's size, so that it
    // fits on the plate: the ring's radius of 6.6 becomes about 4.1.
    const Vec2 d = (p - Vec2{16, 31.5}) * 1.6;
    if (inBow(colour.bow, d)) return ramp[0];
    return std::nullopt;
  });
  plate.fillRect(15, 37, 2, 5, pal::Ink);
  plate.fillRect(14, 37, 4, 2, pal::Ink);
  plate.outline(pal::Ink);
  c.draw(plate);
  c.fillRect(5, 14, w - 10, 1, ramp[3]);
  c.fillRect(5, 52, w - 10, 1, ramp[3]);
  c.outline(pal::Ink);
  return c;
}

}  // namespace

// Tells whether an offset from the bow's centre, with y pointing down, lies on the metal. Except
// for the clover, each shape is a filled outline minus a hole, so a point in the hole gives false.
// For Diamond, (4, 1) sums to 5 and is metal, while (2, 1) sums to 3 and is in the hole.
bool inBow(Bow bow, Vec2 d) {
  const double ax = std::abs(d.x);
  const double ay = std::abs(d.y);
  const auto circle = [&](double cx, double cy, double r) {
    return (d.x - cx) * (d.x - cx) + (d.y - cy) * (d.y - cy) <= r * r;
  };
  const auto triangle = [&](double scale) {
    const Vec2 pts[] = {{0, -7.5 * scale}, {7.5 * scale, 6 * scale}, {-7.5 * scale, 6 * scale}};
    return insidePolygon(pts, d);
  };
  switch (bow) {
    case Bow::Ring:
      return circle(0, 0, 6.6) && !circle(0, 0, 3.0);
    case Bow::Diamond:
      return ax + ay <= 8.0 && ax + ay > 3.6;
    case Bow::Square:
      return std::max(ax, ay) <= 6.0 && std::max(ax, ay) > 2.6;
    case Bow::Clover:
      // The small fourth circle fills the middle, where the three leaves would leave a gap.
      return circle(0, -4.2, 3.1) || circle(-4.0, 2.6, 3.1) || circle(4.0, 2.6, 3.1) || circle(0, 0.4, 1.8);
    case Bow::Triangle:
      return triangle(1.0) && !triangle(0.4);
    case Bow::Heart: {
      const Vec2 tip[] = {{-6.9, -0.4}, {6.9, -0.4}, {0, 7.8}};
      return (circle(-3.3, -2.4, 3.8) || circle(3.3, -2.4, 3.8) || insidePolygon(tip, d)) &&
             !circle(0, -0.5, 1.3);
    }
  }
  return false;
}

const std::vector<KeyColour>& keyColours() {
  // Built on the first call and shared afterwards, so references to it stay valid. The ramp
  // pointers refer to palette constants that exist for the whole run.
  static const std::vector<KeyColour> colours{
      {"yellow", &pal::KeyYellow, Bow::Ring},     {"sky_blue", &pal::KeySkyBlue, Bow::Diamond},
      {"blue", &pal::KeyBlue, Bow::Square},       {"green", &pal::KeyGreen, Bow::Clover},
      {"purple", &pal::KeyPurple, Bow::Triangle}, {"red", &pal::KeyRed, Bow::Heart},
  };
  return colours;
}

std::vector<Sprite> interfaceSprites() {
  std::vector<Sprite> s{
      {"map_button", mapButton()},
      {"sound_on", speaker(true)},
      {"sound_off", speaker(false)},
      {"arrow_left", arrowButton(Arrow::Left)},
      {"arrow_right", arrowButton(Arrow::Right)},
      {"arrow_jump", arrowButton(Arrow::Up)},
      {"close_button", closeButton()},
      {"plus_button", plusMinus(true)},
      {"minus_button", plusMinus(false)},
      {"buy_button", buyButton()},
      {"coin", coin()},
      {"oxygen", oxygen()},
      {"room_pointer", roomPointer()},
      {"map_window", mapWindow()},
      {"map_cover", mapCover()},
      {"shop_panel", shopPanel()},
  };
  for (const KeyColour& colour : keyColours()) {
    s.push_back({"key_" + colour.name, key(colour)});
    s.push_back({"door_" + colour.name, door(colour)});
  }
  // The diamonds need their own list because it has white in place of sky blue, and they have no
  // bow.
  const struct {
    const char* name;
    const Ramp<4>* ramp;
  } gems[] = {{"yellow", &pal::KeyYellow}, {"green", &pal::KeyGreen},   {"red", &pal::KeyRed},
              {"blue", &pal::KeyBlue},     {"purple", &pal::KeyPurple}, {"white", &pal::GemWhite}};
  for (const auto& gem : gems) s.push_back({std::string("diamond_") + gem.name, diamond(*gem.ramp)});
  return s;
}

Canvas woodButton(int size) { return roundButton(size, pal::Wood, pal::Gold); }

void drawIcon(Canvas& target, Canvas shape) { icon(target, std::move(shape)); }

Canvas parchmentSheet(int width, int height, std::uint64_t seed) { return parchment(width, height, seed); }

}  // namespace gen::art
