/*
 * Looks a colour up among the palette's ramps and answers two questions about it: which shade lies
 * some steps away, and how light it is. Both public functions go through find, which searches the
 * read-only table kRamps and reports the ramp and the index within it. The table holds views, not
 * copies, of the ramps in the header, so a ramp that is not listed there counts as unknown.
 */
#include "Palette.h"

#include <array>

namespace gen::pal {
namespace {

template <std::size_t N>
constexpr std::span<const Rgba> view(const Ramp<N>& ramp) {
  return {ramp.data(), ramp.size()};
}

const std::array<std::span<const Rgba>, 28> kRamps{view(Stone),
                                                   view(Brick),
                                                   view(Wood),
                                                   view(Gold),
                                                   view(Skin),
                                                   view(Hair),
                                                   view(Tunic),
                                                   view(Cape),
                                                   view(Cream),
                                                   view(Leather),
                                                   view(Moss),
                                                   view(Water),
                                                   view(Fire),
                                                   view(Metal),
                                                   view(Parchment),
                                                   view(Night),
                                                   view(Spark),
                                                   view(Bone),
                                                   view(Ash),
                                                   view(KeyYellow),
                                                   view(KeySkyBlue),
                                                   view(KeyBlue),
                                                   view(KeyGreen),
                                                   view(KeyPurple),
                                                   view(KeyRed),
                                                   view(GemWhite),
                                                   std::span<const Rgba>(&Ink, 1),
                                                   std::span<const Rgba>(&White, 1)};

struct Place {
  std::span<const Rgba> ramp;
  std::size_t index = 0;
  bool found = false;
};

// Opacity is set to 255 on both sides before comparing, so a see-through shade is still found on
// its ramp. The first match in table order wins.
Place find(Rgba colour) {
  const Rgba opaque = colour.withAlpha(255);
  for (const auto& ramp : kRamps) {
    for (std::size_t i = 0; i < ramp.size(); ++i) {
      if (ramp[i].withAlpha(255) == opaque) return {ramp, i, true};
    }
  }
  return {};
}

}  // namespace

Rgba shifted(Rgba colour, int steps) {
  const Place place = find(colour);
  if (!place.found) return colour;
  const auto last = static_cast<int>(place.ramp.size()) - 1;
  int index = static_cast<int>(place.index) + steps;
  // Steps past either end stop at the end: Stone[4] moved by 3 gives index 7, which is cut to 5.
  // Ink and White are ramps of one entry, so they come back unchanged.
  index = index < 0 ? 0 : (index > last ? last : index);
  return place.ramp[static_cast<std::size_t>(index)].withAlpha(colour.a);
}

double lightness(Rgba colour) {
  const Place place = find(colour);
  // A ramp of one entry would divide by zero below, so Ink and White use the luminance formula
  // instead. Gold[2] gives 2 / 3.
  if (place.found && place.ramp.size() > 1) {
    return static_cast<double>(place.index) / static_cast<double>(place.ramp.size() - 1);
  }
  return (0.299 * colour.r + 0.587 * colour.g + 0.114 * colour.b) / 255.0;
}

}  // namespace gen::pal
