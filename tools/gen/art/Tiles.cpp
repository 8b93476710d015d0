/*
 * Draws the room's tiles in code, then packs them into one sheet and describes them in a text
 * table. Small painters each return one square canvas. Typically a shape is filled on a canvas of
 * its own, shaded, outlined and then drawn onto the result, and details added after the shading
 * keep their flat colour. roomTiles() calls the painters and fixes the order of the tiles. The
 * sheet and the table both number tiles by their position in that list, so they agree only when
 * given the same list. Random marks use generators with fixed seeds, one or more for each painter
 * that needs them.
 */
#include "Tiles.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

#include "Effects.h"
#include "Random.h"

namespace gen::art {
namespace {

// Short name for the tile side. The painters also use plain coordinates that suit 32 pixels, such
// as the centre at 16 and four brick rows of 8, so a new size needs the art reworked too.
constexpr int S = kTileSize;

/// Which sides of a stone tile face open space (and get an ink edge).
enum Edge : unsigned { None = 0, Top = 1, Bottom = 2, Left = 4, Right = 8 };
/// Concave corners: the diagonal neighbour is open while both side neighbours are stone.
enum Inner : unsigned { NoInner = 0, InTopLeft = 1, InTopRight = 2, InBottomLeft = 4, InBottomRight = 8 };

/// Rows of 8 pixels, bricks 16 wide, every other row shifted by 8: the pattern repeats every
/// 32 pixels both ways, so all stone tiles fit each other whatever their variant.
template <std::size_t N>
Canvas bricks(const Ramp<N>& ramp, int mortar, int low, int high, std::uint64_t seed, double speckle) {
  // The seed affects only shades and speckles. Mortar lines sit at the same place for any seed,
  // which is what lets variants stand side by side.
  Canvas c(S, S);
  Random random(seed);
  for (int row = 0; row < 4; ++row) {
    const int y0 = row * 8;
    const int shift = (row % 2) * 8;
    // Three bricks cover 48 pixels, so after wrapping the third falls on the pixels of the first:
    // x0 32 lands on 0, and in shifted rows x0 24 lands where -8 did. The third one's colours
    // stay. Its random draws also count, so another loop limit would change the bricks that
    // follow.
    for (int k = 0; k < 3; ++k) {
      const int x0 = k * 16 - shift;
      const int shade = random.between(low, high);
      for (int y = y0; y < y0 + 8; ++y) {
        for (int x = x0; x < x0 + 16; ++x) {
          // The remainder of a negative number is negative in C++, so S is added before the second
          // remainder: -8 becomes 24. A brick cut by the left edge thus continues at the right
          // edge, and a tile set beside itself shows whole bricks.
          const int px = ((x % S) + S) % S;
          int level = shade;
          // The order of the tests matters: mortar takes the top row and left column, then come
          // the lit edge and the dark edge. Speckles are drawn for inner pixels only, so they
          // cannot break those lines.
          if (y == y0 || x == x0) {
            level = mortar;
          } else if (y == y0 + 1 || x == x0 + 1) {
            level = shade + 1;
          } else if (y == y0 + 7 || x == x0 + 15) {
            level = shade - 1;
          } else if (random.chance(speckle)) {
            level = shade + (random.chance(0.5) ? 1 : -1);
          }
          // Keeps the index inside the ramp if shade plus or minus one would leave it. Stone, with
          // shades 2 to 3, needs levels 1 to 4; brick, with 1 to 2, needs 0 to 3.
          level = std::clamp(level, 0, static_cast<int>(N) - 1);
          c.set(px, y, ramp[static_cast<std::size_t>(level)]);
        }
      }
    }
  }
  return c;
}

// The length counts steps, not pixels. A step goes down 0.8 to 2.2 pixels, so the nine steps from
// y 1 in crackedStone() end at about y 21 at the lowest.
void crack(Canvas& c, Vec2 from, std::uint64_t seed, int length) {
  Random random(seed);
  Vec2 p = from;
  for (int i = 0; i < length; ++i) {
    const Vec2 next = p + Vec2{random.range(-1.6, 1.6), random.range(0.8, 2.2)};
    c.line(p, next, pal::Stone[0]);
    // A light line one pixel to the right of the dark one gives the crack a lit edge and makes it
    // look cut into the stone.
    c.line(p + Vec2{1, 0}, next + Vec2{1, 0}, pal::Stone[4]);
    p = next;
  }
}

// Lays bricks first, then paints the open sides over them, then the corners, which need both of
// their sides finished. Tiles that keep the default seed share the same brick shades, so a brick
// split between two of them keeps one colour.
Canvas stone(unsigned edges, unsigned inner = NoInner, std::uint64_t seed = 1) {
  Canvas c = bricks(pal::Stone, 1, 2, 3, seed, 0.05);
  if (edges & Top) {
    // A dressed cap stone on walkable tops: lit face, then its shadow on the bricks below.
    c.fillRect(0, 0, S, 6, pal::Stone[4]);
    c.fillRect(0, 1, S, 1, pal::Stone[5]);
    c.fillRect(0, 5, S, 1, pal::Stone[1]);
    // The cap has its own generator, so its marks do not depend on how many numbers bricks() has
    // drawn.
    Random random(seed + 77);
    for (int x = random.between(3, 9); x < S; x += random.between(9, 14)) {
      c.set(x, 3, pal::Stone[3]);
      c.set(x + 1, 3, pal::Stone[3]);
    }
    // Drawn last in this block, because the cap's fill starts at row 0 and would cover the ink.
    c.fillRect(0, 0, S, 1, pal::Ink);
  }
  if (edges & Bottom) {
    c.fillRect(0, S - 2, S, 1, pal::Stone[1]);
    c.fillRect(0, S - 1, S, 1, pal::Ink);
  }
  if (edges & Left) {
    // This column also overwrites the ink that the top or bottom edge left at x 1. The corner step
    // below puts it back.
    c.fillRect(1, 0, 1, S, pal::Stone[4]);
    c.fillRect(0, 0, 1, S, pal::Ink);
  }
  if (edges & Right) {
    c.fillRect(S - 2, 0, 1, S, pal::Stone[1]);
    c.fillRect(S - 1, 0, 1, S, pal::Ink);
  }
  // Rounded outer corners.
  const auto corner = [&](int x, int y, int dx, int dy) {
    // At the top left this clears (0, 0) and inks (1, 0) and (0, 1). The second pixel is needed
    // because the left side has just painted stone over (1, 0); the right side does the same at S
    // - 2.
    c.set(x, y, pal::Clear);
    c.set(x + dx, y, pal::Ink);
    c.set(x, y + dy, pal::Ink);
  };
  if ((edges & Top) && (edges & Left)) corner(0, 0, 1, 1);
  if ((edges & Top) && (edges & Right)) corner(S - 1, 0, -1, 1);
  if ((edges & Bottom) && (edges & Left)) corner(0, S - 1, 1, -1);
  if ((edges & Bottom) && (edges & Right)) corner(S - 1, S - 1, -1, -1);
  // With the up-left diagonal open, the tile above has ink on its left side and the tile to the
  // left has ink on its top. The notch joins those two lines where they meet at this tile's
  // corner.
  const auto notch = [&](int x, int y) { c.fillRect(x, y, 2, 2, pal::Ink); };
  if (inner & InTopLeft) notch(0, 0);
  if (inner & InTopRight) notch(S - 2, 0);
  if (inner & InBottomLeft) notch(0, S - 2);
  if (inner & InBottomRight) notch(S - 2, S - 2);
  return c;
}

Canvas crackedStone() {
  Canvas c = stone(None, NoInner, 3);
  // The two cracks have different seeds and start points, so they do not run parallel. Both end
  // above the bottom of the tile even with the longest steps.
  crack(c, {9, 1}, 11, 9);
  crack(c, {22, 14}, 12, 7);
  return c;
}

Canvas darkStone() {
  Canvas c = stone(None, NoInner, 4);
  c.recolour([](Rgba p) { return pal::shifted(p, -1); });
  return c;
}

/// A wooden platform: a plank on top and, at its ends, a brace down to the wall.
Canvas woodPlatform(bool leftEnd, bool rightEnd) {
  Canvas c(S, S);
  Canvas plank(S, S);
  // An end leaves one clear column at its side, while a side that meets the next tile runs to the
  // edge so the planks join. With only the left end set, the plank covers columns 1 to 31.
  plank.fillRect(leftEnd ? 1 : 0, 1, S - (leftEnd ? 1 : 0) - (rightEnd ? 1 : 0), 9, pal::Wood[2]);
  plank.shadeRim();
  // Nails sit at x 4, 16 and 28, in two rows. They come after shadeRim() and so keep their own
  // colour.
  for (int x = 4; x < S; x += 12) {
    plank.set(x, 3, pal::Metal[3]);
    plank.set(x, 7, pal::Metal[3]);
  }
  for (int x = 2; x < S - 2; x += 5) plank.set(x, 5, pal::Wood[1]);
  const auto brace = [&](int x0, int x1) {
    plank.fillCapsule({static_cast<double>(x0), 10}, {static_cast<double>(x1), 26}, 1.6, pal::Wood[1]);
  };
  // Braces start under the plank and lean outwards: the left one goes from (9, 10) to (3, 26), the
  // right one is its mirror image. They must precede outline() to get their ink.
  if (leftEnd) brace(9, 3);
  if (rightEnd) brace(S - 9, S - 3);
  plank.outline(pal::Ink);
  c.draw(plank);
  return c;
}

/// A stone ledge: a dressed slab and, at its ends, a corbel holding it up.
Canvas stonePlatform(bool leftEnd, bool rightEnd) {
  Canvas c(S, S);
  Canvas slab(S, S);
  const int x0 = leftEnd ? 1 : 0;
  // One past the last column, so the width is x1 - x0: with both ends set, the slab covers columns
  // 1 to 30.
  const int x1 = rightEnd ? S - 1 : S;
  slab.fillRect(x0, 1, x1 - x0, 11, pal::Stone[3]);
  slab.shadeRim();
  // The bright line is inset by one more pixel at an end, which leaves the shaded rim visible
  // there, and runs to the tile edge where the slab goes on.
  slab.fillRect(x0 + (leftEnd ? 1 : 0), 2, x1 - x0 - (leftEnd ? 1 : 0) - (rightEnd ? 1 : 0), 1,
                pal::Stone[5]);
  slab.fillRect(16, 3, 1, 8, pal::Stone[1]);
  const auto corbel = [&](double outer, double inner) {
    // For the left end, outer 3 and inner 13 give a top 10 wide and a foot 4 wide, from 3 to 7.
    // For the right end inner is less than outer, so the same formula yields the mirror image.
    const Vec2 pts[] = {{outer, 12}, {inner, 12}, {outer + (inner - outer) * 0.4, 24}, {outer, 24}};
    slab.fillPolygon(pts, pal::Stone[2]);
  };
  if (leftEnd) corbel(3, 13);
  if (rightEnd) corbel(S - 3, S - 13);
  slab.outline(pal::Ink);
  c.draw(slab);
  return c;
}

Canvas woodBlock() {
  Canvas c(S, S);
  c.fill(pal::Wood[2]);
  // Boards are 8 rows high, each with a dark seam and a light row under it. The nails further down
  // start at y 4 to fall in the middle of the boards.
  for (int y = 0; y < S; y += 8) {
    c.fillRect(0, y, S, 1, pal::Wood[1]);
    c.fillRect(0, y + 1, S, 1, pal::Wood[3]);
  }
  Random random(21);
  for (int i = 0; i < 14; ++i) c.set(random.between(0, S - 1), random.between(0, S - 1), pal::Wood[1]);
  for (const int x : {3, S - 4}) {
    for (int y = 4; y < S; y += 8) c.set(x, y, pal::Metal[3]);
  }
  // Only top and bottom get ink, so blocks placed side by side form one beam. These lines replace
  // the seam at row 0 and the last row of the lowest board.
  c.fillRect(0, 0, S, 1, pal::Ink);
  c.fillRect(0, S - 1, S, 1, pal::Ink);
  return c;
}

// ---- Background -------------------------------------------------------------------------

Canvas backBrick(std::uint64_t seed) { return bricks(pal::Brick, 0, 1, 2, seed, 0.04); }

Canvas backBrickCracked() {
  Canvas c = backBrick(32);
  Random random(33);
  Vec2 p{12, 2};
  for (int i = 0; i < 10; ++i) {
    // The fall is fixed at 2.6 a step, so ten steps lead from y 2 to y 28, and only the sideways
    // drift is random.
    const Vec2 next = p + Vec2{random.range(-1.5, 1.8), 2.6};
    c.line(p, next, pal::Brick[0]);
    p = next;
  }
  return c;
}

// The hole fits the brick grid: the second row is shifted, and its middle brick covers x 8 to 23
// and y 8 to 15. Starting at (9, 9) keeps the mortar above it and to its left.
Canvas backBrickHole() {
  Canvas c = backBrick(34);
  // One brick missing: a dark hole with a lit lower lip.
  c.fillRect(9, 9, 14, 6, pal::Ink);
  c.fillRect(9, 15, 14, 1, pal::Brick[3]);
  c.set(12, 14, pal::Stone[1]);
  c.set(13, 14, pal::Stone[1]);
  return c;
}

Canvas backBrickShadow() {
  Canvas c = backBrick(35);
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < S; ++x) {
      // Rows 0 to 3 are darkened fully and rows 4 to 7 in a checkerboard, which softens the lower
      // edge of the shadow without a further colour.
      if (y < 4 || (x + y) % 2 == 0) c.set(x, y, pal::shifted(c.get(x, y), -1));
    }
  }
  return c;
}

