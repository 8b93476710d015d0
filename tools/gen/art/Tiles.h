#pragma once

#include <string>
#include <vector>

#include "Canvas.h"

namespace gen::art {

inline constexpr int kTileSize = 32;
inline constexpr int kTileColumns = 8;

/// One tile of the room tileset; its index in Tiled is its place in the list (row * 8 + column).
struct Tile {
  std::string name;
  std::string use;  // what a room designer uses it for
  bool solid;       // walls, floors and platforms; they come first in the sheet
  Canvas art;
};

/// The room tileset in sheet order: solid stone and platforms, background brick, decoration,
/// water and spikes.
std::vector<Tile> roomTiles();

/// The tiles laid out as a sheet of kTileColumns columns.
Canvas tileSheet(const std::vector<Tile>& tiles);

/// A Markdown table of the tiles: index, name, solid or not, and use.
std::string tileIndex(const std::vector<Tile>& tiles);

}  // namespace gen::art
