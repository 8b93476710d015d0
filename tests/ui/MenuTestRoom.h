#pragma once
// Rooms of the in-game menu's tests: test rooms of any name with what every room has (the prince,
// the camera, the room start and the shipped interface with the menu on its root), button clicks
// handed to the game's behaviours as the game hands them, a main menu to go back to, saves in a
// directory of the test's own, and the state as at program start with the map found.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "content/GameBehaviours.h"
#include "platform/media/AudioSource.h"
#include "platform/media/SpriteRenderer.h"
#include "platform/media/TextLabel.h"
#include "platform/scene/UIButton.h"
#include "platform/support/Files.h"
#include "state/Statics.h"
#include "support/SceneHarness.h"
#include "support/TempDirectory.h"
#include "support/TestRoom.h"
#include "ui/MenuScript.h"

namespace orv::test {

/// The first object of that name, active or not (closed menus are inactive).
inline GameObject* objectNamed(Scene& scene, const std::string& name) {
  for (const auto& o : scene.objects())
    if (o->name() == name) return o.get();
  return nullptr;
}

class MenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetStaticsToStartUp();
    Statics.HasMap = true;
    setDataDirectory(saves_.path());
    // The shipped sounds and sprites, and room pictures of the test's own.
    for (const char* folder : {"Sounds", "sprites"})
      std::filesystem::create_directory_symlink(kShippedAssets / folder, std::filesystem::path(assets_) / folder);
  }
  void TearDown() override { setDataDirectory(""); }

  /// Starts the rooms named (each with the extra buttons given, which call the menu as the room
  /// buttons do) and "MainMenu", an empty scene, when `withMainMenu`. The first frame builds
  /// `first` and starts the menu.
  void open(const std::string& first, std::vector<std::string> rooms = {}, bool withMainMenu = true,
            std::vector<std::string> extraRoomButtons = {}) {
    std::map<std::string, SceneHarness::Build> scenes;
    rooms.push_back(first);
    for (const std::string& name : rooms) {
      TestRoom room(name);
      room.then([extraRoomButtons](Scene& s) {
        for (const std::string& button : extraRoomButtons)
          s.createObject(button).addComponent<UIButton>(UIButtonDef{"ShowRoomMap", "Interface"});
      });
      scenes[name] = room.builder();
    }
    if (withMainMenu) scenes["MainMenu"] = [](Scene&) {};
    harness_ = std::make_unique<SceneHarness>(std::move(scenes), first, assets_);
    harness_->engine.setHandlerInvoker(
        [](Behaviour& b, const std::string& handler) { return gameBehaviours().invokeHandler(b, handler); });
    harness_->frame();
  }

  /// One frame in which the buttons of those names are clicked, in order.
  void clickTogether(std::vector<std::string> buttons) {
    InputFrame input;
    input.clicks = std::move(buttons);
    harness_->frame(input);
  }
  /// One frame in which the button of that name is clicked.
  void click(const std::string& button) { clickTogether({button}); }
  void frames(int n) { harness_->frames(n); }
  void press(Key key) {
    InputFrame input;
    input.pressed = {key};
    harness_->frame(input);
  }

  Engine& engine() { return harness_->engine; }
  Scene& scene() { return harness_->scene(); }
  GameObject& object(const std::string& name) {
    GameObject* o = objectNamed(scene(), name);
    if (!o) throw std::runtime_error("no object \"" + name + "\" in the test room");
    return *o;
  }
  bool active(const std::string& name) { return object(name).activeInHierarchy(); }
  bool spriteShown(const std::string& name) { return object(name).getComponent<SpriteRenderer>()->enabled(); }
  std::string sprite(const std::string& name) { return object(name).getComponent<SpriteRenderer>()->sprite(); }
  std::string text(const std::string& name) { return object(name).getComponent<TextLabel>()->text(); }
  bool playing(const std::string& name) { return object(name).getComponent<AudioSource>()->isPlaying(); }
  MenuScript& menu() { return *object("Interface").getComponent<MenuScript>(); }
  std::string saveFile() const { return saves_.file("OrvaneSave.xml"); }

  /// A picture of the room of that name (the engine only asks whether there is one).
  void addRoomPicture(const std::string& name) {
    std::filesystem::create_directories(std::filesystem::path(assets_) / "Screenshots");
    std::filesystem::copy_file(kShippedAssets / "sprites/ui/map_cover.png",
                               std::filesystem::path(assets_) / "Screenshots" / (name + ".png"));
  }

 private:
  TempDirectory saves_;
  TempDirectory assetDir_;
  std::string assets_ = assetDir_.path();
  std::unique_ptr<SceneHarness> harness_;
};

}  // namespace orv::test