/// Night sky behind an arch (window or alcove), with a star or two.
Canvas archway(bool window) {
  Canvas c = backBrick(36 + (window ? 0 : 1));
  // The shape is a half circle of radius 8 around (16, 12) on straight sides down to y 28. A
  // positive inset shrinks it and a negative one widens it; the bottom stays where it is.
  const auto inArch = [](Vec2 p, double inset) {
    const double cx = 16;
    const double top = 12;
    if (p.x < 8 + inset || p.x > 24 - inset || p.y > 28) return false;
    if (p.y >= top) return true;
    const double dx = p.x - cx;
    const double dy = p.y - top;
    return dx * dx + dy * dy <= (8 - inset) * (8 - inset);
  };
  c.paint([&](Vec2 p) -> std::optional<Rgba> {
    // The wide test comes first and leaves the brick untouched outside. What passes it but fails
    // the plain arch is the frame: (7.5, 20) lies beyond 6.5 yet short of 8, so it becomes stone.
    if (!inArch(p, -1.5)) return std::nullopt;
    if (!inArch(p, 0)) return pal::Stone[2];
    if (!window) return p.y < 14 ? pal::Ink : pal::Brick[0];
    return p.y < 14 ? pal::Night[0] : pal::Night[1];
  });
  if (window) {
    c.set(13, 10, pal::White);
    c.set(19, 17, pal::Night[2]);
    c.set(12, 22, pal::Night[2]);
    // The bars are drawn after the sky and stars, and the sill after both, as each covers what
    // lies behind it.
    c.fillRect(15, 4, 2, 24, pal::Metal[1]);
    c.fillRect(8, 16, 16, 1, pal::Metal[1]);
  }
  c.fillRect(6, 28, 20, 2, pal::Stone[3]);
  c.fillRect(6, 30, 20, 1, pal::Stone[1]);
  return c;
}

