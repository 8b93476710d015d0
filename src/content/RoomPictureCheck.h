#pragma once
// What a player would see as faults in the tiles of a room, found from its map alone:
//
// - holes: cells that no drawn tile fills whole, so that the picture shows the camera's black
//   through them (a doorway or a floor hole left without its background wall, a thin platform or a
//   torch with nothing behind it). A cell is filled by an opaque tile of any shown tile layer;
//   see-through tiles (decoration, water, platforms thinner than a tile) fill nothing;
// - water that does not match its areas: a cell of the tile layer named `Water` outside every
//   water area (the prince would walk through drawn water), and an open cell of a water area
//   without a water tile (he would swim and drown in thin air).

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "content/TiledMap.h"

namespace orv {

/// Which tiles of a tileset image fill their cell (all opaque but for a rounded corner), read once
/// per image.
class OpaqueTiles {
 public:
  /// True when tile `index` of the tileset fills its cell; false for a tile the image does not hold
  /// or an image that cannot be read.
  bool opaque(const TiledTileset& tileset, int index);

 private:
  std::map<std::filesystem::path, std::vector<bool>> byImage_;
};

/// The room's problems of this kind, each naming the map file and the cells (columns and rows of
/// the map's grid, of the part the room camera looks at); empty when none.
/// @throws ContentError for a malformed map property `cameraOffset`.
std::vector<std::string> checkRoomPicture(const TiledMap& map, OpaqueTiles& tiles);

}  // namespace orv
