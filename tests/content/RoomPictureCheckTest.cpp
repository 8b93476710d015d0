// The check of what a room's tiles show: black holes where no opaque tile fills a cell, and water
// drawn without its area or an area without its water. Small maps of 4 x 2 cells over a tileset of
// four tiles: 0 opaque, 1 see-through (a torch), 2 opaque but for one corner pixel, 3 half water.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "content/RoomPictureCheck.h"
#include "platform/devices/Screenshot.h"
#include "support/TempDirectory.h"

namespace orv {
namespace {

// Runs checkRoomPicture on maps built in memory, while the tileset's picture is a real PNG that
// SetUp writes before each test. Both tests work through a table: each case gets a fresh map whose
// one layer is filled with the opaque tile, its change spoils or extends that map, and the result
// must be either no problem or exactly one containing the given text. Layers are addressed by
// their index, so a change has to add them in the order in which it uses them.
constexpr int kWidth = 4, kHeight = 2;
// The tileset starts at gid 1, so a gid is the tile's place in the picture plus one; 0 leaves a
// cell empty.
constexpr unsigned kOpaque = 1, kSeeThrough = 2, kRoundedCorner = 3, kWater = 4;  // gids

class RoomPictureCheckTest : public ::testing::Test {
 protected:
  // Draws the four tiles side by side, 128 x 32 pixels with four bytes each. Only alpha tells them
  // apart, since all pixels get the same grey.
  void SetUp() override {
    Image image{4 * 32, 32, std::vector<std::uint8_t>(4 * 32 * 32 * 4, 0)};
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 4 * 32; ++x) {
        const int tile = x / 32;
        // Tile 2 starts at x = 64, so its one clear pixel is its top left corner. The torch is a
        // strip 7 pixels wide, x 13 to 19 of its tile, and the water fills the 23 rows from y = 9
        // down.
        const bool shown = tile == 0 || tile == 2 ? !(tile == 2 && x == 64 && y == 0)
                                                  : (tile == 1 ? (x % 32 > 12 && x % 32 < 20) : y > 8);
        const std::size_t i = static_cast<std::size_t>(y * image.width + x) * 4;
        image.rgba[i] = image.rgba[i + 1] = image.rgba[i + 2] = 100;
        // Water is half transparent even where it is drawn, so it cannot pass for an opaque tile.
        image.rgba[i + 3] = shown ? (tile == 3 ? 128 : 255) : 0;
      }
    tilesetImage = dir.path() + "/tiles.png";
    std::string error;
    ASSERT_TRUE(writePng(tilesetImage, image, error)) << error;
  }

  // A map with the tileset and one layer "Background" filled with `fill` (0 for none).
  TiledMap map(unsigned fill) const {
    TiledMap m;
    m.file = "room.tmx";
    m.width = kWidth;
    m.height = kHeight;
    m.tilesets.push_back({1, "tiles.tsx", tilesetImage, 32, 4, 4});
    m.layers.push_back(layer("Background", fill));
    return m;
  }
  static TiledTileLayer layer(const std::string& name, unsigned fill) {
    TiledTileLayer l;
    l.name = name;
    l.width = kWidth;
    l.height = kHeight;
    l.gids.assign(kWidth * kHeight, fill);
    return l;
  }
  // std::get throws if the index is that of an object layer, such as the one waterArea appends.
  static TiledTileLayer& tiles(TiledMap& m, std::size_t index) { return std::get<TiledTileLayer>(m.layers[index]); }
  static void set(TiledMap& m, std::size_t index, int column, int row, unsigned gid) {
    // Cells are stored row by row: (2, 1) is entry 1 * 4 + 2 = 6. The column must be 0 to 3 and
    // the row 0 or 1.
    tiles(m, index).gids[static_cast<std::size_t>(row * kWidth + column)] = gid;
  }
  // Takes cells and stores pixels: column 1, row 1, 2 x 1 cells become x = 32, y = 32, 64 x 32. It
  // adds a layer at the end, so tile layers that a case sets by index go in before it.
  static void waterArea(TiledMap& m, int column, int row, int columns, int rows) {
    TiledObjectLayer objects;
    objects.name = "Objects";
    TiledObject pool;
    pool.name = "Pool";
    pool.type = "Water";
    pool.x = column * 32.0;
    pool.y = row * 32.0;
    pool.width = columns * 32.0;
    pool.height = rows * 32.0;
    objects.objects.push_back(pool);
    m.layers.emplace_back(objects);
  }

  std::vector<std::string> check(const TiledMap& m) {
    // A new OpaqueTiles for each call, so no case can lean on what an earlier one left there.
    OpaqueTiles opaque;
    return checkRoomPicture(m, opaque);
  }

