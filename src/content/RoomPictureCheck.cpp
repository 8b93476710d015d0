/*
 * Lays what the map draws over a grid of the cells the camera sees and compares the marks. One
 * pass over the layers sets four bit grids (filled, water tile, water area, solid), and a second
 * pass over the cells combines them into three lists, so the order of the layers has no effect.
 * Each list that is not empty becomes one message; the ContentError is built for its text and not
 * thrown. OpaqueTiles keeps its answers by image path, so one instance shared between rooms opens
 * an image once.
 */
#include "content/RoomPictureCheck.h"

#include <cctype>
#include <cmath>
#include <optional>
#include <sstream>

#include "content/ContentError.h"
#include "content/RoomBuilder.h"
#include "platform/devices/Screenshot.h"

namespace orv {

namespace {

// The map's water layer and the prefab of water areas.
constexpr const char* kWaterLayer = "water";
constexpr const char* kWaterPrefab = "Water";

// A tile whose rounded corner lets a pixel or two through still fills its cell to the eye.
constexpr int kSeeThroughPerMille = 10;

struct Cell {
  int column, row;
};

// The cast to unsigned char is needed because std::tolower is undefined for negative values, which
// a plain char above 127 can be.
std::string lowered(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// A layer moved by whole tiles moves its cells; one moved by less fills no cell of the room whole.
std::optional<Cell> cellShift(double offsetX, double offsetY, int tileSize) {
  const double columns = offsetX / tileSize, rows = offsetY / tileSize;
  // At 32 pixels a tile, an offset of -64 gives -2 columns, while 16 gives 0.5 and so no shift at
  // all; the caller then skips the whole layer.
  if (columns != std::round(columns) || rows != std::round(rows)) return std::nullopt;
  return Cell{static_cast<int>(columns), static_cast<int>(rows)};
}

// "(13, 0), (14, 0)": columns and rows from the top left, as Tiled shows them.
std::string cellList(const std::vector<Cell>& cells) {
  std::ostringstream out;
  for (std::size_t i = 0; i < cells.size(); ++i) out << (i ? ", " : "") << "(" << cells[i].column << ", " << cells[i].row << ")";
  return out.str();
}

std::string plural(const std::vector<Cell>& cells, const char* one, const char* many) {
  return cells.size() == 1 ? one : many;
}

}  // namespace

bool OpaqueTiles::opaque(const TiledTileset& tileset, int index) {
  auto it = byImage_.find(tileset.image);
  if (it == byImage_.end()) {
    std::vector<bool> opaque;
    Image image;
    std::string error;
    if (tileset.columns > 0 && tileset.tileSize > 0 && readPng(tileset.image.string(), image, error)) {
      const int size = tileset.tileSize;
      for (int tile = 0; tile < tileset.tileCount; ++tile) {
        const int left = (tile % tileset.columns) * size, top = (tile / tileset.columns) * size;
        // A tile that reaches past the image still takes its place in the list, so that the
        // positions of later tiles stay equal to their indices.
        if (left + size > image.width || top + size > image.height) {
          opaque.push_back(false);
          continue;
        }
        int seeThrough = 0;
        for (int y = top; y < top + size; ++y)
          for (int x = left; x < left + size; ++x) seeThrough += (image.pixel(x, y) & 0xFFu) == 0xFFu ? 0 : 1;
        // A pixel counts as see-through unless its alpha, the low byte, is full. The integer
        // division rounds down: a tile of 32 x 32 pixels may have 1024 * 10 / 1000 = 10 such
        // pixels, and one of 8 x 8 none.
        opaque.push_back(seeThrough <= size * size * kSeeThroughPerMille / 1000);
      }
    }
    // An unreadable image is stored too, as an empty list, so it is not opened again and the range
    // test below answers false for its tiles.
    it = byImage_.emplace(tileset.image, std::move(opaque)).first;
  }
  return index >= 0 && static_cast<std::size_t>(index) < it->second.size() && it->second[static_cast<std::size_t>(index)];
}

std::vector<std::string> checkRoomPicture(const TiledMap& map, OpaqueTiles& tiles) {
  const int width = map.width, height = map.height;
  // The cells the room camera looks at, as cells of the map's grid: the map's own unless the room
  // moves its camera (and its layers with it).
  const Vec2 camera = cameraOffsetOf(map);
  // World y points up and rows count down, hence the minus: a camera offset of (2, -1) makes
  // column 2, row 1 the top left cell seen.
  const int firstColumn = static_cast<int>(std::lround(camera.x)), firstRow = static_cast<int>(std::lround(-camera.y));
  std::vector<bool> filled(static_cast<std::size_t>(width * height), false);
  std::vector<bool> waterTile(filled.size(), false), waterArea(filled.size(), false), solid(filled.size(), false);
  // Seen cells by their place on the screen, from its top left.
  const auto at = [&](int column, int row) { return static_cast<std::size_t>(row * width + column); };
  // Both coordinates must be tested before at() is used: in a room 18 wide, column 18 of row 0
  // would otherwise land on column 0 of row 1.
  const auto inside = [&](int column, int row) { return column >= 0 && row >= 0 && column < width && row < height; };

  for (const auto& layer : map.layers) {
    if (const auto* tileLayer = std::get_if<TiledTileLayer>(&layer)) {
      const auto shift = cellShift(tileLayer->offsetX, tileLayer->offsetY, map.tileSize);
      // A hidden layer leaves no marks of any kind, so its solid cells do not excuse missing water
      // either.
      if (!tileLayer->visible || !shift) continue;
      const bool water = lowered(tileLayer->name) == kWaterLayer;
      const bool solidLayer = isSolidLayer(*tileLayer);
      for (int row = 0; row < tileLayer->height; ++row)
        for (int column = 0; column < tileLayer->width; ++column) {
          const unsigned gid = tileLayer->gids[static_cast<std::size_t>(row * tileLayer->width + column)];
          // From the layer's cell to the map's, then to the seen one: column 5 of a layer moved by
          // 1, with firstColumn 2, is seen column 4.
          const int c = column + shift->column - firstColumn, r = row + shift->row - firstRow;
          if (gid == 0 || !inside(c, r)) continue;
          if (water) waterTile[at(c, r)] = true;
          if (solidLayer) solid[at(c, r)] = true;
          // Water and solid are marked before this test, so a translucent layer still counts for
          // them and only fails to fill. The tileset numbers its tiles from firstGid: gid 105 with
          // firstGid 101 is tile 4.
          const TiledTileset* tileset = tilesetOf(map, gid);
          if (tileset && tileLayer->opacity >= 1.0f && tiles.opaque(*tileset, static_cast<int>(gid) - tileset->firstGid))
            filled[at(c, r)] = true;
        }
    } else if (const auto* objects = std::get_if<TiledObjectLayer>(&layer)) {
      for (const TiledObject& object : objects->objects) {
        if (object.type != kWaterPrefab || object.shape != TiledObject::Shape::Rectangle) continue;
        const double left = object.x + objects->offsetX, top = object.y + objects->offsetY;
        for (int row = 0; row < height; ++row)
          for (int column = 0; column < width; ++column) {
            const double cx = (column + firstColumn + 0.5) * map.tileSize, cy = (row + firstRow + 0.5) * map.tileSize;
            // A cell belongs to the area when its centre lies strictly inside: with 32 pixel
            // tiles, an area from x 40 to 104 takes the centres 48 and 80 but not 112.
            if (cx > left && cx < left + object.width && cy > top && cy < top + object.height) waterArea[at(column, row)] = true;
          }
      }
    }
  }

  std::vector<Cell> holes, drawnDry, undrawnWater;
  for (int row = 0; row < height; ++row)
    for (int column = 0; column < width; ++column) {
      // Back to the map's own columns and rows for the message; with a moved camera these can lie
      // outside the map's grid.
      const Cell cell{column + firstColumn, row + firstRow};
      if (!filled[at(column, row)]) holes.push_back(cell);
      if (waterTile[at(column, row)] && !waterArea[at(column, row)]) drawnDry.push_back(cell);
      // A water rectangle may run over walls, so its solid cells need no water tile.
      if (waterArea[at(column, row)] && !waterTile[at(column, row)] && !solid[at(column, row)]) undrawnWater.push_back(cell);
    }
  std::vector<std::string> problems;
  const std::string file = map.file.string();
  if (!holes.empty())
    problems.push_back(ContentError(file, plural(holes, "cell ", "cells ") + cellList(holes),
                                    std::string("no opaque tile fills ") + plural(holes, "it", "them") +
                                        ", so the room shows a black hole there (give " + plural(holes, "it", "them") +
                                        " a background tile)")
                           .what());
  if (!drawnDry.empty())
    problems.push_back(ContentError(file, plural(drawnDry, "cell ", "cells ") + cellList(drawnDry),
                                    "water is drawn outside every water area, where the prince would walk through it")
                           .what());
  if (!undrawnWater.empty())
    problems.push_back(ContentError(file, plural(undrawnWater, "cell ", "cells ") + cellList(undrawnWater),
                                    "a water area without water tiles on the layer \"Water\", where the prince would "
                                    "swim and drown in air")
                           .what());
  return problems;
}

}  // namespace orv