Canvas backColumn() {
  Canvas c = backBrick(38);
  for (int y = 0; y < S; ++y) {
    for (int x = 8; x < 24; ++x) {
      // The light comes from the left: columns 8 and 9 are brightest, then 10 to 17, 18 to 21, and
      // 22 and 23 darkest.
      const int level = x < 10 ? 3 : (x < 18 ? 2 : (x < 22 ? 1 : 0));
      c.set(x, y, pal::Stone[static_cast<std::size_t>(level)]);
    }
    c.set(7, y, pal::Ink);
    c.set(24, y, pal::Ink);
  }
  // Joints every 16 rows divide the tile evenly, so stacked columns keep the same spacing.
  for (int y = 0; y < S; y += 16) c.fillRect(8, y, 16, 1, pal::Stone[0]);
  return c;
}

// ---- Decoration -------------------------------------------------------------------------

Canvas torch(int frame) {
  Canvas c(S, S);
  // Each frame number gives its own seed, so the frames differ from one another.
  Random random(static_cast<std::uint64_t>(40 + frame));
  // The warm light on the wall around the flame.
  c.paint([&](Vec2 p) -> std::optional<Rgba> {
    const double d = std::hypot(p.x - 16, p.y - 9);
    // The cut at 12 also keeps the alpha below from going negative, which the cast to eight bits
    // could not hold: at distance 12 in frame 0 it is 50 - 48 = 2.
    if (d > 12) return std::nullopt;
    return pal::Fire[3].withAlpha(static_cast<std::uint8_t>(50 - d * 4 + frame * 2));
  });
  Canvas holder(S, S);
  holder.fillRect(14, 13, 5, 10, pal::Wood[2]);
  holder.fillRect(12, 12, 9, 3, pal::Metal[2]);
  holder.fillRect(15, 23, 3, 5, pal::Metal[1]);
  holder.fillRect(12, 27, 9, 2, pal::Metal[2]);
  holder.shadeRim();
  holder.outline(pal::Ink);
  c.draw(holder);
  // The flame comes after the holder's outline, so it gets no ink and covers the holder's upper
  // edge. The random terms change it from frame to frame.
  flame(c, {16.5, 12.5}, 7 + random.range(-0.5, 0.5), 10 + random.range(-1, 2), random.range(-2, 2));
  return c;
}

