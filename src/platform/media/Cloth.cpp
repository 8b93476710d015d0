#include "platform/media/Cloth.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/Engine.h"

namespace orv {

namespace {
constexpr float kCompressionStiffness = 0.1f;

Vec3 scaled(Vec3 v, float s) { return {v.x * s, v.y * s, v.z * s}; }
float length(Vec3 v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }
}  // namespace

Cloth::Cloth(ClothDef def) : def_(std::move(def)), random_(def_.seed ? def_.seed : 1) {
  def_.columns = std::max(2, def_.columns);
  def_.rows = std::max(2, def_.rows);
  def_.iterations = std::max(1, def_.iterations);
  def_.damping = std::clamp(def_.damping, 0.0f, 1.0f);
  const std::size_t n = static_cast<std::size_t>(def_.columns * def_.rows);
  position_.resize(n);
  pinned_.resize(n);
  for (int r = 0; r < def_.rows; ++r)
    for (int c = 0; c < def_.columns; ++c) {
      position_[index(c, r)] = restPosition(c, r);
      pinned_[index(c, r)] = (def_.pinned == ClothEdge::Left && c == 0) ||
                             (def_.pinned == ClothEdge::Right && c == def_.columns - 1) ||
                             (def_.pinned == ClothEdge::Top && r == 0) ||
                             (def_.pinned == ClothEdge::Bottom && r == def_.rows - 1);
    }
  previous_ = position_;
  // Stretch links along the grid, shear links across each cell and bend links over two cells keep
  // the cloth from folding up or stretching into a rope.
  for (int r = 0; r < def_.rows; ++r)
    for (int c = 0; c < def_.columns; ++c) {
      link(c, r, c + 1, r);
      link(c, r, c, r + 1);
      link(c, r, c + 1, r + 1);
      link(c + 1, r, c, r + 1);
      link(c, r, c + 2, r);
      link(c, r, c, r + 2);
    }
}

void Cloth::link(int c0, int r0, int c1, int r1) {
  if (c1 < 0 || r1 < 0 || c1 >= def_.columns || r1 >= def_.rows || c0 >= def_.columns || r0 >= def_.rows) return;
  const std::size_t a = index(c0, r0), b = index(c1, r1);
  links_.push_back({a, b, length(position_[b] - position_[a])});
}

Vec3 Cloth::restPosition(int column, int row) const {
  const float u = static_cast<float>(column) / static_cast<float>(def_.columns - 1);
  const float v = static_cast<float>(row) / static_cast<float>(def_.rows - 1);
  return {(u - 0.5f) * def_.size.x, (0.5f - v) * def_.size.y, 0.0f};
}

bool Cloth::isPinned(int column, int row) const { return pinned_[index(column, row)]; }

Vec2 Cloth::textureCoordinate(int column, int row) const {
  return {static_cast<float>(column) / static_cast<float>(def_.columns - 1),
          static_cast<float>(row) / static_cast<float>(def_.rows - 1)};
}

float Cloth::nextRandom() {
  // A fixed little generator (not the standard library's distributions, whose results differ
  // between libraries) keeps runs repeatable everywhere.
  random_ = random_ * 1664525u + 1013904223u;
  return static_cast<float>(random_ >> 8) / static_cast<float>(1u << 23) - 1.0f;
}

void Cloth::simulate(float dt) {
  if (dt <= 0.0f) return;
  const Vec3 common = def_.gravity + def_.externalAcceleration;
  const Vec3 randomness = def_.randomAcceleration;
  const float keep = 1.0f - def_.damping;
  const float dt2 = dt * dt;
  for (std::size_t i = 0; i < position_.size(); ++i) {
    const Vec3 jitter{nextRandom() * randomness.x, nextRandom() * randomness.y, nextRandom() * randomness.z};
    if (pinned_[i]) continue;
    const Vec3 p = position_[i];
    position_[i] = p + scaled(p - previous_[i], keep) + scaled(common + jitter, dt2);
    previous_[i] = p;
  }
  for (int pass = 0; pass < def_.iterations; ++pass)
    for (const Link& l : links_) {
      const Vec3 d = position_[l.b] - position_[l.a];
      const float len = length(d);
      if (len <= 1e-6f) continue;
      const float wa = pinned_[l.a] ? 0.0f : 1.0f, wb = pinned_[l.b] ? 0.0f : 1.0f;
      if (wa + wb == 0.0f) continue;
      // Cloth does not stretch but folds easily: a link pushes back only weakly when squeezed,
      // so the flag droops from its pole when the wind drops instead of standing out like a plate.
      const float stiffness = len > l.rest ? 1.0f : kCompressionStiffness;
      const Vec3 push = scaled(d, stiffness * (len - l.rest) / len / (wa + wb));
      position_[l.a] = position_[l.a] + scaled(push, wa);
      position_[l.b] = position_[l.b] - scaled(push, wb);
    }
  // An absurd push (a huge acceleration from a scene) must not leave the flag as garbage on screen.
  const bool finite = std::all_of(position_.begin(), position_.end(), [](const Vec3& p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
  });
  if (!finite) reset();
}

void Cloth::reset() {
  for (int r = 0; r < def_.rows; ++r)
    for (int c = 0; c < def_.columns; ++c) position_[index(c, r)] = restPosition(c, r);
  previous_ = position_;
}

void Cloth::FixedUpdate() { simulate(Engine::fixedDeltaTime()); }

}  // namespace orv
