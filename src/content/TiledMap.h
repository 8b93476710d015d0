#pragma once
// Reading a Tiled map (.tmx) and its external tilesets (.tsx) into plain data, checked against
// what the game's rooms use: orthogonal, fixed size, square tiles, CSV tile data, tilesets in
// .tsx files with one image each, and objects that are rectangles, points or tiles.

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <variant>
#include <vector>

namespace orv {

/// A custom property as Tiled stores it; the value is a bool, a whole number, a number or a string
/// after Tiled's own type ("bool", "int", "float", "string", "file").
struct TiledProperty {
  std::string name;
  nlohmann::json value;
  int line = 0;
};

struct TiledTileset {
  int firstGid = 1;
  std::filesystem::path file;   ///< the .tsx
  std::filesystem::path image;  ///< the tileset's image, resolved beside the .tsx
  int tileSize = 32;
  int columns = 0;
  int tileCount = 0;
};

struct TiledTileLayer {
  std::string name;
  int line = 0;
  int width = 0, height = 0;
  std::vector<unsigned> gids;  ///< row by row from the top; 0 is empty
  float opacity = 1.0f;
  bool visible = true;
  double offsetX = 0.0, offsetY = 0.0;  ///< pixels
  std::vector<TiledProperty> properties;
};

struct TiledObject {
  enum class Shape { Rectangle, Point, Tile };
  int id = 0;
  int line = 0;
  std::string name;
  std::string type;  ///< the object's class ("type" before Tiled 1.9, "class" after)
  Shape shape = Shape::Rectangle;
  double x = 0.0, y = 0.0, width = 0.0, height = 0.0;  ///< pixels, as Tiled stores them
  std::vector<TiledProperty> properties;
};

struct TiledObjectLayer {
  std::string name;
  int line = 0;
  double offsetX = 0.0, offsetY = 0.0;
  std::vector<TiledObject> objects;
};

struct TiledMap {
  std::filesystem::path file;
  int width = 0, height = 0;  ///< in tiles
  int tileSize = 32;          ///< pixels
  std::vector<TiledTileset> tilesets;
  std::vector<std::variant<TiledTileLayer, TiledObjectLayer>> layers;  ///< in the map's order, bottom first
  std::vector<TiledProperty> properties;
};

/// Every room is this many tiles.
inline constexpr int kRoomWidthTiles = 18;
inline constexpr int kRoomHeightTiles = 10;
inline constexpr int kTilePixels = 32;

/// The tileset that holds a tile number, or null.
const TiledTileset* tilesetOf(const TiledMap& map, unsigned gid);

/// Reads and checks a map with its tilesets. @throws ContentError naming the file, the line and
/// the problem (a cut or malformed file, an unsupported feature, a missing tileset or image).
TiledMap readTiledMap(const std::filesystem::path& file);

}  // namespace orv
