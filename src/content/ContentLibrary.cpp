/*
 * Finds, plans, builds and checks the scenes of one assets folder. In play, the engine calls back
 * through attach, buildScene asks plan for the scene's object trees, and instantiate turns them
 * into live objects; plans are cached by scene name, so a second visit skips the reading. checkAll
 * takes a separate path: it reads everything again with its own prefab library and collects
 * messages instead of stopping at the first. Both paths share the registry, which decides what
 * behaviours the data may name and which handlers they answer.
 */
#include "content/ContentLibrary.h"

#include <algorithm>

#include "content/ContentError.h"
#include "content/GameBehaviours.h"
#include "content/PrefabBuilder.h"
#include "content/RoomPictureCheck.h"
#include "state/RoomNumber.h"
#include "platform/media/Camera.h"
#include "platform/media/TextLabel.h"
#include "platform/scene/UIButton.h"

namespace orv {

namespace {

// Returns the names without their extension, so "rooms/012.tmx" is listed as "012". The error code
// keeps a folder that cannot be opened from throwing: the list is then empty. Directory order is
// unspecified, hence the sort, which also gives checkAll a stable message order.
std::vector<std::string> filesIn(const std::filesystem::path& dir, const std::string& extension) {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
    if (entry.is_regular_file(ec) && entry.path().extension() == extension)
      names.push_back(entry.path().stem().string());
  std::sort(names.begin(), names.end());
  return names;
}

bool isFile(const std::filesystem::path& p) {
  std::error_code ec;
  return std::filesystem::is_regular_file(p, ec);
}

/// The object of the scene plan that a built object belongs to: the root above it.
const GameObject& rootOf(const GameObject& object) {
  const GameObject* o = &object;
  while (o->parent()) o = o->parent();
  return *o;
}

}  // namespace

// Also handed to the engine in attach as its failure display, so it takes nothing from the library
// and works from the scene and message alone.
void showContentError(Scene& scene, const std::string& message) {
  GameObject& camera = scene.createObject("ContentErrorCamera");
  camera.setLocalPosition({0.0f, 0.0f, -10.0f});
  camera.addComponent<Camera>(CameraDef{});
  GameObject& label = scene.createObject("ContentError");
  TextDef text;
  text.text = message;
  text.screenSpace = true;
  text.anchor = Anchor::Center;
  text.fontSize = 28.0f;
  text.color = {1.0f, 0.55f, 0.5f, 1.0f};
  label.addComponent<TextLabel>(text);
}

ContentLibrary::ContentLibrary(std::filesystem::path assetsDir)
    : ContentLibrary(std::move(assetsDir), gameBehaviours()) {}

// The order of the members matters: prefabs_ keeps pointers to registry_ and resources_, and
// resources_ is made from assets_, so each must be declared before its user. The same pointers are
// why the library cannot simply be copied.
ContentLibrary::ContentLibrary(std::filesystem::path assetsDir, BehaviourRegistry registry)
    : assets_(std::move(assetsDir)), registry_(std::move(registry)), resources_(assets_),
      prefabs_(assets_, registry_, resources_) {}

std::filesystem::path ContentLibrary::roomFile(const std::string& name) const {
  return assets_ / "rooms" / (name + ".tmx");
}

std::filesystem::path ContentLibrary::sceneFile(const std::string& name) const {
  return assets_ / "scenes" / (name + ".json");
}

// The name is tested before any path is made from it, so a name with a slash or dots never reaches
// the file system. An empty name is no scene either.
bool ContentLibrary::sceneExists(const std::string& name) const {
  return isPlainName(name) && (isFile(roomFile(name)) || isFile(sceneFile(name)));
}

std::vector<std::string> ContentLibrary::roomNames() const { return filesIn(assets_ / "rooms", ".tmx"); }

std::vector<std::string> ContentLibrary::sceneFileNames() const { return filesIn(assets_ / "scenes", ".json"); }

// A room file wins over a scene file of the same name. A plan is stored after it was read without
// error, so a scene that failed is read again on the next call. References into a std::map survive
// later insertions, so the returned plan stays valid while others are added.
const RoomPlan& ContentLibrary::plan(const std::string& name) {
  if (const auto known = plans_.find(name); known != plans_.end()) return known->second;
  if (!sceneExists(name))
    throw ContentError(
        assets_.string(), "",
        "there is no scene \"" + name + "\" (neither rooms/" + name + ".tmx nor scenes/" + name + ".json)");
  RoomPlan planned;
  if (isFile(roomFile(name))) {
    planned = planRoom(roomFile(name), prefabs_);
  } else {
    planned.objects = planSceneFile(sceneFile(name), prefabs_);
  }
  return plans_.emplace(name, std::move(planned)).first->second;
}

std::vector<PlannedObject> ContentLibrary::planSceneFile(const std::filesystem::path& file, PrefabLibrary& prefabs) {
  const nlohmann::json data = PrefabLibrary::readJsonFile(file);
  if (!data.is_object() || !data.contains("objects") || !data.at("objects").is_array())
    throw ContentError(file.string(), "", "a scene file is an object { \"objects\": [ ... ] }");
  for (const auto& [key, value] : data.items())
    if (key != "objects")
      throw ContentError(file.string(), "", "unknown key \"" + key + "\" (a scene file has only \"objects\")");
  std::vector<PlannedObject> objects;
  std::size_t i = 0;
  // Sums the trees of all entries. readNode limits a single tree, so without this sum many trees
  // of permitted size could together exceed the limit.
  std::size_t objectCount = 0;
  for (const nlohmann::json& entry : data.at("objects")) {
    const std::string where = "objects[" + std::to_string(i++) + "]";
    PlannedObject p{prefabs.readNode(entry, file.string(), where), where, ""};
    objectCount += treeSize(p.node).objects;
    if (objectCount > kMaxSceneObjects)
      throw ContentError(file.string(), where,
                         "the scene builds more than " + std::to_string(kMaxSceneObjects) +
                             " objects, the most a scene may build");
    // readNode expands the include and leaves no trace of it in the node, so the prefab's name is
    // taken from the raw data.
    if (entry.is_object() && entry.contains("prefab") && entry.at("prefab").is_string())
      p.prefab = entry.at("prefab").get<std::string>();
    // An entry that includes a prefab inherits a name, since a prefab root without one takes its
    // file's name. This therefore catches entries written out in full.
    if (p.node.name.empty()) throw ContentError(file.string(), where, "every object of a scene needs a \"name\"");
    objects.push_back(std::move(p));
  }
  return objects;
}

// Planning happens before the first object is created, so errors in the data leave the scene
// untouched. Exceptions end here and become the returned text, whether they are ContentError or
// another standard exception.
bool ContentLibrary::buildScene(Scene& scene, std::string& error) {
  try {
    for (const PlannedObject& p : plan(scene.name()).objects) instantiate(p.node, scene);
    return true;
  } catch (const std::exception& e) {
    error = e.what();
  }
  // Whatever was built before the failure is destroyed, and the pending removals are carried out,
  // before the message's own camera and label are added. In the other order this loop would
  // destroy them too.
  for (const auto& o : scene.objects()) scene.destroy(*o);
  scene.destroyPending();
  showContentError(scene, error);
  return false;
}

std::optional<Vec3> ContentLibrary::playerStart(const std::string& room) { return plan(room).playerStart; }

// Builds the planned objects in a scratch engine and scene and inspects the live components, so
// inherited and overridden field values are seen as the game would see them. Problems are
// gathered, not thrown, so one call can report several.
std::vector<std::string> ContentLibrary::checkReferences(const std::string& sceneName, const std::filesystem::path& file,
                                                         const std::vector<PlannedObject>& objects) const {
  std::vector<std::string> problems;
  Engine engine(assets_);
  Scene scene(engine, sceneName);
  for (const PlannedObject& p : objects) instantiate(p.node, scene);
  // The plan knows the place of top-level entries, so a problem on a nested object is reported at
  // its root. For a button two levels below the third entry of a scene file, the place is
  // "objects[2]". Objects without a matching entry are named directly.
  auto report = [&](const GameObject& object, const std::string& problem) {
    const std::string& root = rootOf(object).name();
    const auto planned =
        std::find_if(objects.begin(), objects.end(), [&](const PlannedObject& o) { return o.node.name == root; });
    const std::string where = planned == objects.end() ? "object \"" + object.name() + "\"" : planned->where;
    problems.push_back(ContentError(file.string(), where, problem).what());
  };
  for (const auto& object : scene.objects()) {
    for (const auto& component : object->components()) {
      if (const auto* button = dynamic_cast<const UIButton*>(component.get())) {
        if (const std::string problem = buttonProblem(scene, *object, button->def()); !problem.empty())
          report(*object, problem);
        continue;
      }
      const auto* behaviour = dynamic_cast<const Behaviour*>(component.get());
      // Components that are no behaviours, and behaviours the registry does not know, have no kind
      // and are passed over.
      const BehaviourKind* kind = behaviour ? registry_.kindOf(*behaviour) : nullptr;
      if (!kind) continue;
      for (const std::string& problem : kind->check(*behaviour)) report(*object, kind->name() + ": " + problem);
      for (const FieldInfo& field : kind->fields()) {
        if (!field.namesScene) continue;
        // A field marked namesScene must hold a string, because std::get throws for another type
        // in the variant.
        const std::string target = std::get<std::string>(field.get(*behaviour));
        if (sceneExists(target) || (target.empty() && field.mayBeEmpty)) continue;
        report(*object, target.empty() ? kind->name() + "." + field.name + " is empty: it names no scene"
                                       : kind->name() + "." + field.name + " \"" + target +
                                             "\" names no room or scene");
      }
      for (const NeededObject& needed : kind->neededObjects()) {
        // The behaviour looks it up by name on start, which finds active objects only.
        if (scene.find(needed.name)) continue;
        report(*object, kind->name() + " on \"" + object->name() + "\" needs an object named \"" + needed.name +
                            "\", active when the scene starts (" + needed.about + "), and there is none");
      }
    }
  }
  return problems;
}

// Goes from the button to its target object and asks each registered behaviour there whether it
// has the handler; the first that does settles it with an empty result. The names of those that do
// not are collected for the message. A button without a target is looked up on its own object.
std::string ContentLibrary::buttonProblem(const Scene& scene, const GameObject& button, const UIButtonDef& def) const {
  // Buttons of closed menus are inactive at first, and so may be their targets: look at them all.
  const GameObject* target = def.target.empty() ? &button : nullptr;
  // The check of target keeps the first object when several share the name.
  for (const auto& o : scene.objects())
    if (!target && o->name() == def.target) target = o.get();
  if (!target) return "the button's target \"" + def.target + "\" is no object of the scene";
  std::vector<std::string> kinds;
  for (const Behaviour* behaviour : target->behaviours()) {
    const BehaviourKind* kind = registry_.kindOf(*behaviour);
    if (!kind) continue;
    if (kind->handler(def.handler)) return {};
    kinds.push_back(kind->name());
  }
  std::string had;
  for (const std::string& k : kinds) had += (had.empty() ? "" : ", ") + k;
  return "no behaviour of \"" + target->name() + "\" answers the button's handler \"" + def.handler + "\" (" +
         (had.empty() ? std::string("it has no behaviour") : "its behaviours: " + had) + ")";
}

std::vector<std::string> ContentLibrary::checkAll() {
  std::vector<std::string> problems;
  // A mistyped folder must not pass as a clean one.
  std::error_code ec;
  if (!std::filesystem::is_directory(assets_, ec)) return {assets_.string() + ": the content folder does not exist"};
  if (roomNames().empty() && sceneFileNames().empty())
    return {assets_.string() + ": the content folder holds no rooms (rooms/*.tmx) and no scenes (scenes/*.json)"};
  // Fresh caches make this check read the files as they are now, and leave the plans and prefabs
  // used by running scenes alone.
  Resources resources(assets_);
  PrefabLibrary prefabs(assets_, registry_, resources);
  OpaqueTiles opaqueTiles;
  for (const std::string& name : prefabs.names()) {
    try {
      if (!isPlainName(name))
        throw ContentError(prefabs.fileOf(name).string(), "", "prefab names use letters, digits, '_' and '-' only");
      // Loads prefabs that no room uses as well, so their errors show up too. Those that load stay
      // cached in this library for the scene checks below.
      prefabs.prefab(name);
    } catch (const std::exception& e) {
      problems.push_back(e.what());
    }
  }
  // Runs all checks for one scene inside its own try block, so an unreadable scene adds its
  // message and the next one is still checked. The cheap checks of the name come before the file
  // is read.
  const auto checkScene = [&](const std::string& name, const std::filesystem::path& file, bool room) {
    try {
      if (!isPlainName(name))
        throw ContentError(file.string(), "", "scene names use letters, digits, '_' and '-' only");
      // Concerns names made of digits alone: "7" is refused when it is no room name, while
      // "test-7" contains other characters and passes.
      if (room && std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; }) &&
          !isRoomName(name))
        throw ContentError(file.string(), "", "numbered rooms are named with three digits from 000 to 100");
      // plan would pick the room, leaving the scene file unreachable under this name.
      if (room && isFile(sceneFile(name)))
        throw ContentError(file.string(), "",
                           "there is also a scene file " + sceneFile(name).string() + " of the same name");
      const std::vector<PlannedObject> objects = room ? planRoom(file, prefabs).objects : planSceneFile(file, prefabs);
      const std::vector<std::string> references = checkReferences(name, file, objects);
      problems.insert(problems.end(), references.begin(), references.end());
      // The rooms of the world are what players see; test rooms and fixtures show a mechanic.
      if (room && isRoomName(name)) {
        const std::vector<std::string> picture = checkRoomPicture(readTiledMap(file), opaqueTiles);
        problems.insert(problems.end(), picture.begin(), picture.end());
      }
    } catch (const std::exception& e) {
      problems.push_back(e.what());
    }
  };
  for (const std::string& name : roomNames()) checkScene(name, roomFile(name), true);
  for (const std::string& name : sceneFileNames()) checkScene(name, sceneFile(name), false);
  // A broken prefab breaks every room that uses it: say it once.
  std::vector<std::string> unique;
  // Keeps the first of equal messages and the order in which they were found. Moving the texts out
  // is fine because problems is not read again.
  for (std::string& p : problems)
    if (std::find(unique.begin(), unique.end(), p) == unique.end()) unique.push_back(std::move(p));
  return unique;
}

// The callbacks hold this library's address, so scene lookups, scene building and button clicks go
// to the same registry and caches. A failed build has already put its message into the scene when
// buildScene returns false.
void ContentLibrary::attach(Engine& engine) {
  engine.setSceneSource([this](const std::string& name) { return sceneExists(name); },
                        [this](Scene& scene, std::string& error) { return buildScene(scene, error); });
  engine.setHandlerInvoker(
      [this](Behaviour& behaviour, const std::string& handler) { return registry_.invokeHandler(behaviour, handler); });
  engine.setFailureDisplay(showContentError);
}

}  // namespace orv
