#pragma once

#include <string>
#include <vector>

#include "Canvas.h"

namespace gen::art {

/// A named picture of the main menu and the tutorial (file stem under sprites/menu/).
struct MenuSprite {
  std::string name;
  Canvas art;
};

/// The main menu's art: the maker's logo, the night sea behind the castle's flag, the flag's cloth
/// and its pole, the menu's buttons and panels, and the tutorial's arrow and button marker.
std::vector<MenuSprite> menuSprites();

}  // namespace gen::art
