#pragma once
// Merging the solid cells of a tile layer into few rectangles, so that a room needs few static
// colliders and a walking player meets no seam on a floor.

#include <vector>

namespace orv {

/// A block of cells: its top-left cell and its size, in cells.
struct TileRect {
  int column = 0;
  int row = 0;
  int width = 0;
  int height = 0;
  friend bool operator==(const TileRect&, const TileRect&) = default;
};

/// Covers every solid cell exactly once. Rows are scanned from the top; a rectangle starts at the
/// first uncovered solid cell, takes the whole run of uncovered solid cells to its right, then
/// grows downwards while the row below is solid and uncovered under all of it. Because runs are
/// taken whole, every stretch of floor (solid cells with nothing solid above) lies on the top edge
/// of a single rectangle: nothing to snag on. `solid` is row by row from the top.
std::vector<TileRect> mergeSolidCells(int width, int height, const std::vector<bool>& solid);

}  // namespace orv