Canvas chain(bool end) {
  Canvas c(S, S);
  Canvas links(S, S);
  // With an end, the last link starts at y 12 and runs down into the large ring, whose top is at y
  // 16.
  const int last = end ? 16 : S;
  // The first link starts above the tile and shows only its lower part, so the drawing relies on
  // Canvas::set() ignoring negative rows. Links are 9 high at a step of 8 and share one row.
  for (int y = -4; y < last; y += 8) {
    if ((y / 8) % 2 == 0) {
      // A link seen face on: a ring.
      for (int j = 0; j < 9; ++j) {
        for (int i = 0; i < 6; ++i) {
          const double dx = (i + 0.5 - 3) / 3.0;
          const double dy = (j + 0.5 - 4.5) / 4.5;
          // This is the squared distance, scaled so that the edge of the 6 by 9 oval is 1. The
          // limit 0.3 thus leaves a hole a little over half as wide as the link.
          const double d = dx * dx + dy * dy;
          if (d <= 1 && d > 0.3) links.set(13 + i, y + j, pal::Metal[2]);
        }
      }
    } else {
      links.fillRect(15, y, 2, 9, pal::Metal[2]);  // seen edge on
    }
  }
  if (end) {
    // A ring to hang things from.
    links.paint([](Vec2 p) -> std::optional<Rgba> {
      const double d = std::hypot(p.x - 16, p.y - 22);
      if (d <= 6 && d > 3.6) return pal::Metal[2];
      return std::nullopt;
    });
    links.fillRect(15, 14, 2, 3, pal::Metal[2]);
  }
  links.shadeRim();
  links.outline(pal::Ink);
  c.draw(links);
  return c;
}