  // Lives as long as the fixture, because the maps hold only the path of the picture.
  test::TempDirectory dir;
  std::string tilesetImage;
};

TEST_F(RoomPictureCheckTest, NamesTheCellsThatNoOpaqueTileFills) {
  struct Case {
    const char* what;
    std::function<void(TiledMap&)> change;
    std::string found;  // "" for a picture without holes
  } cases[] = {
      {"every cell has its background", [](TiledMap&) {}, ""},
      {"a cell left empty", [](TiledMap& m) { set(m, 0, 2, 1, 0); }, "cell (2, 1): no opaque tile fills it"},
      {"two cells left empty",
       [](TiledMap& m) {
         set(m, 0, 0, 0, 0);
         set(m, 0, 3, 1, 0);
       },
       "cells (0, 0), (3, 1): no opaque tile fills them"},
      {"a see-through tile alone", [](TiledMap& m) { set(m, 0, 1, 0, kSeeThrough); }, "cell (1, 0): no opaque"},
      {"a rounded corner lets a pixel through and still fills", [](TiledMap& m) { set(m, 0, 1, 0, kRoundedCorner); }, ""},
      {"an opaque tile on a layer above fills the cell",
       [](TiledMap& m) {
         set(m, 0, 1, 0, 0);
         m.layers.push_back(layer("Solid", 0));
         set(m, 1, 1, 0, kOpaque);
       },
       ""},
      {"a hidden layer fills nothing",
       [](TiledMap& m) {
         // The hidden layer still has its opaque tile at (3, 0), but only the visible Solid layer
         // counts, and that one is empty there.
         tiles(m, 0).visible = false;
         m.layers.push_back(layer("Solid", kOpaque));
         set(m, 1, 3, 0, 0);
       },
       "cell (3, 0):"},
      {"a layer moved a tile right fills the cells to the right",
       [](TiledMap& m) {
         // The background now covers columns 1 to 4, which bares column 0. Solid fills (0, 0)
         // again, so (0, 1) is the one hole left.
         tiles(m, 0).offsetX = 32.0;
         m.layers.push_back(layer("Solid", 0));
         set(m, 1, 0, 0, kOpaque);
       },
       "cell (0, 1):"},
      {"a layer moved by less than a tile fills no cell whole",
       [](TiledMap& m) { tiles(m, 0).offsetX = 8.0; }, "cells (0, 0), (1, 0), (2, 0), (3, 0), (0, 1)"},
      {"a see-through layer fills nothing", [](TiledMap& m) { tiles(m, 0).opacity = 0.5f; }, "no opaque tile fills them"},
      {"a camera moved a tile left and up sees the layers moved with it",
       [](TiledMap& m) {
         // The camera's y points up and a layer's offset points down: one tile up is +1 here and
         // -32 pixels below.
         m.properties.push_back({"cameraOffset", "-1,1", 3});
         tiles(m, 0).offsetX = -32.0;
         tiles(m, 0).offsetY = -32.0;
       },
       ""},
      {"a camera moved a tile left sees the cells left of the map",
       [](TiledMap& m) { m.properties.push_back({"cameraOffset", "-1,0", 3}); }, "cells (-1, 0), (-1, 1):"},
  };
  for (const Case& c : cases) {
    // A new map per case, so changes do not add up.
    TiledMap m = map(kOpaque);
    c.change(m);
    const auto problems = check(m);
    if (c.found.empty()) {
      EXPECT_TRUE(problems.empty()) << c.what << ": " << (problems.empty() ? "" : problems.front());
      continue;
    }
    // Several holes still make one message. A failure here ends the whole test, as the lines below
    // need problems[0].
    ASSERT_EQ(problems.size(), 1u) << c.what;
    EXPECT_NE(problems[0].find(c.found), std::string::npos) << c.what << ": " << problems[0];
    EXPECT_EQ(problems[0].rfind("room.tmx: ", 0), 0u) << "names the map first: " << problems[0];
  }
}

// The opaque background stays beneath the water in these cases, so no hole is reported and the one
// problem expected is about water.
TEST_F(RoomPictureCheckTest, WaterTilesAndWaterAreasCoverTheSameCells) {
  struct Case {
    const char* what;
    std::function<void(TiledMap&)> change;
    std::string found;
  } cases[] = {
      {"a pool drawn over its whole area",
       [](TiledMap& m) {
         m.layers.push_back(layer("Water", 0));
         set(m, 1, 1, 1, kWater);
         set(m, 1, 2, 1, kWater);
         waterArea(m, 1, 1, 2, 1);
       },
       ""},
      {"water drawn beyond its area",
       [](TiledMap& m) {
         m.layers.push_back(layer("Water", 0));
         set(m, 1, 1, 1, kWater);
         set(m, 1, 2, 1, kWater);
         // The area ends after column 1, so the water drawn at (2, 1) lies outside it.
         waterArea(m, 1, 1, 1, 1);
       },
       "cell (2, 1): water is drawn outside every water area"},
      {"an area with no water drawn in part of it",
       [](TiledMap& m) {
         m.layers.push_back(layer("Water", 0));
         set(m, 1, 1, 1, kWater);
         // The area spans columns 1 to 3 and only column 1 has water, which leaves (2, 1) and (3,
         // 1). The opaque background in those cells is no excuse.
         waterArea(m, 1, 1, 3, 1);
       },
       "cells (2, 1), (3, 1): a water area without water tiles"},
      {"an area with no water layer at all", [](TiledMap& m) { waterArea(m, 0, 0, 1, 1); }, "cell (0, 0): a water area"},
      {"the area may reach into the walls of its pool",
       [](TiledMap& m) {
         m.layers.push_back(layer("Water", 0));
         set(m, 1, 1, 1, kWater);
         // The same gap at (2, 1) is accepted once the Solid layer has a tile there: the layer
         // makes it a wall, as the background's opaque tile does not.
         m.layers.push_back(layer("Solid", 0));
         set(m, 2, 2, 1, kOpaque);
         waterArea(m, 1, 1, 2, 1);
       },
       ""},
  };
  for (const Case& c : cases) {
    TiledMap m = map(kOpaque);
    c.change(m);
    const auto problems = check(m);
    if (c.found.empty()) {
      EXPECT_TRUE(problems.empty()) << c.what << ": " << (problems.empty() ? "" : problems.front());
      continue;
    }
    ASSERT_EQ(problems.size(), 1u) << c.what;
    EXPECT_NE(problems[0].find(c.found), std::string::npos) << c.what << ": " << problems[0];
  }
}

}  // namespace
}  // namespace orv
