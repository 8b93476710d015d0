#pragma once
// Rooms for tests, built from the shipped prefabs (assets/prefabs) the way the game builds a room
// from its map.
//
// A TestRoom has what every room has (RoomScript, RoomCamera, Player and Interface, planned as the
// game plans them) and what the test puts in it: prefabs by name with their centre at a world
// position, their public fields set as a map's custom properties set them, areas sized as a Tiled
// rectangle sizes them, and static solid boxes where a map would have solid tiles. A small Tiled
// map in tests/fixtures serves as well (`TestRoom::fromMap`). World units: one tile is one unit,
// y points up, the room camera looks at the origin and sees x -8.89..8.89 and y -5..5.
//
//   test::TestRoom room;                                   // a room named "Test"
//   room.solid("Floor", -9, 9, -5, -4);                    // left, right, bottom, top
//   room.place("Player", {-7, -3.4f});                     // moves the room's own prince
//   room.place("Rock", {-3, -3.5f}).set("IsElevatorBox", true);
//   room.place("Rock", {0, -3.5f}).name("Rock2");          // names are unique in a room
//   room.place("Water", {6, -3}).size(4, 2);               // an area, as a Tiled rectangle
//   test::SceneHarness h(room);                            // frame by frame (SceneHarness.h)
//   const test::Dump end = test::play(room, "orvane-input 1\n@0 press Right\n@59 release Right\n");
//
// The room's objects come in the order of a room's scene: the standard objects first, then the
// rest in the order placed. Mistakes (an unknown prefab or field, a field of the wrong type, an
// unknown tag, two objects of one name) throw std::invalid_argument saying what is wrong.

#include <algorithm>
#include <filesystem>
#include <functional>
#include <list>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/GameBehaviours.h"
#include "content/PrefabBuilder.h"
#include "content/PrefabLibrary.h"
#include "content/RoomBuilder.h"
#include "content/Tags.h"
#include "platform/scene/Scene.h"

namespace orv::test {

/// The shipped assets folder.
inline const std::filesystem::path kShippedAssets = ORVANE_SOURCE_DIR "/assets";

/// The shipped prefabs with every game behaviour, each read and checked once per test program.
inline PrefabLibrary& shippedPrefabs() {
  static Resources resources(kShippedAssets);
  static PrefabLibrary library(kShippedAssets, gameBehaviours(), resources);
  return library;
}

/// One object of a TestRoom, adjusted as a map object would be.
class Placement {
 public:
  Placement(PrefabNode node, std::string prefab) : node_(std::move(node)), prefab_(std::move(prefab)) {}

  /// Sets a public field as a custom property of a map object does: "Field", or "Behaviour.Field"
  /// when several behaviours of the prefab have one. Values as Tiled stores them: a bool, a
  /// number, a string; vectors as "x,y,z" or as an array.
  Placement& set(const std::string& field, const nlohmann::json& value) {
    try {
      PrefabLibrary::applyField(node_, field, value);
    } catch (const std::runtime_error& e) {
      throw std::invalid_argument("test room object \"" + node_.name + "\": " + e.what());
    }
    return *this;
  }
  /// The object's name in the room (a placed prefab is named after the prefab).
  Placement& name(std::string name) {
    node_.name = std::move(name);
    return *this;
  }
  /// The size of the rectangle a map would draw, in world units: prefabs that take their size
  /// from their area (water, exits, kill areas, hidden walls) size their colliders and sprites to
  /// it; others keep their own size.
  Placement& size(float width, float height) {
    fitToArea(node_, {width, height});
    return *this;
  }

  const PrefabNode& node() const { return node_; }
  const std::string& prefab() const { return prefab_; }

 private:
  friend class TestRoom;
  PrefabNode node_;
  std::string prefab_;  // "" for a solid box
};

class TestRoom {
 public:
  /// A room with the objects every room has. Its name is the scene's name, which some behaviours
  /// read (room "000" is the tutorial; the record of destroyed objects names rooms).
  explicit TestRoom(std::string name = "Test") : name_(std::move(name)) {
    for (const std::string& standard : standardRoomObjects()) objects_.emplace_back(instanceOf(standard), standard);
  }

  /// A Tiled map as the game reads it, standard objects included; its tilesets may be the shipped
  /// ones (a fixture refers to ../../../assets/rooms/tiles.tsx). The room is named after the file
  /// unless a name is given. @throws ContentError naming the map, the line and the problem.
  static TestRoom fromMap(const std::filesystem::path& file, std::string name = {}) {
    TestRoom room(name.empty() ? file.stem().string() : std::move(name), NoObjects{});
    RoomPlan plan = planRoom(file, shippedPrefabs());
    for (PlannedObject& p : plan.objects) room.objects_.emplace_back(std::move(p.node), std::move(p.prefab));
    if (plan.playerStart) room.playerStart_ = plan.playerStart;
    return room;
  }