Canvas moss(bool hanging) {
  Canvas c(S, S);
  Random random(hanging ? 50 : 51);
  Canvas m(S, S);
  if (hanging) {
    // A strip three rows deep keeps the upper edge closed even where a strand is only two pixels
    // long.
    m.fillRect(0, 0, S, 3, pal::Moss[1]);
    for (int x = 0; x < S; ++x) {
      const int length = 2 + random.between(0, 3) + (random.chance(0.18) ? random.between(4, 12) : 0);
      m.fillRect(x, 0, 1, length, pal::Moss[x % 3 == 0 ? 2 : 1]);
    }
  } else {
    for (int x = 1; x < S - 1; ++x) {
      const int height = 2 + random.between(0, 3) + (x % 5 == 2 ? random.between(2, 5) : 0);
      // Tufts grow up from the last row, so the start depends on the height: height 5 fills rows
      // 27 to 31.
      m.fillRect(x, S - height, 1, height, pal::Moss[x % 4 == 0 ? 1 : 2]);
    }
  }
  m.shadeRim();
  // Moss is outlined with its own darkest green instead of ink, as is the vine.
  m.outline(pal::Moss[0]);
  c.draw(m);
  return c;
}

Canvas cobweb(bool right) {
  Canvas c(S, S);
  const Rgba silk = pal::White.withAlpha(130);
  for (int k = 0; k < 5; ++k) {
    // Five threads leave the corner at 0, 22.5, 45, 67.5 and 90 degrees. As y grows downwards,
    // they spread over the lower right of the tile.
    const double a = (k * 22.5) * std::numbers::pi / 180.0;
    c.line({0, 0}, {std::cos(a) * 26, std::sin(a) * 26}, silk);
  }
  for (const double r : {7.0, 13.0, 19.0}) {
    for (int k = 0; k < 4; ++k) {
      const double a0 = (k * 22.5) * std::numbers::pi / 180.0;
      const double a1 = ((k + 1) * 22.5) * std::numbers::pi / 180.0;
      // Each piece starts at radius r and ends at 0.92 r, so the ring at 19 comes in to about 17.5
      // before the next piece starts at 19 again. This makes the threads look slack.
      c.line({std::cos(a0) * r, std::sin(a0) * r}, {std::cos(a1) * r * 0.92, std::sin(a1) * r * 0.92}, silk);
    }
  }
  // The web is built for the left corner only, and the right one is its mirror image.
  return right ? c.flippedX() : c;
}

Canvas banner(bool top) {
  Canvas c(S, S);
  Canvas cloth(S, S);
  if (top) {
    // The cloth runs to the last row with the same x range, 8 to 24, as the start of the lower
    // tile's tail, so the two tiles join.
    cloth.fillRect(8, 4, 16, S - 4, pal::Cape[1]);
    cloth.fillRect(8, 6, 16, 1, pal::Gold[2]);
    // A small crown as the emblem.
    const Vec2 crown[] = {{11, 22}, {11, 15}, {13.5, 18}, {16, 13}, {18.5, 18}, {21, 15}, {21, 22}};
    cloth.fillPolygon(crown, pal::Gold[2]);
  } else {
    const Vec2 tail[] = {{8, 0}, {24, 0}, {24, 22}, {16, 16}, {8, 22}};
    cloth.fillPolygon(tail, pal::Cape[1]);
    cloth.fillRect(8, 8, 16, 1, pal::Gold[2]);
  }
  cloth.shadeRim();
  cloth.outline(pal::Ink);
  c.draw(cloth);
  if (top) {
    // The rod is a separate canvas drawn last, so it lies over the cloth and has an outline of its
    // own.
    Canvas rod(S, S);
    rod.fillRect(4, 2, 24, 3, pal::Wood[2]);
    rod.fillRect(3, 1, 3, 5, pal::Gold[2]);
    rod.fillRect(26, 1, 3, 5, pal::Gold[2]);
    rod.shadeRim();
    rod.outline(pal::Ink);
    c.draw(rod);
  }
  return c;
}

Canvas barredWindow() {
  Canvas c(S, S);
  Canvas frame(S, S);
  frame.fillRect(5, 6, 22, 20, pal::Stone[3]);
  // Shading comes before the opening is filled, so it treats the frame as one solid block and
  // leaves sky and bars flat.
  frame.shadeRim();
  frame.fillRect(8, 9, 16, 14, pal::Night[0]);
  frame.fillRect(8, 16, 16, 7, pal::Night[1]);
  frame.set(11, 11, pal::White);
  for (const int x : {11, 15, 19}) frame.fillRect(x, 9, 2, 14, pal::Metal[2]);
  frame.outline(pal::Ink);
  c.draw(frame);
  return c;
}

Canvas vine() {
  Canvas c(S, S);
  Canvas v(S, S);
  for (int y = 0; y < S; ++y) {
    // One full sine wave fits the tile height, so x at the bottom leads on to x at the top of the
    // next tile. It swings between 12 and 20.
    const double x = 16 + 4 * std::sin(y * 2 * std::numbers::pi / S);
    v.fillRect(static_cast<int>(x), y, 2, 1, pal::Moss[1]);
  }
  for (const int y : {4, 14, 22, 29}) {
    // The stem's formula again, so a leaf keeps its distance of 4 from the stem at its own row.
    const double x = 16 + 4 * std::sin(y * 2 * std::numbers::pi / S);
    const double side = (y % 2 == 0) ? 4 : -4;
    v.fillEllipse({x + side, y + 0.5}, 2.6, 1.6, pal::Moss[2]);
  }
  v.shadeRim();
  v.outline(pal::Moss[0]);
  c.draw(v);
  return c;
}

