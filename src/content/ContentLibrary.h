#pragma once
// The game's content folder as scenes: rooms made in Tiled (`rooms/NAME.tmx`), scene files for the
// scenes that are no rooms (`scenes/NAME.json`, such as "MainMenu"), and the prefabs both use.
//
// Hook it to the engine with `attach(engine)`; the library must outlive the engine's use of it.
// A scene that cannot be built never crashes the game: the scene then shows the message instead.

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "content/BehaviourRegistry.h"
#include "content/PrefabLibrary.h"
#include "content/RoomBuilder.h"
#include "platform/scene/Engine.h"
#include "platform/scene/UIButton.h"

namespace orv {

class ContentLibrary {
 public:
  /// The content in `assetsDir`, with every game behaviour registered.
  explicit ContentLibrary(std::filesystem::path assetsDir);
  /// The content in `assetsDir` with the behaviours of `registry` (tests bring their own).
  ContentLibrary(std::filesystem::path assetsDir, BehaviourRegistry registry);
  ContentLibrary(const ContentLibrary&) = delete;
  ContentLibrary& operator=(const ContentLibrary&) = delete;

  const std::filesystem::path& assetsDir() const { return assets_; }
  const BehaviourRegistry& registry() const { return registry_; }
  std::filesystem::path roomFile(const std::string& name) const;
  std::filesystem::path sceneFile(const std::string& name) const;

  /// A room `rooms/NAME.tmx` or a scene file `scenes/NAME.json` exists.
  bool sceneExists(const std::string& name) const;
  /// Builds the scene named `scene.name()` into the empty scene. On failure returns false with one
  /// message naming the file, the line or object and the problem; the scene then holds only a
  /// camera and a screen label that shows the message.
  bool buildScene(Scene& scene, std::string& error);
  /// Checks every room, scene file and prefab, that every field naming a scene (an exit's room)
  /// names one that exists, that every button's handler has a behaviour to answer it, and what
  /// each behaviour's own check finds in the room.
  /// One message per problem; empty when all is well.
  std::vector<std::string> checkAll();
  /// Where the room's map puts the player itself (a Player object in the map), if it does.
  /// Designers and tests starting a room from the command line use it as the entry position.
  /// @throws ContentError when the room cannot be read.
  std::optional<Vec3> playerStart(const std::string& room);

  /// The names of every room and of every scene file, sorted.
  std::vector<std::string> roomNames() const;
  std::vector<std::string> sceneFileNames() const;

  /// Makes the engine load its scenes from this library, and hands button clicks to the handlers
  /// of its behaviours.
  void attach(Engine& engine);

 private:
  /// The scene's plan, read once and kept: rooms are rebuilt from it every time they are entered.
  const RoomPlan& plan(const std::string& name);
  std::vector<PlannedObject> planSceneFile(const std::filesystem::path& file, PrefabLibrary& prefabs);
  /// What a built scene refers to: every scene-name field names a scene that exists, every
  /// button's handler is answered by a behaviour of its target; and what each behaviour's own
  /// check says of it.
  std::vector<std::string> checkReferences(const std::string& scene, const std::filesystem::path& file,
                                           const std::vector<PlannedObject>& objects) const;
  /// Why a click on the button would reach no handler, or "".
  std::string buttonProblem(const Scene& scene, const GameObject& button, const UIButtonDef& def) const;

  std::filesystem::path assets_;
  BehaviourRegistry registry_;
  // Parsed prefabs, animations and checked sprites, and the plans of the scenes met so far, kept for
  // the life of the library so that a room change reads no file twice.
  Resources resources_;
  PrefabLibrary prefabs_;
  std::map<std::string, RoomPlan> plans_;
};

/// Puts the message on an otherwise empty scene: a camera and one screen label.
void showContentError(Scene& scene, const std::string& message);

}  // namespace orv