  const std::string& name() const { return name_; }

  /// Leaves out one of the standard objects ("RoomScript", "RoomCamera", "Player", "Interface").
  TestRoom& without(const std::string& standardObject) {
    const auto it = standardEntry(standardObject);
    if (it == objects_.end())
      throw std::invalid_argument("test room \"" + name_ + "\" has no standard object \"" + standardObject +
                                  "\" to leave out");
    if (standardObject == "Player") playerStart_.reset();
    objects_.erase(it);
    return *this;
  }

  /// Places the prefab with its centre at `at`. Placing one of the standard objects moves the
  /// room's own one, as a map that places it does; a placed Player is where the room starts the
  /// prince (see playerStart).
  Placement& place(const std::string& prefab, Vec2 at) {
    Placement* p = nullptr;
    if (const auto own = standardEntry(prefab); own != objects_.end()) {
      p = &*own;
    } else {
      p = &objects_.emplace_back(instanceOf(prefab), prefab);
      p->node_.name = prefab;
    }
    p->node_.position = {at.x, at.y, p->node_.position.z};
    if (prefab == "Player") playerStart_ = p->node_.position;
    return *p;
  }

  /// A static solid box from `left` to `right` and from `bottom` to `top`, as solid tiles give.
  TestRoom& solid(std::string name, float left, float right, float bottom, float top, std::string tag = "Untagged") {
    if (!(left < right && bottom < top))
      throw std::invalid_argument("test room solid \"" + name + "\": left must lie left of right and bottom below top");
    if (!isKnownTag(tag)) throw std::invalid_argument("test room solid \"" + name + "\": unknown tag \"" + tag + "\"");
    PrefabNode node;
    node.name = std::move(name);
    node.tag = std::move(tag);
    node.position = {(left + right) / 2, (bottom + top) / 2, 0.0f};
    node.components.emplace_back(BoxColliderDef{.size = {right - left, top - bottom}});
    objects_.emplace_back(std::move(node), "");
    return *this;
  }

  /// Code that makes what no prefab makes yet; it runs on the built scene, in the order given.
  TestRoom& then(std::function<void(Scene&)> make) {
    then_.push_back(std::move(make));
    return *this;
  }

  /// Where the room puts the prince: its placed Player (or the map's), if it has one. A game
  /// started in the room by name (`orvane --scene`) enters it there.
  std::optional<Vec3> playerStart() const { return playerStart_; }

  /// The placed object of that name. @throws std::invalid_argument when there is none.
  Placement& object(const std::string& name) {
    for (Placement& p : objects_)
      if (p.node_.name == name) return p;
    throw std::invalid_argument("test room \"" + name_ + "\" has no object \"" + name + "\"");
  }

  /// Builds the room into an empty scene. @throws std::invalid_argument when names repeat.
  void build(Scene& scene) const {
    std::set<std::string> names;
    for (const Placement& p : objects_)
      if (!names.insert(p.node_.name).second)
        throw std::invalid_argument("test room \"" + name_ + "\": two objects are named \"" + p.node_.name +
                                    "\"; give one another name with .name(...)");
    for (const Placement& p : objects_) instantiate(p.node_, scene);
    for (const auto& make : then_) make(scene);
  }
  /// The room as a scene source builds it; the builder keeps its own copy of the room.
  std::function<void(Scene&)> builder() const {
    return [room = *this](Scene& scene) { room.build(scene); };
  }

 private:
  struct NoObjects {};
  TestRoom(std::string name, NoObjects) : name_(std::move(name)) {}

  static PrefabNode instanceOf(const std::string& prefab) {
    try {
      return shippedPrefabs().prefab(prefab);
    } catch (const std::exception& e) {
      throw std::invalid_argument("test room: no prefab \"" + prefab + "\" to place: " + e.what());
    }
  }
  std::list<Placement>::iterator standardEntry(const std::string& name) {
    for (auto it = objects_.begin(); it != objects_.end(); ++it)
      if (it->prefab_ == name && it->node_.name == name &&
          std::find(standardRoomObjects().begin(), standardRoomObjects().end(), name) != standardRoomObjects().end())
        return it;
    return objects_.end();
  }

  std::string name_;
  std::list<Placement> objects_;  // a list: placements stay where they are while more are placed
  std::vector<std::function<void(Scene&)>> then_;
  std::optional<Vec3> playerStart_;
};

}  // namespace orv::test