Canvas bones() {
  Canvas c(S, S);
  Canvas b(S, S);
  b.fillEllipse({12, 24}, 5.5, 5, pal::Bone[1]);
  b.fillRect(9, 27, 7, 4, pal::Bone[1]);
  b.fillCapsule({17, 29}, {28, 27}, 1.4, pal::Bone[1]);
  b.fillEllipse({28, 26}, 1.8, 1.8, pal::Bone[1]);
  b.fillEllipse({28, 28.5}, 1.8, 1.8, pal::Bone[1]);
  b.shadeRim();
  // These dark marks follow shadeRim(), so the shading does not alter them.
  b.fillRect(10, 23, 2, 2, pal::Ink);
  b.fillRect(14, 23, 2, 2, pal::Ink);
  b.fillRect(11, 28, 1, 2, pal::Bone[0]);
  b.fillRect(13, 28, 1, 2, pal::Bone[0]);
  b.outline(pal::Ink);
  c.draw(b);
  return c;
}

Canvas wallShield() {
  Canvas c(S, S);
  Canvas s(S, S);
  s.paint([](Vec2 p) -> std::optional<Rgba> {
    const double x = p.x - 16;
    const double y = p.y - 6;
    if (y < 0 || y > 22) return std::nullopt;
    // Above y 10 the half width is constant; below, it follows an ellipse 10 wide and 12 high. At
    // y 16 it is 10 * sqrt(1 - 36 / 144), about 8.7, and at y 22 it is 0. The max() guards the
    // root against a negative value.
    const double half = y < 10 ? 10 : 10 * std::sqrt(std::max(0.0, 1 - (y - 10) * (y - 10) / 144.0));
    if (std::abs(x) > half) return std::nullopt;
    if (std::abs(x) < 1.5 || std::abs(y - 10) < 1.5) return pal::Gold[2];
    // Upper left and lower right share one colour: there both comparisons are true or both false.
    // The gold cross was tested first and hides the borders.
    return (x < 0) == (y < 10) ? pal::Tunic[1] : pal::Cape[1];
  });
  s.shadeRim();
  s.outline(pal::Ink);
  c.draw(s);
  return c;
}

Canvas candles() {
  Canvas c(S, S);
  Canvas wax(S, S);
  const struct { int x, h; } sticks[] = {{8, 10}, {15, 14}, {22, 8}};
  // A candle 10 high fills rows 20 to 29. The plate drawn next covers row 29, so the candles
  // appear to stand in it.
  for (const auto& stick : sticks) wax.fillRect(stick.x, S - 2 - stick.h, 4, stick.h, pal::Cream[2]);
  wax.fillRect(5, S - 3, 22, 2, pal::Metal[2]);
  wax.shadeRim();
  wax.outline(pal::Ink);
  c.draw(wax);
  for (const auto& stick : sticks) {
    // Each flame starts one row above its candle, at y 19 for height 10. Drawing it after the
    // outline keeps ink away from it.
    flame(c, {stick.x + 2.0, S - 3.0 - stick.h}, 3, 6, 0.5);
  }
  return c;
}

// ---- Water and spikes -------------------------------------------------------------------

constexpr std::uint8_t kWaterAlpha = 150;

Canvas waterBody(int variant) {
  Canvas c(S, S);
  c.fill(pal::Water[2].withAlpha(kWaterAlpha));
  Random random(static_cast<std::uint64_t>(60 + variant));
  for (int k = 0; k < 4; ++k) {
    // A ripple starts at 25 at the latest and is at most 6 long, so it ends inside the tile.
    const int x = random.between(0, S - 7);
    const int y = random.between(2, S - 3);
    c.fillRect(x, y, random.between(3, 6), 1, pal::Water[3].withAlpha(kWaterAlpha + 30));
  }
  return c;
}

Canvas waterSurface(int frame) {
  Canvas c(S, S);
  // The second frame is shifted by half a wave, so crests and troughs change places.
  const double phase = frame * std::numbers::pi;
  for (int x = 0; x < S; ++x) {
    // The wave repeats every 16 pixels, twice per tile, so neighbouring tiles meet at the same
    // height. Pixels above the rounded height stay clear.
    const double wave = 4 + 1.5 * std::sin(x * 2 * std::numbers::pi / 16 + phase);
    const int top = static_cast<int>(std::lround(wave));
    for (int y = top; y < S; ++y) {
      Rgba colour = pal::Water[2].withAlpha(kWaterAlpha);
      if (y == top)
        colour = pal::Water[4].withAlpha(235);
      else if (y <= top + 2)
        colour = pal::Water[3].withAlpha(kWaterAlpha + 40);
      c.set(x, y, colour);
    }
  }
  Random random(static_cast<std::uint64_t>(70 + frame));
  for (int k = 0; k < 3; ++k) {
    c.fillRect(random.between(0, S - 6), random.between(12, S - 3), random.between(3, 5), 1,
               pal::Water[3].withAlpha(kWaterAlpha + 30));
  }
  return c;
}

