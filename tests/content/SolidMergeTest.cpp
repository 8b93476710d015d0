/*
 * Checks mergeSolidCells, which turns a row-major grid of solid cells into rectangles, in two
 * ways. Hand-drawn shapes pin the exact rectangles, and seeded random grids are held only to two
 * properties: exact cover and no seam along a floor. Both routes share the same two helpers, which
 * report through EXPECT and so let a test continue after a mismatch. A last test pins the
 * exception for a cell count that does not fit the size.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "content/SolidMerge.h"

namespace orv {
namespace {

/// A grid drawn as rows of '#' (solid) and '.' (empty).
struct Grid {
  int width = 0, height = 0;
  std::vector<bool> solid;
  // Rows must be equally long: width is taken from the last one, while cells are appended row by
  // row and later found at r * width + c.
  explicit Grid(std::initializer_list<const char*> rows) {
    for (const char* row : rows) {
      const std::string r(row);
      width = static_cast<int>(r.size());
      for (char c : r) solid.push_back(c == '#');
      ++height;
    }
  }
  Grid(int w, int h, std::vector<bool> cells) : width(w), height(h), solid(std::move(cells)) {}
  // Outside the grid counts as empty, so a solid cell in row 0 is open above when callers ask for
  // row -1.
  bool at(int c, int r) const {
    return c >= 0 && r >= 0 && c < width && r < height && solid[static_cast<std::size_t>(r * width + c)];
  }
};

/// Every solid cell is covered exactly once and no empty cell is covered.
void expectExactCover(const Grid& g, const std::vector<TileRect>& rects) {
  std::vector<int> count(g.solid.size(), 0);
  for (const TileRect& r : rects)
    for (int y = r.row; y < r.row + r.height; ++y)
      for (int x = r.column; x < r.column + r.width; ++x) ++count[static_cast<std::size_t>(y * g.width + x)];
  for (int y = 0; y < g.height; ++y)
    for (int x = 0; x < g.width; ++x)
      EXPECT_EQ(count[static_cast<std::size_t>(y * g.width + x)], g.at(x, y) ? 1 : 0) << "cell " << x << "," << y;
}

/// Every horizontal stretch of floor (solid cells open above) lies on the top edge of one rectangle.
void expectNoSeamOnFloors(const Grid& g, const std::vector<TileRect>& rects) {
  const auto owner = [&](int x, int y) {
    for (std::size_t i = 0; i < rects.size(); ++i)
      if (x >= rects[i].column && x < rects[i].column + rects[i].width && y >= rects[i].row &&
          y < rects[i].row + rects[i].height)
        return static_cast<int>(i);
    // Two uncovered neighbours both give -1 and compare equal, so this check relies on
    // expectExactCover to catch missing cells.
    return -1;
  };
  for (int y = 0; y < g.height; ++y)
    for (int x = 0; x + 1 < g.width; ++x) {
      // In StepOfOneTile, cell 3 of row 2 is open above but cell 4 has the step on it, so a seam
      // between them is allowed.
      const bool floorHere = g.at(x, y) && !g.at(x, y - 1), floorNext = g.at(x + 1, y) && !g.at(x + 1, y - 1);
      if (floorHere && floorNext) {
        EXPECT_EQ(owner(x, y), owner(x + 1, y)) << "seam between " << x << " and " << x + 1 << " on row " << y;
      }
    }
}

struct MergeCase {
  const char* name;
  Grid grid;
  // Compared as a vector, so order matters too. Each entry reads column, row, width, height.
  std::vector<TileRect> expected;
};

class SolidMerge : public ::testing::TestWithParam<MergeCase> {};

TEST_P(SolidMerge, GivesTheseRectangles) {
  const MergeCase& c = GetParam();
  const auto rects = mergeSolidCells(c.grid.width, c.grid.height, c.grid.solid);
  EXPECT_EQ(rects, c.expected);
  expectExactCover(c.grid, rects);
  expectNoSeamOnFloors(c.grid, rects);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, SolidMerge,
    ::testing::Values(
        MergeCase{"Empty", Grid{"....", "...."}, {}},
        MergeCase{"FlatFloorIsOneCollider", Grid{"..................", "##################"}, {{0, 1, 18, 1}}},
        MergeCase{"ThickFloorIsOneCollider", Grid{"......", "######", "######"}, {{0, 1, 6, 2}}},
        // The step's face is a wall, so its seam with the floor is where the player walks into it.
        MergeCase{"StepOfOneTile", Grid{"......", "....##", "######"}, {{4, 1, 2, 2}, {0, 2, 4, 1}}},
        MergeCase{"FloorOverAGap", Grid{"......", "######", "##..##"}, {{0, 1, 6, 1}, {0, 2, 2, 1}, {4, 2, 2, 1}}},
        MergeCase{"WallsAndFloor", Grid{"#....#", "#....#", "######"}, {{0, 0, 1, 3}, {5, 0, 1, 3}, {1, 2, 4, 1}}},
        MergeCase{"Ledge", Grid{"###...", "......", "######"}, {{0, 0, 3, 1}, {0, 2, 6, 1}}},
        MergeCase{"Single", Grid{"...", ".#.", "..."}, {{1, 1, 1, 1}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SolidMergeProperties, CoverExactlyWithoutFloorSeamsOnManyGrids) {
  // The fixed seed yields the same grids on every run, so a reported grid number can be
  // reproduced.
  std::mt19937 random(20240601);
  for (int n = 0; n < 200; ++n) {
    const int w = 1 + static_cast<int>(random() % 18), h = 1 + static_cast<int>(random() % 10);
    std::vector<bool> cells;
    // About two cells in three are solid.
    for (int i = 0; i < w * h; ++i) cells.push_back(random() % 3 != 0);
    const Grid g(w, h, cells);
    SCOPED_TRACE("grid " + std::to_string(n));
    const auto rects = mergeSolidCells(w, h, cells);
    expectExactCover(g, rects);
    expectNoSeamOnFloors(g, rects);
  }
}

TEST(SolidMergeProperties, RefusesCellsThatDoNotMatchTheSize) {
  // A 3 by 2 grid needs 6 cells, and 5 are given.
  EXPECT_THROW(mergeSolidCells(3, 2, std::vector<bool>(5, true)), std::invalid_argument);
}

}  // namespace
}  // namespace orv
