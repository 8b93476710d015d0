/*
 * Draws small pictures pixel by pixel: two short effect animations, the map, the brother's frames,
 * two text banners and a key's symbol. Most shapes are built on a scratch canvas, shaded, outlined
 * and then drawn onto the result, so that shading and outline see that shape alone. The order of
 * these steps matters, because whatever is painted after the shading keeps its flat colour. The
 * effects fade by lowering alpha from frame to frame, and brotherIdle redraws nothing but swaps
 * colours in frames it is handed.
 */
#include "Pickups.h"

#include <cmath>
#include <numbers>

#include "Effects.h"
#include "PixelFont.h"
#include "Random.h"

namespace gen::art {

std::vector<Canvas> sparkle() {
  std::vector<Canvas> frames;
  constexpr int kFrames = 6;
  const Vec2 centre{16, 16};
  for (int f = 0; f < kFrames; ++f) {
    Canvas c(32, 32);
    if (f < kFrames - 1) {
      const double t = static_cast<double>(f) / (kFrames - 2);  // 0 to 1 over the visible frames
      // Opacity falls from 255 in frame 0 to 63 in frame 4, so the step to the last frame's glints
      // at 60 is hardly visible.
      const std::uint8_t alpha = static_cast<std::uint8_t>(255 * (1 - 0.75 * t));
      // A four-pointed star that shrinks while eight glints fly outwards.
      const double arm = 11 * (1 - t) + 2;
      // The arm is 13 pixels long at t = 0 and 2 at t = 1; the inner 40 percent is white and the
      // rest gold.
      for (int k = -static_cast<int>(arm); k <= static_cast<int>(arm); ++k) {
        const Rgba colour = std::abs(k) < arm * 0.4 ? pal::White.withAlpha(alpha) : pal::Gold[3].withAlpha(alpha);
        c.blend(16 + k, 16, colour);
        c.blend(16, 16 + k, colour);
      }
      c.blend(15, 15, pal::Gold[3].withAlpha(alpha));
      c.blend(17, 17, pal::Gold[3].withAlpha(alpha));
      c.blend(15, 17, pal::Gold[3].withAlpha(alpha));
      c.blend(17, 15, pal::Gold[3].withAlpha(alpha));
      // The glints travel from 4 to 14 pixels out. With the centre at 16 they stay inside the 32
      // pixel canvas even at the end.
      const double reach = 4 + 10 * t;
      for (int g = 0; g < 8; ++g) {
        const double a = g * std::numbers::pi / 4 + std::numbers::pi / 8;
        const Vec2 p = centre + Vec2{std::cos(a), std::sin(a)} * reach;
        const Rgba colour = (g % 2 == 0 ? pal::Gold[2] : pal::White).withAlpha(alpha);
        c.blend(static_cast<int>(p.x), static_cast<int>(p.y), colour);
        if (t < 0.6) {
          c.blend(static_cast<int>(p.x) + 1, static_cast<int>(p.y), colour.withAlpha(alpha / 2));
          c.blend(static_cast<int>(p.x), static_cast<int>(p.y) + 1, colour.withAlpha(alpha / 2));
        }
      }
    } else {
      // The last glints, nearly gone.
      for (const Vec2 p : {Vec2{3, 9}, Vec2{28, 6}, Vec2{5, 26}, Vec2{27, 24}}) {
        c.blend(static_cast<int>(p.x), static_cast<int>(p.y), pal::White.withAlpha(60));
      }
    }
    frames.push_back(std::move(c));
  }
  return frames;
}

std::vector<Canvas> doorDust() {
  std::vector<Canvas> frames;
  constexpr int kFrames = 4;
  for (int f = 0; f < kFrames; ++f) {
    Canvas c(32, 64);
    if (f < kFrames - 1) {
      // Seeding anew in each frame gives the same nine puffs every time, so t alone moves them and
      // the frames read as one motion.
      Random random(311);
      const double t = static_cast<double>(f) / (kFrames - 2);
      // Puffs rise from the doorway's floor and spread; the first frame still shows splinters.
      for (int k = 0; k < 9; ++k) {
        const double x = random.range(6, 26);
        const double y = random.range(14, 60);
        const double r = random.range(4, 7) * (1 + 0.5 * t);
        // A puff drifts away from column 16 in proportion to its distance: one at x = 26 ends at
        // 29. Meanwhile its radius grows by half and its alpha drops from 200 to 60.
        smoke(c, {x + (x - 16) * 0.3 * t, y + 6 * t}, r, static_cast<std::uint8_t>(200 * (1 - 0.7 * t)));
      }
      if (f == 0) {
        // The splinters draw their random numbers after the puffs have taken theirs. Drawn
        // earlier, they would shift the puffs of frame 0 against those of the later frames.
        for (int k = 0; k < 6; ++k) {
          const int x = random.between(5, 26);
          const int y = random.between(16, 58);
          c.fillRect(x, y, 2, 4, pal::Wood[1]);
          c.set(x, y, pal::Wood[3]);
        }
      }
    } else {
      // The dust settling on the floor, nearly gone.
      for (const double x : {8.0, 16.0, 24.0}) smoke(c, {x, 60}, 4, 40);
    }
    frames.push_back(std::move(c));
  }
  return frames;
}

Canvas mapScroll() {
  Canvas c(32, 32);
  Canvas s(32, 32);
  // The sheet, partly unrolled, lying slightly slanted, with a roll at each end.
  const Vec2 sheet[] = {{7, 9}, {25, 7}, {26, 23}, {8, 25}};
  s.fillPolygon(sheet, pal::Parchment[3]);
  s.paint([&](Vec2 p) -> std::optional<Rgba> {
    if (!insidePolygon(sheet, p)) return std::nullopt;
    // Faint lines of the map drawn on it.
    const int x = static_cast<int>(p.x);
    // Adding a tenth of the column offset makes the lines climb to the right along with the
    // sheet's top edge: at x = 17 a line sits one pixel higher than at x = 7.
    const int y = static_cast<int>(p.y - (p.x - 7) * -0.1);
    if ((y == 13 || y == 18) && x > 10 && x < 23) return pal::Parchment[1];
    if (x == 16 && y > 11 && y < 21) return pal::Parchment[1];
    return std::nullopt;
  });
  s.fillCapsule({6, 9}, {8, 25}, 2.6, pal::Parchment[2]);
  s.fillCapsule({25, 7}, {26, 23}, 2.6, pal::Parchment[2]);
  s.shadeRim();
  // The red cross of the treasure and the ribbon round the right roll.
  s.line({18, 19}, {21, 22}, pal::KeyRed[1]);
  s.line({21, 19}, {18, 22}, pal::KeyRed[1]);
  // The ribbon and the cross come after shadeRim, so they keep their flat red, but before the
  // outline, which then encloses them too.
  s.fillRect(23, 14, 5, 3, pal::KeyRed[1]);
  s.set(23, 14, pal::KeyRed[2]);
  s.outline(pal::Ink);
  c.draw(s);
  return c;
}

std::vector<Canvas> brotherIdle(const std::vector<PrinceAnimation>& prince) {
  std::vector<Canvas> frames;
  for (const PrinceAnimation& animation : prince) {
    if (animation.name != "idle_left") continue;
    // Each frame is copied, so the prince's own frames stay as they are. Without an animation
    // named "idle_left" the result is empty.
    for (Canvas frame : animation.frames) {
      frame.recolour([](Rgba p) {
        // Shades are matched exactly and swapped index by index, so KeyGreen and KeyPurple need at
        // least as many shades as Tunic and Cape.
        for (std::size_t i = 0; i < pal::Tunic.size(); ++i) {
          if (p == pal::Tunic[i]) return pal::KeyGreen[i];
        }
        for (std::size_t i = 0; i < pal::Cape.size(); ++i) {
          if (p == pal::Cape[i]) return pal::KeyPurple[i];
        }
        return p;
      });
      frames.push_back(std::move(frame));
    }
  }
  return frames;
}

namespace {

/// A parchment strip with a dark border, filling the canvas.
Canvas banner(int width, int height) {
  Canvas c(width, height);
  c.fill(pal::Parchment[3]);
  c.fillRect(0, 0, width, 2, pal::Parchment[0]);
  c.fillRect(0, height - 2, width, 2, pal::Parchment[0]);
  c.fillRect(0, 0, 2, height, pal::Parchment[0]);
  c.fillRect(width - 2, 0, 2, height, pal::Parchment[0]);
  c.fillRect(2, 2, width - 4, 1, pal::Parchment[4]);
  c.fillRect(2, height - 3, width - 4, 1, pal::Parchment[2]);
  return c;
}

}  // namespace

Canvas congratulations() {
  Canvas c = banner(384, 128);
  // Studs stand at x = 12, 72 and so on to 372, which leaves 12 pixels at either end.
  for (int x = 12; x < 384; x += 60) {
    Canvas stud(384, 128);
    stud.fillEllipse({x + 0.5, 8.5}, 3, 3, pal::Gold[2]);
    stud.fillEllipse({x + 0.5, 119.5}, 3, 3, pal::Gold[2]);
    stud.shadeRim();
    stud.outline(pal::Ink);
    c.draw(stud);
  }
  centredPixelText(c, "CONGRATULATIONS!", 24, 3, pal::Cape[1]);
  centredPixelText(c, "YOU HAVE FOUND", 64, 3, pal::Ink);
  centredPixelText(c, "YOUR BROTHER", 90, 3, pal::Ink);
  return c;
}

Canvas doorMessage(bool canBuy) {
  Canvas c = banner(296, 38);
  centredPixelText(c, "THIS DOOR NEEDS ITS KEY", 5, 2, pal::Ink);
  if (canBuy) {
    centredPixelText(c, "BUY ONE IN THE SHOP", 21, 2, pal::KeyGreen[0]);
  } else {
    // The longest line here: 24 letters at scale 2 take (24 * 6 - 1) * 2 = 286 of the 296 pixels,
    // so longer wording would run into the border.
    centredPixelText(c, "TOO FEW COINS TO BUY ONE", 21, 2, pal::Cape[0]);
  }
  return c;
}

Canvas keySymbol(const KeyColour& colour) {
  Canvas c(32, 32);
  Canvas s(32, 32);
  // The ramp is dereferenced unchecked, so the colour must carry one.
  const Ramp<4>& ramp = *colour.ramp;
  s.paint([&](Vec2 p) -> std::optional<Rgba> {
    // Scaling the offset by 0.62 before the test enlarges the bow about 1.6 times.
    if (inBow(colour.bow, (p - Vec2{16, 16}) * 0.62)) return ramp[2];
    return std::nullopt;
  });
  s.shadeRim();
  s.outline(pal::Ink);
  // This second outline runs round the ink one, giving a dark edge inside a pale one; swapping the
  // two calls would swap the rings.
  s.outline(pal::White.withAlpha(200));
  c.draw(s);
  return c;
}

}  // namespace gen::art