/// Four iron spikes on a plate, pointing up; the other directions are this turned.
Canvas spikesUp() {
  Canvas c(S, S);
  Canvas s(S, S);
  // Spikes start at x 0, 8, 16 and 24, each 7 wide at the base with half a pixel free on both
  // sides, so the spacing carries on into the next tile.
  for (int k = 0; k < 4; ++k) {
    const double x0 = k * 8.0;
    const Vec2 spike[] = {{x0 + 0.5, 27}, {x0 + 4, 9}, {x0 + 7.5, 27}};
    s.paint([&](Vec2 p) -> std::optional<Rgba> {
      if (!insidePolygon(spike, p)) return std::nullopt;
      // The tip is tested before the sides and is bright across its whole width; below it the left
      // half is lit and the right half dark.
      if (p.y < 13) return pal::Metal[4];
      return p.x < x0 + 4 ? pal::Metal[3] : pal::Metal[1];
    });
  }
  s.fillRect(0, 27, S, 5, pal::Metal[1]);
  s.fillRect(0, 27, S, 1, pal::Metal[2]);
  for (int x = 3; x < S; x += 8) s.set(x, 29, pal::Metal[3]);
  s.outline(pal::Ink);
  // The plate reaches the tile's last row, so the ink there is drawn directly.
  s.fillRect(0, S - 1, S, 1, pal::Ink);
  c.draw(s);
  return c;
}

// One turn is clockwise: the pixel (16, 9) near a spike's tip moves to (22, 16), so spikes then
// point right, after two turns down and after three left. It expects a square of side S; zero
// turns return a copy.
Canvas turned(const Canvas& source, int quarterTurns) {
  Canvas out = source;
  for (int t = 0; t < quarterTurns; ++t) {
    Canvas next(S, S);
    for (int y = 0; y < S; ++y) {
      for (int x = 0; x < S; ++x) next.set(S - 1 - y, x, out.get(x, y));
    }
    out = next;
  }
  return out;
}

}  // namespace

