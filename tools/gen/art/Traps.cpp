#include "Traps.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <numbers>

#include "Effects.h"
#include "Random.h"

namespace gen::art {
namespace {

constexpr int S = 32;
constexpr double kPi = std::numbers::pi;

std::vector<int> inOrder(std::size_t n) {
  std::vector<int> order;
  for (std::size_t i = 0; i < n; ++i) order.push_back(static_cast<int>(i));
  return order;
}

/// A saw blade turned by `turn` degrees: a steel disc with twelve hooked teeth, a hub and bolts.
Canvas sawBlade(double turn) {
  Canvas blade(S, S);
  const Vec2 centre{16, 16};
  constexpr int kTeeth = 12;
  blade.paint([&](Vec2 p) -> std::optional<Rgba> {
    const Vec2 d = p - centre;
    const double r = std::hypot(d.x, d.y);
    double angle = std::atan2(d.y, d.x) * 180 / kPi - turn;
    angle = std::fmod(angle + 720, 360.0);
    // Each tooth rises steeply on its front and slopes off behind, so the blade looks hooked.
    const double within = std::fmod(angle, 360.0 / kTeeth) / (360.0 / kTeeth);
    const double edge = 12.2 + 3.6 * (1 - within);
    if (r > edge) return std::nullopt;
    if (r > 11.4) return within < 0.35 ? pal::Metal[4] : pal::Metal[3];
    // A brushed disc, lighter to the upper left.
    const double light = (-d.x - d.y) / 24.0;
    if (light > 0.35) return pal::Metal[3];
    if (light > -0.35) return pal::Metal[2];
    return pal::Metal[1];
  });
  blade.shadeRim();
  // A groove near the rim that turns with the blade, so the spin reads even on a still frame.
  for (int k = 0; k < 3; ++k) {
    const double a = (turn + k * 120) * kPi / 180;
    const Vec2 from = centre + Vec2{std::cos(a), std::sin(a)} * 5.5;
    const Vec2 to = centre + Vec2{std::cos(a + 0.6), std::sin(a + 0.6)} * 9.5;
    blade.line(from, to, pal::Metal[1]);
  }
  blade.fillEllipse(centre, 3.6, 3.6, pal::Wood[1]);
  blade.fillEllipse(centre, 2.2, 2.2, pal::Metal[4]);
  blade.set(16, 16, pal::Metal[0]);
  blade.outline(pal::Ink);
  return blade;
}

/// One flame picture: a tongue on a round glowing base; `seed` varies its flicker.
Canvas flamePicture(double sway, double height, std::uint64_t seed) {
  Canvas c(S, S);
  gen::art::flame(c, {16, 27}, 17, height, sway);
  Random random(seed);
  for (int k = 0; k < 4; ++k) {
    const int x = random.between(8, 23);
    const int y = random.between(3, 12);
    c.set(x, y, pal::Fire[random.between(2, 4)]);
  }
  c.outline(pal::Fire[0]);
  glow(c, pal::Fire[2], 3, 90, S - 1);
  return c;
}

/// An emitter post of the barrier: a metal pillar with a coil, standing on the pit floor.
void emitterPost(Canvas& c, int x, bool lit) {
  Canvas post(c.width(), c.height());
  post.fillRect(x, 6, 6, 26, pal::Metal[2]);
  post.fillRect(x - 1, 28, 8, 4, pal::Metal[1]);
  for (int y = 10; y < 26; y += 3) post.fillRect(x, y, 6, 1, pal::Gold[1]);
  post.shadeRim();
  post.outline(pal::Ink);
  c.draw(post);
  const Rgba bulb = lit ? pal::Spark[2] : pal::Spark[0];
  c.fillEllipse({x + 3.0, 5}, 3, 3, bulb);
  c.set(x + 2, 4, lit ? pal::White : pal::Spark[1]);
  if (lit) glow(c, pal::Spark[1], 2, 110, 12);
}

Canvas barrierFrame(int arcs, bool lit, std::uint64_t seed) {
  Canvas c(2 * S, S);
  // The pit's back wall behind the arcs, so the barrier reads as a hole in the floor.
  c.fillRect(0, 0, 2 * S, S, pal::Brick[0]);
  for (int y = 6; y < S; y += 8) c.fillRect(0, y, 2 * S, 1, pal::Brick[1]);
  emitterPost(c, 2, lit);
  emitterPost(c, 2 * S - 8, lit);
  Random random(seed);
  for (int k = 0; k < arcs; ++k) {
    const double y1 = random.range(6, 26);
    const double y2 = random.range(6, 26);
    bolt(c, {8, y1}, {2 * S - 9, y2}, random);
  }
  return c;
}

/// The plant: a stem from its foot, two leaves, and a head whose jaws open by `open` (0 shut).
Canvas plantFrame(double height, double open, bool teeth) {
  Canvas c(S, S);
  const Vec2 foot{16, 31};
  const Vec2 head{16, 31 - height};
  Canvas stem(S, S);
  stem.fillCapsule(foot, head, 1.6, pal::Moss[1]);
  stem.fillEllipse({10, 28}, 5, 2.2, pal::Moss[2]);
  stem.fillEllipse({22, 28}, 5, 2.2, pal::Moss[2]);
  stem.shadeRim();
  stem.outline(pal::Ink);
  c.draw(stem);
  if (height < 8) return c;
  Canvas jaws(S, S);
  const double r = 7.5;
  // Upper and lower jaw: two half discs turned apart by `open`.
  jaws.paint([&](Vec2 p) -> std::optional<Rgba> {
    const Vec2 d = p - head;
    const double dist = std::hypot(d.x, d.y);
    if (dist > r) return std::nullopt;
    const double angle = std::atan2(d.y, d.x);  // 0 to the right, positive downwards
    const double gap = open * 0.7;
    if (std::abs(angle) < gap) return std::nullopt;
    if (angle < 0) return dist > r - 2 ? pal::KeyRed[1] : pal::KeyRed[2];
    return dist > r - 2 ? pal::KeyRed[0] : pal::KeyRed[1];
  });
  jaws.shadeRim();
  // Pale spots on the upper jaw.
  jaws.set(static_cast<int>(head.x - 3), static_cast<int>(head.y - 4), pal::KeyRed[3]);
  jaws.set(static_cast<int>(head.x + 1), static_cast<int>(head.y - 5), pal::KeyRed[3]);
  jaws.outline(pal::Ink);
  c.draw(jaws);
  if (teeth && open > 0.2) {
    for (int k = -1; k <= 1; ++k) {
      const double a = open * 0.7;
      const Vec2 up = head + Vec2{std::cos(-a) * (4 + k * 1.5), std::sin(-a) * (4 + k * 1.5)};
      const Vec2 down = head + Vec2{std::cos(a) * (4 + k * 1.5), std::sin(a) * (4 + k * 1.5)};
      c.set(static_cast<int>(up.x), static_cast<int>(up.y) + 1, pal::White);
      c.set(static_cast<int>(down.x), static_cast<int>(down.y) - 1, pal::White);
    }
  }
  return c;
}

/// The treadmill: a frame on legs, two rollers, and the belt with its treads shifted by `shift`.
Canvas treadmillFrame(int shift) {
  constexpr int W = 3 * S;
  Canvas c(W, S);
  Canvas body(W, S);
  body.fillRect(2, 12, W - 4, 14, pal::Metal[1]);
  body.fillRect(6, 26, 4, 6, pal::Metal[1]);
  body.fillRect(W - 10, 26, 4, 6, pal::Metal[1]);
  body.fillRect(W / 2 - 2, 26, 4, 6, pal::Metal[1]);
  body.shadeRim();
  body.outline(pal::Ink);
  c.draw(body);
  // The belt: dark rubber round the rollers, its top flush with the tile's top edge.
  Canvas belt(W, S);
  belt.fillCapsule({7, 7}, {W - 8.0, 7}, 6.5, pal::Ash[0]);
  belt.outline(pal::Ink);
  c.draw(belt);
  for (const double x : {7.0, W - 8.0}) {
    c.fillEllipse({x, 7}, 4, 4, pal::Metal[3]);
    c.set(static_cast<int>(x), 7, pal::Metal[0]);
  }
  for (int x = 10 + shift; x < W - 10; x += 6) {
    c.fillRect(x, 1, 2, 1, pal::Ash[2]);
    c.fillRect(W - 1 - x, 13, 2, 1, pal::Ash[1]);
  }
  // Warning stripes on the frame.
  for (int x = 14; x < W - 14; x += 8) {
    c.fillRect(x, 17, 4, 4, pal::Gold[2]);
    c.fillRect(x + 4, 17, 4, 4, pal::Ink);
  }
  return c;
}

}  // namespace

TrapAnimation saw() {
  TrapAnimation a{"saw", {}, {}, 16};
  // Twelve teeth repeat every 30 degrees: three frames of 10 degrees turn it smoothly.
  for (int k = 0; k < 3; ++k) a.frames.push_back(sawBlade(k * 10.0));
  a.order = inOrder(a.frames.size());
  return a;
}

TrapAnimation flame() {
  TrapAnimation a{"flame", {}, {}, 10};
  a.frames.push_back(flamePicture(-2, 22, 301));
  a.frames.push_back(flamePicture(1.5, 24, 302));
  a.frames.push_back(flamePicture(3, 21, 303));
  a.frames.push_back(flamePicture(-0.5, 25, 304));
  a.order = inOrder(a.frames.size());
  return a;
}

TrapAnimation electricBarrier() {
  TrapAnimation a{"electric_barrier", {}, {}, 12};
  a.frames.push_back(barrierFrame(0, false, 401));
  a.frames.push_back(barrierFrame(0, true, 402));
  a.frames.push_back(barrierFrame(3, true, 403));
  a.frames.push_back(barrierFrame(2, true, 404));
  a.frames.push_back(barrierFrame(3, true, 405));
  // Five frames: the first two (the first 40% of the loop) are the dark ones.
  a.order = inOrder(a.frames.size());
  return a;
}

TrapAnimation plant() {
  TrapAnimation a{"plant", {}, {}, 4};
  a.frames.push_back(plantFrame(4, 0, false));     // the bud
  a.frames.push_back(plantFrame(12, 0, false));    // growing, jaws shut
  a.frames.push_back(plantFrame(17, 0.9, true));   // open
  a.frames.push_back(plantFrame(18, 0.05, false)); // the bite
  // Twenty steps of 0.25 s: the bud for the first four (the first fifth of the loop, a second),
  // then it grows, opens and bites three times, and sinks back.
  a.order = {0, 0, 0, 0, 1, 2, 2, 3, 2, 2, 3, 2, 2, 3, 3, 2, 2, 1, 1, 1};
  return a;
}

TrapAnimation treadmill() {
  // A pixel a frame at 48 frames a second: the belt's top runs 1.5 units a second to the right,
  // as fast as the prefab's conveyor carries a rock.
  TrapAnimation a{"treadmill", {}, {}, 48};
  for (int k = 0; k < 6; ++k) a.frames.push_back(treadmillFrame(k));
  a.order = inOrder(a.frames.size());
  return a;
}

std::string trapControllerJson(const TrapAnimation& animation) {
  nlohmann::ordered_json frames = nlohmann::ordered_json::array();
  for (const int i : animation.order) frames.push_back("sprites/traps/" + animation.name + "_" + std::to_string(i));
  const nlohmann::ordered_json state{
      {"name", "Run"}, {"frames", frames}, {"fps", animation.fps}, {"loop", true}};
  return "{\n  \"start\": \"Run\",\n  \"flags\": [],\n  \"states\": [\n    " + state.dump() + "\n  ]\n}\n";
}

}  // namespace gen::art
