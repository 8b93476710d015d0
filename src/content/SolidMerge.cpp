/*
 * Covers the grid greedily in reading order; a second bit grid marks the cells already taken, so
 * that no later rectangle overlaps them.
 */
#include "content/SolidMerge.h"

#include <stdexcept>

namespace orv {

std::vector<TileRect> mergeSolidCells(int width, int height, const std::vector<bool>& solid) {
  // Multiplied as size_t so that a large grid does not overflow int.
  if (width < 0 || height < 0 || solid.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
    throw std::invalid_argument("mergeSolidCells: the cells do not match the size");
  std::vector<bool> covered(solid.size(), false);
  const auto at = [width](int c, int r) {
    return static_cast<std::size_t>(r) * static_cast<std::size_t>(width) + static_cast<std::size_t>(c);
  };
  const auto free = [&](int c, int r) { return solid[at(c, r)] && !covered[at(c, r)]; };
  std::vector<TileRect> rects;
  for (int r = 0; r < height; ++r) {
    for (int c = 0; c < width; ++c) {
      if (!free(c, r)) continue;
      int w = 1;
      while (c + w < width && free(c + w, r)) ++w;
      int h = 1;
      const auto rowFree = [&](int row) {
        for (int x = c; x < c + w; ++x)
          if (!free(x, row)) return false;
        return true;
      };
      while (r + h < height && rowFree(r + h)) ++h;
      for (int y = r; y < r + h; ++y)
        for (int x = c; x < c + w; ++x) covered[at(x, y)] = true;
      rects.push_back({c, r, w, h});
      // Skips the run just covered, the loop adding the last step: for columns 2 to 4, w is 3 and
      // c goes from 2 to 4, then 5.
      c += w - 1;
    }
  }
  return rects;
}

}  // namespace orv
