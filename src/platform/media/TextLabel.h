#pragma once
// A line of text: on the screen (the heads-up display, menus) or in the world (scene texts).

#include <string>

#include "platform/scene/GameObject.h"
#include "platform/media/SpriteRenderer.h"

namespace orv {

/// Where a screen label's position is measured from.
enum class Anchor { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

/// What a prefab or a test sets up on a text label.
struct TextDef {
  std::string text;
  bool screenSpace = true;  ///< screen labels: position in pixels of a 1920x1080 layout from the anchor
  Anchor anchor = Anchor::Center;
  float fontSize = 32.0f;   ///< pixels of the 1920x1080 layout; world labels: world units * 32
  Color color;
  bool visible = true;
  bool bold = false;
  int order = 100;
};

class TextLabel : public Component {
 public:
  explicit TextLabel(TextDef def = {}) : def_(std::move(def)) {}

  const std::string& text() const { return def_.text; }
  /// Changing the text makes the renderer draw it anew; the same text again costs nothing.
  void setText(std::string text) {
    if (text != def_.text) {
      def_.text = std::move(text);
      ++version_;
    }
  }
  bool enabled() const { return def_.visible; }
  void setEnabled(bool visible) { def_.visible = visible; }
  const TextDef& def() const { return def_; }
  void setColor(Color c) {
    def_.color = c;
    ++version_;
  }
  /// Grows whenever what is drawn changes (renderers cache by it).
  unsigned version() const { return version_; }

 private:
  TextDef def_;
  unsigned version_ = 0;
};

}  // namespace orv
