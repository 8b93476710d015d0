#pragma once
// Draws one sprite at its object's position.

#include <cstdint>
#include <string>

#include "platform/scene/GameObject.h"

namespace orv {

struct Color {
  float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;
};

/// What a prefab or a test sets up on a sprite renderer.
struct SpriteDef {
  std::string sprite;  ///< resource path without extension, e.g. "sprites/rock"
  int order = 0;       ///< higher draws later, on top
  bool visible = true;
  bool flipX = false;
  bool flipY = false;
  Color color;
  Vec2 size;  ///< in world units; (0, 0) takes the image's own size at 32 pixels per unit
  Vec2 offset;  ///< where the picture's centre sits from the object's position, in its local units
};

class SpriteRenderer : public Component {
 public:
  explicit SpriteRenderer(SpriteDef def = {}) : def_(std::move(def)) {}

  const std::string& sprite() const { return def_.sprite; }
  void setSprite(const std::string& path) {
    def_.sprite = path;
    ++spriteChanges_;
  }
  /// How many times the sprite was set: an animator sets it again only when this moved.
  std::uint64_t spriteChanges() const { return spriteChanges_; }
  /// Shown or hidden ("the sprite is enabled").
  bool enabled() const { return def_.visible; }
  void setEnabled(bool visible) { def_.visible = visible; }
  int order() const { return def_.order; }
  void setOrder(int order) { def_.order = order; }
  bool flipX() const { return def_.flipX; }
  void setFlipX(bool flip) { def_.flipX = flip; }
  bool flipY() const { return def_.flipY; }
  void setFlipY(bool flip) { def_.flipY = flip; }
  Color color() const { return def_.color; }
  void setColor(Color c) { def_.color = c; }
  Vec2 size() const { return def_.size; }
  void setSize(Vec2 size) { def_.size = size; }
  Vec2 offset() const { return def_.offset; }
  /// Moves the picture's centre off the object's position (a stretching column keeps its foot).
  void setOffset(Vec2 offset) { def_.offset = offset; }

 private:
  SpriteDef def_;
  std::uint64_t spriteChanges_ = 0;
};

}  // namespace orv
