#include "Knight.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <nlohmann/json.hpp>
#include <numbers>

#include "Effects.h"
#include "PixelFont.h"

namespace gen::art {
namespace {

// He is drawn standing in a narrow picture, which is then widened to the frame.
constexpr int kFigureWidth = 40;
constexpr double kCentreX = 20.0;
constexpr double kHipY = 43.0;
constexpr double kThigh = 9.0;
constexpr double kShin = 8.5;
constexpr double kSole = 2.5;  // ankle to sole

/// The colours of one knight: his tabard and plume.
struct Livery {
  const Ramp<4>* cloth;
};

Vec2 direction(double degrees) {
  const double r = degrees * std::numbers::pi / 180.0;
  return {std::sin(r), std::cos(r)};
}

Canvas blank() { return Canvas(kFigureWidth, kKnightHeight); }

/// The standing figure in the middle of a whole frame.
Canvas widened(const Canvas& figure) {
  Canvas out(kKnightWidth, kKnightHeight);
  out.draw(figure, (kKnightWidth - kFigureWidth) / 2, 0);
  return out;
}

/// Draws a shape with rim shading and an ink outline onto `target`; `darken` sets it one shade
/// deeper (the far leg and arm).
void layer(Canvas& target, const std::function<void(Canvas&)>& shape, bool darken = false) {
  Canvas part = blank();
  shape(part);
  part.shadeRim();
  if (darken) part.recolour([](Rgba c) { return pal::shifted(c, -1); });
  part.outline(pal::Ink);
  target.draw(part);
}

/// Leg angles in degrees: thigh from straight down, positive forwards; `bend` folds the knee.
struct Leg {
  double thigh = 0;
  double bend = 0;
};

struct Pose {
  Leg front, back;
  double armSwing = 0;  // the free arm, positive forwards
  double bob = 0;       // the body lowered by this many pixels
};

void drawLeg(Canvas& target, const Leg& leg, double side, double bob, bool far) {
  layer(
      target,
      [&](Canvas& c) {
        const Vec2 hip{kCentreX + side, kHipY + bob};
        const Vec2 knee = hip + direction(leg.thigh) * kThigh;
        const double shin = leg.thigh - leg.bend;
        const Vec2 ankle = knee + direction(shin) * kShin;
        c.fillCapsule(hip, knee, 2.8, pal::Metal[2]);
        c.fillCapsule(knee, ankle, 2.5, pal::Metal[2]);
        c.fillEllipse(knee, 2.4, 2.2, pal::Metal[3]);
        const Vec2 boot[] = {ankle + Vec2{-2.6, -1.5}, ankle + Vec2{2.6, -1.5}, ankle + Vec2{5.2, kSole - 0.6},
                             ankle + Vec2{5.2, kSole}, ankle + Vec2{-2.8, kSole}};
        c.fillPolygon(boot, pal::Metal[1]);
      },
      far);
}

void drawBody(Canvas& target, const Livery& livery, double bob) {
  // Breastplate, tabard and belt.
  layer(target, [&](Canvas& c) {
    const Vec2 plate[] = {{13.5, 23 + bob}, {26.5, 23 + bob}, {27.5, 31 + bob}, {26, 44 + bob}, {14, 44 + bob}, {12.5, 31 + bob}};
    c.fillPolygon(plate, pal::Metal[3]);
    const Vec2 tabard[] = {{15, 30 + bob}, {25, 30 + bob}, {26.5, 47 + bob}, {13.5, 47 + bob}};
    c.fillPolygon(tabard, (*livery.cloth)[1]);
    c.fillRect(13, static_cast<int>(38 + bob), 14, 2, pal::Leather[1]);
    c.fillRect(19, static_cast<int>(38 + bob), 3, 2, pal::Gold[2]);
  });
  // The cross on the tabard.
  target.fillRect(19, static_cast<int>(31 + bob), 2, 6, (*livery.cloth)[3]);
  target.fillRect(17, static_cast<int>(33 + bob), 6, 2, (*livery.cloth)[3]);
}

void drawHelmet(Canvas& target, const Livery& livery, Vec2 centre, double tilt) {
  const Xform head{centre, tilt};
  layer(target, [&](Canvas& c) {
    c.paint([&](Vec2 p) -> std::optional<Rgba> {
      const Vec2 h = head.toLocal(p);
      // A plume sweeping back from the crest.
      const double px = h.x + 2 + (h.y + 9) * 0.6;
      if (h.y > -13 && h.y < -5 && std::abs(px) < 2.2 - (h.y + 13) * 0.05) return (*livery.cloth)[2];
      if ((h.x * h.x) / 42.0 + (h.y * h.y) / 52.0 <= 1.0) return pal::Metal[3];
      return std::nullopt;
    });
  });
  // The visor's slit and breathing holes, facing forwards.
  target.paint([&](Vec2 p) -> std::optional<Rgba> {
    const Vec2 h = head.toLocal(p);
    if (h.x > 1 && h.x < 6.2 && h.y > -1.5 && h.y < 0.3) return pal::Ink;
    if ((std::abs(h.x - 3.5) < 0.6 || std::abs(h.x - 5.2) < 0.6) && h.y > 2.5 && h.y < 3.5) return pal::Metal[0];
    return std::nullopt;
  });
}

/// The spear in the near hand, upright beside him.
void drawSpear(Canvas& target, double bob, double lean) {
  layer(target, [&](Canvas& c) {
    const Vec2 foot{30 + lean, 62};
    const Vec2 top{30 - lean, 6 + bob};
    c.fillCapsule(foot, top, 0.8, pal::Wood[2]);
    const Vec2 tip[] = {top + Vec2{0, -6}, top + Vec2{2, -1}, top + Vec2{0, 1}, top + Vec2{-2, -1}};
    c.fillPolygon(tip, pal::Metal[4]);
  });
}

void drawArm(Canvas& target, double swing, double bob, bool far, Vec2 hand) {
  layer(
      target,
      [&](Canvas& c) {
        const Vec2 shoulder{far ? 15.0 : 23.0, 25 + bob};
        const Vec2 elbow = far ? shoulder + direction(swing) * 7 : shoulder + (hand - shoulder) * 0.5 + Vec2{-1, 1};
        const Vec2 end = far ? elbow + direction(swing + 25) * 6 : hand;
        c.fillCapsule(shoulder, elbow, 2.4, pal::Metal[2]);
        c.fillCapsule(elbow, end, 2.1, pal::Metal[2]);
        c.fillEllipse(shoulder, 3.2, 2.8, pal::Metal[3]);
        c.fillEllipse(end, 2.1, 2.1, pal::Metal[1]);
      },
      far);
}

/// The knight walking right in the given pose.
Canvas figure(const Pose& pose, const Livery& livery) {
  Canvas out = blank();
  drawArm(out, pose.armSwing, pose.bob, true, {});
  drawLeg(out, pose.back, -1.5, pose.bob, true);
  drawLeg(out, pose.front, 1.5, pose.bob, false);
  drawBody(out, livery, pose.bob);
  drawHelmet(out, livery, {20.5, 16 + pose.bob}, 0);
  drawSpear(out, pose.bob, 0);
  drawArm(out, 0, pose.bob, false, {29.5, 34 + pose.bob});
  return out;
}

/// The knight facing the player, halfway through turning round.
Canvas frontView(const Livery& livery) {
  Canvas out = blank();
  for (const double side : {-3.5, 3.5}) {
    layer(out, [&](Canvas& c) {
      const Vec2 hip{kCentreX + side, kHipY};
      const Vec2 ankle = hip + Vec2{side * 0.1, kThigh + kShin};
      c.fillCapsule(hip, ankle, 2.8, pal::Metal[2]);
      c.fillEllipse(ankle + Vec2{0, kSole - 0.5}, 3.4, 1.8, pal::Metal[1]);
    });
  }
  drawBody(out, livery, 0);
  for (const double side : {-1.0, 1.0}) {
    layer(out, [&](Canvas& c) {
      const Vec2 shoulder{kCentreX + side * 7.5, 25};
      c.fillCapsule(shoulder, shoulder + Vec2{side * 1.5, 12}, 2.3, pal::Metal[2]);
      c.fillEllipse(shoulder, 3.2, 2.8, pal::Metal[3]);
    });
  }
  layer(out, [&](Canvas& c) {
    c.paint([&](Vec2 p) -> std::optional<Rgba> {
      const Vec2 h{p.x - kCentreX, p.y - 16};
      if (h.y > -13 && h.y < -5 && std::abs(h.x) < 1.8) return (*livery.cloth)[2];
      if ((h.x * h.x) / 40.0 + (h.y * h.y) / 52.0 <= 1.0) return pal::Metal[3];
      return std::nullopt;
    });
  });
  out.fillRect(15, 15, 10, 2, pal::Ink);
  drawSpear(out, 0, 0);
  return out;
}

/// The picture squeezed towards its middle column to `scale` of its width: the knight seen
/// half turned.
Canvas squeezed(const Canvas& source, double scale) {
  Canvas out(source.width(), source.height());
  const double middle = source.width() / 2.0;
  for (int y = 0; y < source.height(); ++y) {
    for (int x = 0; x < source.width(); ++x) {
      const double from = middle + (x + 0.5 - middle) / scale;
      const int sx = static_cast<int>(std::floor(from));
      if (source.inside(sx, y)) out.set(x, y, source.get(sx, y));
    }
  }
  return out;
}

/// The picture turned by `degrees` (positive: falling backwards, to the left) about the point
/// `pivot`, which comes to lie at `to`.
Canvas turned(const Canvas& source, double degrees, Vec2 pivot, Vec2 to) {
  Canvas out(source.width(), source.height());
  const Xform around{to, -degrees};
  for (int y = 0; y < out.height(); ++y) {
    for (int x = 0; x < out.width(); ++x) {
      const Vec2 from = pivot + around.toLocal(Vec2{x + 0.5, y + 0.5});
      const int sx = static_cast<int>(std::floor(from.x));
      const int sy = static_cast<int>(std::floor(from.y));
      if (source.inside(sx, sy) && source.opaque(sx, sy)) out.set(x, y, source.get(sx, sy));
    }
  }
  return out;
}

/// "+100" in gold with an ink outline, centred across the frame with its top at row `y`.
void scoreText(Canvas& target, int y) {
  Canvas label(target.width(), target.height());
  centredPixelText(label, "+100", y, 1, pal::Gold[2]);
  label.outline(pal::Ink, true);
  target.draw(label);
}

Pose walkPose(int i) {
  static constexpr Leg kFront[] = {{24, 4}, {12, 16}, {-2, 8}, {-20, 8}, {-10, 34}, {8, 44}};
  static constexpr Leg kBack[] = {{-20, 8}, {-10, 34}, {8, 44}, {24, 4}, {12, 16}, {-2, 8}};
  static constexpr double kArm[] = {-20, -10, 4, 20, 10, -4};
  Pose p;
  p.front = kFront[i];
  p.back = kBack[i];
  p.armSwing = kArm[i];
  p.bob = (i % 3 == 1) ? 1 : 0;
  return p;
}

/// The fall: struck, staggering back, falling, down on his back, still; his helmet rolls away.
Canvas deathFrame(int i, const Livery& livery) {
  static constexpr double kAngle[] = {-6, 18, 45, 72, 90, 90};
  Pose p;
  p.front = {i == 0 ? 10.0 : 30.0, i == 0 ? 0.0 : 30.0};
  p.back = {-10, 0};
  p.armSwing = i == 0 ? 60 : 120;
  const Canvas body = widened(figure(p, livery));
  // He tips over his heels, which slide forwards as he goes down, so that he ends up lying
  // across the middle of the frame.
  const Vec2 heels{kKnightWidth / 2.0 - 4, 62};
  Canvas frame = turned(body, kAngle[i], heels, heels + Vec2{27 * kAngle[i] / 90, 0});
  ground(frame, kKnightHeight - 1);
  if (i >= 4) {
    // The helmet has come off and lies on its side beside his head.
    Canvas helmet = blank();
    drawHelmet(helmet, livery, {12, 56}, i == 4 ? -60 : -95);
    ground(helmet, kKnightHeight - 1);
    frame.draw(helmet, i == 4 ? -8 : -10, 0);
  }
  return frame;
}

using FrameMaker = std::function<Canvas(int)>;

std::vector<Canvas> frames(int count, const FrameMaker& make) {
  std::vector<Canvas> out;
  for (int i = 0; i < count; ++i) out.push_back(make(i));
  return out;
}

std::vector<Canvas> mirrored(const std::vector<Canvas>& right) {
  std::vector<Canvas> out;
  for (const Canvas& frame : right) out.push_back(frame.flippedX());
  return out;
}

}  // namespace

std::vector<KnightAnimation> knightAnimations(bool red) {
  const Livery livery{red ? &pal::KeyRed : &pal::KeyGreen};
  const auto walk = frames(6, [&](int i) {
    Canvas c = widened(figure(walkPose(i), livery));
    ground(c, kKnightHeight - 1);
    return c;
  });
  Canvas front = widened(frontView(livery));
  ground(front, kKnightHeight - 1);
  // Turning to the left: from the right profile, through the front, into the left profile.
  const std::vector<Canvas> toLeft{squeezed(walk[0], 0.55), front, squeezed(walk[0].flippedX(), 0.55)};
  const auto death = frames(6, [&](int i) { return deathFrame(i, livery); });
  // The score rises over the fallen knight; it reads the same whichever way he fell.
  const auto score = [&](const Canvas& fallen) {
    return frames(4, [&](int i) {
      Canvas c = fallen;
      scoreText(c, 28 - 6 * i);
      return c;
    });
  };
  return {
      {"walk_right", walk},
      {"walk_left", mirrored(walk)},
      {"turn_to_left", toLeft},
      {"turn_to_right", mirrored(toLeft)},
      {"death", death},
      {"death_left", mirrored(death)},
      {"score", score(death.back())},
      {"score_left", score(death.back().flippedX())},
  };
}

std::string knightControllerJson(const std::string& folder, const std::vector<KnightAnimation>& animations) {
  using Json = nlohmann::ordered_json;
  const struct {
    const char* state;
    const char* animation;
    int fps;
    bool loop;
  } kStates[] = {{"Start", "walk_right", 1, true},      {"WalkRight", "walk_right", 10, true},
                 {"WalkLeft", "walk_left", 10, true},    {"TurnToLeft", "turn_to_left", 12, false},
                 {"TurnToRight", "turn_to_right", 12, false}, {"DeathRight", "death", 8, false},
                 {"DeathLeft", "death_left", 8, false},  {"ScoreRight", "score", 6, false},
                 {"ScoreLeft", "score_left", 6, false}};
  Json states = Json::array();
  for (const auto& s : kStates) {
    Json frameList = Json::array();
    for (const KnightAnimation& a : animations) {
      if (a.name != s.animation) continue;
      const std::size_t count = std::string(s.state) == "Start" ? 1 : a.frames.size();
      for (std::size_t i = 0; i < count; ++i) frameList.push_back(folder + "/" + a.name + "_" + std::to_string(i));
    }
    states.push_back({{"name", s.state}, {"frames", frameList}, {"fps", s.fps}, {"loop", s.loop}});
  }
  const auto to = [](const char* from, const char* target, Json when, bool afterEnd = false) {
    Json t{{"from", from}, {"to", target}, {"when", std::move(when)}};
    if (afterEnd) t["afterEnd"] = true;
    return t;
  };
  // A death wins over everything, facing the way he walked; then the score over the fallen knight.
  Json transitions = Json::array({
      to("Start", "DeathRight", {{"Death", true}}),
      to("WalkRight", "DeathRight", {{"Death", true}}),
      to("TurnToRight", "DeathRight", {{"Death", true}}),
      to("WalkLeft", "DeathLeft", {{"Death", true}}),
      to("TurnToLeft", "DeathLeft", {{"Death", true}}),
      to("DeathRight", "ScoreRight", {{"ShowScore", true}}),
      to("DeathLeft", "ScoreLeft", {{"ShowScore", true}}),
      to("Start", "WalkRight", {{"WalkRight", true}}),
      to("Start", "WalkLeft", {{"WalkLeft", true}}),
      to("WalkRight", "TurnToLeft", {{"WalkLeft", true}}),
      to("WalkLeft", "TurnToRight", {{"WalkRight", true}}),
      to("TurnToLeft", "TurnToRight", {{"WalkRight", true}}),
      to("TurnToRight", "TurnToLeft", {{"WalkLeft", true}}),
      to("TurnToLeft", "WalkLeft", {{"WalkLeft", true}}, true),
      to("TurnToRight", "WalkRight", {{"WalkRight", true}}, true),
  });
  const Json controller{{"flags", {"WalkRight", "WalkLeft", "Death", "ShowScore"}},
                        {"start", "Start"},
                        {"states", states},
                        {"transitions", transitions}};
  return controller.dump(2) + "\n";
}

}  // namespace gen::art