// The position in this list is the tile's index, and the row comments count on eight tiles a row:
// 32 solid ones, then 32 others. A tile inserted in the middle would renumber those after it.
std::vector<Tile> roomTiles() {
  std::vector<Tile> t;
  const auto solid = [&](std::string name, std::string use, Canvas art) {
    t.push_back({std::move(name), std::move(use), true, std::move(art)});
  };
  const auto other = [&](std::string name, std::string use, Canvas art) {
    t.push_back({std::move(name), std::move(use), false, std::move(art)});
  };
  // Row 0-2: stone walls and floors.
  solid("stone", "wall or floor inside", stone(None));
  solid("stone_b", "wall inside, other bricks", stone(None, NoInner, 2));
  solid("stone_cracked", "wall inside, cracked", crackedStone());
  solid("stone_top", "floor surface (open above)", stone(Top));
  solid("stone_top_left", "floor surface, left end", stone(Top | Left));
  solid("stone_top_right", "floor surface, right end", stone(Top | Right));
  solid("stone_top_b", "floor surface, other bricks", stone(Top, NoInner, 5));
  solid("stone_block", "a single block open all round", stone(Top | Bottom | Left | Right));
  solid("stone_left", "wall face open to the left", stone(Left));
  solid("stone_right", "wall face open to the right", stone(Right));
  solid("stone_bottom", "ceiling (open below)", stone(Bottom));
  solid("stone_bottom_left", "ceiling, left end", stone(Bottom | Left));
  solid("stone_bottom_right", "ceiling, right end", stone(Bottom | Right));
  solid("stone_inner_top_left", "inside corner, open diagonally up-left", stone(None, InTopLeft));
  solid("stone_inner_top_right", "inside corner, open diagonally up-right", stone(None, InTopRight));
  solid("stone_inner_bottom_left", "inside corner, open diagonally down-left", stone(None, InBottomLeft));
  solid("stone_inner_bottom_right", "inside corner, open diagonally down-right", stone(None, InBottomRight));
  solid("stone_column", "pillar, open left and right", stone(Left | Right));
  solid("stone_column_top", "pillar top", stone(Top | Left | Right));
  solid("stone_column_bottom", "pillar bottom (hanging)", stone(Bottom | Left | Right));
  solid("stone_ledge_left", "one tile thick ledge, left end", stone(Top | Bottom | Left));
  solid("stone_ledge_middle", "one tile thick ledge, middle", stone(Top | Bottom));
  solid("stone_ledge_right", "one tile thick ledge, right end", stone(Top | Bottom | Right));
  solid("stone_dark", "deep wall inside, darker", darkStone());
  // Row 3: platforms.
  solid("wood_platform_left", "wooden platform, left end", woodPlatform(true, false));
  solid("wood_platform_middle", "wooden platform, middle", woodPlatform(false, false));
  solid("wood_platform_right", "wooden platform, right end", woodPlatform(false, true));
  solid("wood_platform_single", "wooden platform, one tile", woodPlatform(true, true));
  solid("stone_platform_left", "stone slab platform, left end", stonePlatform(true, false));
  solid("stone_platform_middle", "stone slab platform, middle", stonePlatform(false, false));
  solid("stone_platform_right", "stone slab platform, right end", stonePlatform(false, true));
  solid("wood_block", "wooden beam block", woodBlock());
  // Row 4: background brick (decoration layers, behind everything).
  other("back_brick", "background wall", backBrick(31));
  other("back_brick_b", "background wall, other bricks", backBrick(39));
  other("back_brick_cracked", "background wall, cracked", backBrickCracked());
  other("back_brick_hole", "background wall, a brick missing", backBrickHole());
  other("back_brick_shadow", "background wall under a ceiling", backBrickShadow());
  other("back_window", "arched window with night sky", archway(true));
  other("back_alcove", "dark arched alcove", archway(false));
  other("back_column", "background pillar (repeats upwards)", backColumn());
  // Row 5-6: decoration.
  other("torch_0", "wall torch, flicker frame 1", torch(0));
  other("torch_1", "wall torch, flicker frame 2", torch(1));
  other("torch_2", "wall torch, flicker frame 3", torch(2));
  other("chain", "hanging chain (repeats downwards)", chain(false));
  other("chain_end", "end of a hanging chain with a ring", chain(true));
  other("moss_hanging", "moss hanging from a ceiling (top of the tile)", moss(true));
  other("moss_floor", "moss tufts on a floor (bottom of the tile)", moss(false));
  other("cobweb", "cobweb in an upper left corner", cobweb(false));
  other("banner_top", "royal banner, top with its rod", banner(true));
  other("banner_bottom", "royal banner, lower end", banner(false));
  other("barred_window", "small barred window", barredWindow());
  other("vine", "climbing vine (repeats upwards)", vine());
  other("bones", "bones on a floor", bones());
  other("cobweb_right", "cobweb in an upper right corner", cobweb(true));
  other("wall_shield", "shield on a wall", wallShield());
  other("candles", "candles on a floor", candles());
  // Row 7: water (semi-transparent, drawn over the room) and spikes.
  other("water_surface_0", "water surface, wave frame 1", waterSurface(0));
  other("water_surface_1", "water surface, wave frame 2", waterSurface(1));
  other("water_body", "water below the surface", waterBody(0));
  other("water_body_b", "water below the surface, other ripples", waterBody(1));
  other("spikes_up", "spikes on a floor", spikesUp());
  other("spikes_down", "spikes under a ceiling", turned(spikesUp(), 2));
  other("spikes_left", "spikes on a wall, pointing left", turned(spikesUp(), 3));
  other("spikes_right", "spikes on a wall, pointing right", turned(spikesUp(), 1));
  return t;
}

Canvas tileSheet(const std::vector<Tile>& tiles) {
  // Rounds up, so a part-filled last row still gets space: 64 tiles need 8 rows and 65 would need
  // 9.
  const int rows = static_cast<int>((tiles.size() + kTileColumns - 1) / kTileColumns);
  Canvas sheet(kTileColumns * S, rows * S);
  for (std::size_t i = 0; i < tiles.size(); ++i) {
    const Canvas& art = tiles[i].art;
    // The copy below reads exactly S by S pixels, so another size is refused, and the message
    // names the tile.
    if (art.width() != S || art.height() != S) {
      throw std::logic_error("tile " + tiles[i].name + " is not " + std::to_string(S) + " pixels");
    }
    // Index 63 goes to column 7 of row 7.
    const int col = static_cast<int>(i) % kTileColumns;
    const int row = static_cast<int>(i) / kTileColumns;
    for (int y = 0; y < S; ++y) {
      for (int x = 0; x < S; ++x) sheet.set(col * S + x, row * S + y, art.get(x, y));
    }
  }
  return sheet;
}

// The introduction states size and column count as plain text, so it must be edited along with the
// constants. Names and uses go into the table unescaped and must not contain a vertical bar.
std::string tileIndex(const std::vector<Tile>& tiles) {
  std::string out =
      "# Room tileset\n\n"
      "`tiles.png`: 32x32 tiles in 8 columns, generated by `tools/make_sprites`. A tile's index in "
      "Tiled is row * 8 + column. Solid tiles (walls, floors, platforms) fill the first rows; "
      "they collide as whole tiles even where the art is thinner (platforms). Water tiles are "
      "semi-transparent: put them on a layer above the room.\n\n"
      "| index | name | solid | use |\n|---|---|---|---|\n";
  for (std::size_t i = 0; i < tiles.size(); ++i) {
    out += "| " + std::to_string(i) + " | " + tiles[i].name + " | " + (tiles[i].solid ? "yes" : "no") +
           " | " + tiles[i].use + " |\n";
  }
  return out;
}

}  // namespace gen::art
