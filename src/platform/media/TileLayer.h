#pragma once
// A layer of tiles from a tileset image, drawn as a grid in the world (walls, floors, decoration).

#include <string>
#include <vector>

#include "platform/scene/GameObject.h"

namespace orv {

struct TileLayerDef {
  std::string tileset;      ///< resource path of the tileset image, e.g. "sprites/tiles"
  int tilePixels = 32;      ///< width and height of one tile in the image
  int tilesetColumns = 8;
  int width = 0;            ///< tiles per row
  int height = 0;           ///< rows
  std::vector<int> tiles;   ///< tileset index per cell, row by row from the top; -1 is empty
  float opacity = 1.0f;
  int order = -100;         ///< drawn under sprites of a higher order
};

/// The layer's top-left corner is its object's position; one tile is one world unit.
class TileLayer : public Component {
 public:
  explicit TileLayer(TileLayerDef def) : def_(std::move(def)) {}
  const TileLayerDef& def() const { return def_; }
  /// The tileset index at a cell, -1 when empty or outside.
  int tileAt(int column, int row) const {
    if (column < 0 || row < 0 || column >= def_.width || row >= def_.height) return -1;
    return def_.tiles[static_cast<std::size_t>(row * def_.width + column)];
  }

 private:
  TileLayerDef def_;
};

}  // namespace orv
