#pragma once

#include <string>
#include <vector>

#include "Canvas.h"

namespace gen::art {

/// Size of one knight frame: two units square, drawn centred on the knight's position, its soles
/// on the bottom row. A standing knight is 1.25 units wide; the frame is as wide as he is tall, so
/// that he fits into it lying down.
inline constexpr int kKnightWidth = 64;
inline constexpr int kKnightHeight = 64;

/// One animation of a knight: its file stem (frames are `<name>_<n>.png`) and its frames.
struct KnightAnimation {
  std::string name;
  std::vector<Canvas> frames;
};

/// A knight's animations, facing right and mirrored to the left: `walk_right`/`walk_left`,
/// turning round (`turn_to_left`, `turn_to_right`), `death`/`death_left` (he falls on his back
/// and his helmet rolls off) and `score`/`score_left` (the fallen knight with "+100" rising over
/// him). `red` dresses him in red: the knight who comes down to the prince.
std::vector<KnightAnimation> knightAnimations(bool red);

/// The knight's animation controller for the sprites in `folder` (e.g. "sprites/knight"), on the
/// flags WalkRight, WalkLeft, Death and ShowScore.
std::string knightControllerJson(const std::string& folder, const std::vector<KnightAnimation>& animations);

}  // namespace gen::art
