#pragma once

#include <string>
#include <vector>

#include "Prince.h"

namespace gen::art {

/// The prince's animation controller as the engine reads it (assets/animations/Prince.json):
/// states that play the frames of `animations`, and transitions on the player's animation
/// flags. Deaths win over everything (water death first, then normal, drowned, burnt,
/// electrocuted); otherwise "Immortal" chooses the glowing family, "Water" (carrying oxygen) the
/// air-bubble family, and the normal family is left; within a family a jump flag shows the jump
/// pose, a walk flag the walk, and nothing the idle pose, each facing the way last walked.
std::string princeControllerJson(const std::vector<PrinceAnimation>& animations);

}  // namespace gen::art
