#pragma once

#include <string>
#include <vector>

#include "Canvas.h"

namespace gen::art {

/// Size of one prince frame: one unit wide, two units tall, drawn centred on the player's
/// position. Standing feet rest on row kPrinceFeetRow; the rows below it stay clear.
inline constexpr int kPrinceWidth = 32;
inline constexpr int kPrinceHeight = 64;
inline constexpr int kPrinceFeetRow = 58;

/// One animation of the prince: its file stem (frames are `<name>_<n>.png`) and its frames.
struct PrinceAnimation {
  std::string name;
  std::vector<Canvas> frames;
};

/// Every animation of the prince: idle, walking, jumping, swimming with the air bubble, the
/// immortal glow, and the five deaths. Left-facing animations are mirrors of right-facing ones.
std::vector<PrinceAnimation> princeAnimations();

}  // namespace gen::art
