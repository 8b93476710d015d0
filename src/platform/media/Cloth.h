#pragma once
// A small cloth (the intro's flag): a grid of particles moved by Verlet integration, one edge
// pinned, pushed by gravity, an external acceleration and a random one, and held together by
// distance constraints. The renderer draws it as a mesh textured with its sprite.
//
// The particles live in the object's own frame (x right, y up, z away from the default camera), so
// moving the object carries the whole cloth; the rest shape is a flat rectangle of `size` centred
// on the object.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/media/SpriteRenderer.h"

namespace orv {

/// The edge of the cloth that is fastened (to the flag's pole).
enum class ClothEdge { Left, Right, Top, Bottom };

/// What a prefab or a test sets up on a cloth.
struct ClothDef {
  std::string sprite;         ///< resource path of the texture, e.g. "sprites/flag"
  Vec2 size{3.0f, 2.0f};      ///< world units at rest
  int columns = 12;           ///< particles along x (at least 2)
  int rows = 8;               ///< particles along y (at least 2)
  ClothEdge pinned = ClothEdge::Left;
  Vec3 gravity{0.0f, -9.81f, 0.0f};
  Vec3 externalAcceleration;  ///< the same on every particle, every step
  Vec3 randomAcceleration;    ///< each particle gets up to this much either way, per axis, per step
  float damping = 0.02f;      ///< fraction of a particle's speed lost per step
  int iterations = 8;         ///< constraint passes per step
  int order = 0;              ///< drawing order, as sprites have
  Color color;
  std::uint32_t seed = 1;     ///< the random acceleration is repeatable from this
};

class Cloth : public Behaviour {
 public:
  explicit Cloth(ClothDef def = {});

  const ClothDef& def() const { return def_; }
  Vec3 externalAcceleration() const { return def_.externalAcceleration; }
  void setExternalAcceleration(Vec3 a) { def_.externalAcceleration = a; }
  Vec3 randomAcceleration() const { return def_.randomAcceleration; }
  void setRandomAcceleration(Vec3 a) { def_.randomAcceleration = a; }
  bool visible() const { return visible_; }
  void setVisible(bool visible) { visible_ = visible; }

  int columns() const { return def_.columns; }
  int rows() const { return def_.rows; }
  /// Particle positions in the object's frame, row by row from the top.
  const std::vector<Vec3>& particles() const { return position_; }
  const Vec3& particle(int column, int row) const { return position_[index(column, row)]; }
  /// True for the particles of the pinned edge.
  bool isPinned(int column, int row) const;
  /// Texture coordinates (0..1, v from the top) of a particle.
  Vec2 textureCoordinate(int column, int row) const;

  /// Advances the cloth by one step of `dt` seconds; a cloth pushed out of all bounds comes back to
  /// rest instead.
  void simulate(float dt);
  /// Puts every particle back at rest.
  void reset();
  /** Called every physics step: the cloth moves in step with the world. */
  void FixedUpdate() override;

 private:
  struct Link {
    std::size_t a, b;
    float rest;
  };
  std::size_t index(int column, int row) const { return static_cast<std::size_t>(row * def_.columns + column); }
  Vec3 restPosition(int column, int row) const;
  float nextRandom();  // in [-1, 1]
  void link(int c0, int r0, int c1, int r1);

  ClothDef def_;
  std::vector<Vec3> position_;
  std::vector<Vec3> previous_;
  std::vector<bool> pinned_;
  std::vector<Link> links_;
  std::uint32_t random_;
  bool visible_ = true;
};

}  // namespace orv
