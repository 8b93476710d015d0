// Generates the game's pixel art: the tileset, the prince's frames and animation controller,
// props, the interface, the traps, the game's icon, the knights and the immortality ray.
// Run: make_sprites [assets-directory]
#include <filesystem>
#include <string>

#include "TextFile.h"
#include "ToolMain.h"
#include "art/Elevators.h"
#include "art/Icon.h"
#include "art/ImmortalRay.h"
#include "art/Interface.h"
#include "art/MenuArt.h"
#include "art/Menu.h"
#include "art/Pickups.h"
#include "art/Knight.h"
#include "art/Prince.h"
#include "art/PrinceController.h"
#include "art/Props.h"
#include "art/Tiles.h"
#include "art/Traps.h"

namespace {

// The sheet and its index are built from the same tiles value, so tiles.md describes the picture
// saved beside it. Keep the single roomTiles call when changing this, or the two files could drift
// apart.
void writeTiles(const std::filesystem::path& assets) {
  const auto tiles = gen::art::roomTiles();
  gen::art::tileSheet(tiles).savePng(assets / "sprites" / "tiles.png");
  gen::writeText(assets / "sprites" / "tiles.md", gen::art::tileIndex(tiles));
}

// The wreck's frame count comes from the returned container, and its frames are numbered from
// zero: three frames would give rock_wreck_0.png to rock_wreck_2.png. Nothing here removes older
// files, so after a cut in frames the higher numbers stay on disk.
void writeProps(const std::filesystem::path& assets) {
  const auto sprites = assets / "sprites";
  gen::art::rock().savePng(sprites / "rock.png");
  const auto wreck = gen::art::rockWreck();
  for (std::size_t i = 0; i < wreck.size(); ++i) {
    wreck[i].savePng(sprites / ("rock_wreck_" + std::to_string(i) + ".png"));
  }
  gen::art::crate().savePng(sprites / "crate.png");
}

void writeElevators(const std::filesystem::path& assets) {
  const auto sprites = assets / "sprites";
  gen::art::elevatorPlatform().savePng(sprites / "elevator_platform.png");
  gen::art::elevatorColumn().savePng(sprites / "elevator_column.png");
  gen::art::springCoil().savePng(sprites / "spring.png");
  gen::art::elevatorRoomDeck().savePng(sprites / "elevator_room.png");
  gen::art::elevatorBar().savePng(sprites / "elevator_bar.png");
  const auto wheel = gen::art::blueWheel();
  for (std::size_t i = 0; i < wheel.size(); ++i) {
    wheel[i].savePng(sprites / ("blue_wheel_" + std::to_string(i) + ".png"));
  }
}

// Each sprite's name becomes its file name, so names must be unique within the set: two equal
// names would lead to one path.
void writeInterface(const std::filesystem::path& assets) {
  for (const auto& sprite : gen::art::interfaceSprites()) {
    sprite.art.savePng(assets / "sprites" / "ui" / (sprite.name + ".png"));
  }
}

// These go into the same ui folder as the interface sprites and the key symbols, so the three
// fixed names must not be used by either of those.
void writeMenuArt(const std::filesystem::path& assets) {
  const auto ui = assets / "sprites" / "ui";
  gen::art::restartButton().savePng(ui / "restart_button.png");
  gen::art::menuButton().savePng(ui / "menu_button.png");
  gen::art::roomPictureMissing().savePng(ui / "room_picture_missing.png");
}

void writeMenu(const std::filesystem::path& assets) {
  for (const auto& sprite : gen::art::menuSprites()) sprite.art.savePng(assets / "sprites" / "menu" / (sprite.name + ".png"));
}

// The controller and the pictures come from one princeAnimations result, which keeps the JSON in
// step with the names and frame counts on disk. Frame 2 of an animation named "run" would be saved
// as prince/run_2.png.
void writePrince(const std::filesystem::path& assets) {
  const auto animations = gen::art::princeAnimations();
  gen::writeText(assets / "animations" / "Prince.json", gen::art::princeControllerJson(animations));
  for (const auto& animation : animations) {
    for (std::size_t i = 0; i < animation.frames.size(); ++i) {
      animation.frames[i].savePng(assets / "sprites" / "prince" /
                                  (animation.name + "_" + std::to_string(i) + ".png"));
    }
  }
}

// The icon is drawn once and passed to iconAt for each listed size, with the size in the file
// name: 32 would give orvane_32.png. A new size needs only an entry in kIconSizes.
void writeIcons(const std::filesystem::path& assets) {
  const auto icon = gen::art::gameIcon();
  for (const int size : gen::art::kIconSizes) {
    gen::art::iconAt(icon, size).savePng(assets / "icons" / ("orvane_" + std::to_string(size) + ".png"));
  }
}

void writePickups(const std::filesystem::path& assets) {
  const auto dir = assets / "sprites" / "pickups";
  const auto saveFrames = [&](const std::string& stem, const std::vector<gen::Canvas>& frames) {
    for (std::size_t i = 0; i < frames.size(); ++i) frames[i].savePng(dir / (stem + "_" + std::to_string(i) + ".png"));
  };
  saveFrames("sparkle", gen::art::sparkle());
  saveFrames("door_dust", gen::art::doorDust());
  // The brother's frames are made from the prince's animations, so a change to the prince's art
  // can alter these files too.
  saveFrames("brother", gen::art::brotherIdle(gen::art::princeAnimations()));
  gen::art::mapScroll().savePng(dir / "map.png");
  gen::art::congratulations().savePng(dir / "congratulations.png");
  gen::art::doorMessage(true).savePng(dir / "door_message_1.png");
  gen::art::doorMessage(false).savePng(dir / "door_message_2.png");
  // Unlike the rest of this function's output, the key symbols go to the ui folder, one for each
  // colour, named after it.
  for (const gen::art::KeyColour& colour : gen::art::keyColours())
    gen::art::keySymbol(colour).savePng(assets / "sprites" / "ui" / ("symbol_" + colour.name + ".png"));
}

// Each pair holds two separate names: the first names the controller JSON, while the animation's
// own name is used for its frame files. Renaming one leaves the other as it was.
void writeTraps(const std::filesystem::path& assets) {
  const std::pair<const char*, gen::art::TrapAnimation> traps[] = {
      {"Saw", gen::art::saw()},
      {"Flame", gen::art::flame()},
      {"ElectricBarrier", gen::art::electricBarrier()},
      {"Plant", gen::art::plant()},
      {"Treadmill", gen::art::treadmill()},
  };
  for (const auto& [controller, animation] : traps) {
    // The name is a plain C string, so it must become a std::string before the extension can be
    // joined on with +.
    gen::writeText(assets / "animations" / (std::string(controller) + ".json"),
                   gen::art::trapControllerJson(animation));
    for (std::size_t i = 0; i < animation.frames.size(); ++i) {
      animation.frames[i].savePng(assets / "sprites" / "traps" / (animation.name + "_" + std::to_string(i) + ".png"));
    }
  }
}

// One pass for each knight, plain first and then red. The folder name serves both the path handed
// to the controller and the path the frames are saved under, so the two stay equal; change it only
// through this variable.
void writeKnights(const std::filesystem::path& assets) {
  for (const bool red : {false, true}) {
    const std::string folder = red ? "knight_red" : "knight";
    const auto animations = gen::art::knightAnimations(red);
    gen::writeText(assets / "animations" / (red ? "KnightRed.json" : "Knight.json"),
                   gen::art::knightControllerJson("sprites/" + folder, animations));
    for (const auto& animation : animations) {
      for (std::size_t i = 0; i < animation.frames.size(); ++i) {
        animation.frames[i].savePng(assets / "sprites" / folder / (animation.name + "_" + std::to_string(i) + ".png"));
      }
    }
  }
  gen::art::immortalRay().savePng(assets / "sprites" / "immortal_ray.png");
}

}  // namespace

// The writers share nothing but the assets path and pass no results to one another, so each can be
// moved or left out on its own. The value runTool returns becomes the exit status.
int main(int argc, char** argv) {
  return gen::runTool(argc, argv, "Generates Orvane's sprites.", [](const std::filesystem::path& assets) {
    writeTiles(assets);
    writePrince(assets);
    writeProps(assets);
    writeElevators(assets);
    writeInterface(assets);
    writeTraps(assets);
    writeIcons(assets);
    writePickups(assets);
    writeKnights(assets);
    writeMenuArt(assets);
    writeMenu(assets);
  });
}
