#pragma once
// Prefabs: object trees in `assets/prefabs/NAME.json`, read and checked into PrefabNode trees.
//
// A tree is checked completely when it is read: unknown keys, components, behaviours, fields and
// tags, wrong value types, missing images, sounds and animations are all reported here, with the
// file and the object, so that building the objects later cannot fail.

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "content/BehaviourRegistry.h"
#include "content/PrefabModel.h"
#include "platform/support/Resources.h"

namespace orv {

/// The most objects one scene (a room or a scene file) may build, and so one prefab: data could
/// otherwise make a build grow without bound (a prefab that includes another twice, which includes
/// another twice, and so on, doubles at every step).
inline constexpr std::size_t kMaxSceneObjects = 10000;
/// The deepest an object tree may be, objects inside included prefabs counted.
inline constexpr int kMaxObjectDepth = 32;
/// The deepest prefabs may include each other (a prefab that includes one that includes one...).
inline constexpr std::size_t kMaxIncludeDepth = 16;

/// How many objects a tree holds, and how deep it goes (1 for an object without children).
struct TreeSize {
  std::size_t objects = 0;
  int depth = 0;
};
TreeSize treeSize(const PrefabNode& node);

class PrefabLibrary {
 public:
  /// `resources` loads the animation controllers; it must outlive the library.
  PrefabLibrary(std::filesystem::path assetsDir, const BehaviourRegistry& registry, Resources& resources);

  const std::filesystem::path& assetsDir() const { return assets_; }
  /// The file of a prefab: `<assets>/prefabs/NAME.json`.
  std::filesystem::path fileOf(const std::string& name) const;
  bool exists(const std::string& name) const;
  /// Every prefab in the folder, sorted.
  std::vector<std::string> names() const;

  /// The checked tree of a prefab; each prefab is read once per library.
  /// @throws ContentError naming the file, the object and the problem.
  const PrefabNode& prefab(const std::string& name);
  /// Reads one object tree given as data (an entry of a scene file). `file` and `where` say where
  /// it comes from in messages. @throws ContentError
  PrefabNode readNode(const nlohmann::json& data, const std::string& file, const std::string& where);

  /// Sets a behaviour field somewhere in the tree: `setting` is "Field", found on the one behaviour
  /// of the tree that has such a field, or "Behaviour.Field" when several have one.
  /// @throws std::runtime_error for no match, several matches, or a value of the wrong type.
  static void applyField(PrefabNode& root, const std::string& setting, const nlohmann::json& value);

  /// A whole JSON file; a malformed or cut file is reported with its line and column.
  /// @throws ContentError
  static nlohmann::json readJsonFile(const std::filesystem::path& file);

  /// An image for the sprite resource path exists (`<assets>/<path>.png`).
  bool imageExists(const std::string& spritePath) const;

 private:
  PrefabNode readGuarded(const nlohmann::json& data, const std::string& file, const std::string& path, bool isRoot);
  PrefabNode readObject(const nlohmann::json& data, const std::string& file, const std::string& path, bool isRoot);
  ComponentSpec readComponent(const nlohmann::json& data, const std::string& file, const std::string& where);

  std::filesystem::path assets_;
  const BehaviourRegistry* registry_;
  Resources* resources_;
  std::map<std::string, PrefabNode> loaded_;
  std::vector<std::string> loading_;  // prefabs being read, outermost first: finds a prefab that includes itself
};

/// Names of prefabs, rooms and scenes are file names: letters, digits, '_' and '-' only.
bool isPlainName(const std::string& name);

}  // namespace orv
