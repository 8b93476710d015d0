/*
 * Reads JSON object trees into PrefabNode values, checking them on the way so that building needs
 * no checks. prefab loads a named file once and caches it, while readNode reads an object embedded
 * in another file; both go through readGuarded to readObject, which calls itself for children and
 * prefab for includes. Keys reads single values and raises errors that carry the file and the
 * object. loading_ holds the chain of prefabs being read, which exposes cycles and limits nesting.
 * applyField runs last on a tree to override behaviour fields deep inside an included prefab.
 */
#include "content/PrefabLibrary.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "content/ContentError.h"
#include "content/Tags.h"
#include "platform/support/Files.h"
#include "platform/support/JsonText.h"

namespace orv {

namespace {

using json = nlohmann::json;

/// The keys of one JSON object, read with the place they come from for messages.
class Keys {
 public:
  // Keeps references to the data and the file name, so both must outlive the reader; the place is
  // stored as a copy and may be a temporary.
  Keys(const json& data, const std::string& file, std::string where)
      : data_(data), file_(file), where_(std::move(where)) {
    if (!data_.is_object()) fail("expected an object { ... }, got " + jsonQuote(data_));
  }

  [[noreturn]] void fail(const std::string& problem) const { throw ContentError(file_, where_, problem); }

  // Refuses keys outside the list, so a misspelt key is reported with the known ones instead of
  // silently leaving a default in place.
  void allow(std::initializer_list<const char*> keys) const {
    for (const auto& item : data_.items()) {
      // Clang before 16 cannot capture a structured binding in a lambda: the key gets a name of its own.
      const std::string& key = item.key();
      if (std::none_of(keys.begin(), keys.end(), [&](const char* k) { return key == k; })) {
        std::string known;
        for (const char* k : keys) known += std::string(known.empty() ? "" : ", ") + k;
        fail("unknown key \"" + key + "\" (known here: " + known + ")");
      }
    }
  }
  bool has(const char* key) const { return data_.contains(key); }
  const json& at(const char* key) const { return data_.at(key); }

  // An absent key gives the fallback, which is how defaults and values inherited from an included
  // prefab survive. T must be the C++ type that belongs to the given FieldType, because std::get
  // throws otherwise. Conversion errors are caught and raised again with the key and place in
  // front.
  template <class T>
  T get(const char* key, FieldType type, T fallback) const {
    if (!has(key)) return fallback;
    try {
      return std::get<T>(fieldValueFromJson(type, data_.at(key)));
    } catch (const std::runtime_error& e) {
      fail("\"" + std::string(key) + "\" " + e.what());
    }
  }
  std::string text(const char* key, std::string fallback = {}) const {
    return get(key, FieldType::String, std::move(fallback));
  }
  bool flag(const char* key, bool fallback) const { return get(key, FieldType::Bool, fallback); }
  float number(const char* key, float fallback) const { return get(key, FieldType::Float, fallback); }
  int integer(const char* key, int fallback) const { return get(key, FieldType::Int, fallback); }
  Vec2 vec2(const char* key, Vec2 fallback) const {
    const Vec2 v = get(key, FieldType::Vec2, fallback);
    checkExtent(key, std::max(std::fabs(v.x), std::fabs(v.y)));
    return v;
  }
  // With zeroAllowed, as for sprites, [0, 2] passes; without it, as for colliders, the same value
  // is refused. Negative numbers fail in both cases.
  Vec2 size(const char* key, Vec2 fallback, bool zeroAllowed) const {
    const Vec2 s = vec2(key, fallback);
    if (s.x < 0.0f || s.y < 0.0f || (!zeroAllowed && (s.x == 0.0f || s.y == 0.0f)))
      fail("\"" + std::string(key) + "\" must be " + (zeroAllowed ? "zero or positive" : "positive") + ", got " +
           jsonQuote(data_.at(key)));
    return s;
  }
  /// Two or three numbers; a missing third takes `z`.
  Vec3 vec3(const char* key, Vec3 fallback, float z) const {
    if (!has(key)) return fallback;
    const json& v = data_.at(key);
    // Vectors may also be written as text, where a single comma means two numbers: "2, 3" counts
    // as two and "2, 3, 4" does not.
    const bool twoNumbers =
        (v.is_array() && v.size() == 2) || (v.is_string() && std::ranges::count(v.get<std::string>(), ',') == 1);
    Vec3 p = get(key, FieldType::Vec3, fallback);
    if (twoNumbers) p.z = z;
    checkExtent(key, std::max({std::fabs(p.x), std::fabs(p.y), std::fabs(p.z)}));
    return p;
  }
  Color color(const char* key, Color fallback) const {
    if (!has(key)) return fallback;
    const json& v = data_.at(key);
    // Type, count and range are all tested first, so the reads at the end cannot fail. Three
    // numbers make an opaque colour: [1, 0.5, 0] gets alpha 1.
    const bool ok =
        v.is_array() && (v.size() == 3 || v.size() == 4) && std::all_of(v.begin(), v.end(), [](const json& n) {
          const std::optional<float> f = jsonFloat(n);
          return f && *f >= 0.0f && *f <= 1.0f;
        });
    if (!ok)
      fail("\"" + std::string(key) + "\" expects a colour [r, g, b] or [r, g, b, a] of numbers from 0 to 1, got " +
           jsonQuote(v));
    return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), v.size() == 4 ? v[3].get<float>() : 1.0f};
  }
  const std::string& where() const { return where_; }

 private:
  // Positions, sizes, offsets, angles and scales far beyond any room are slips, and the physics
  // cannot hold them.
  void checkExtent(const char* key, float largest) const {
    // The limit itself is still accepted: 100000 passes and 100001 is refused, on either side of
    // zero.
    if (largest > kLargestExtent)
      fail("\"" + std::string(key) + "\" must lie within " + std::to_string(static_cast<int>(kLargestExtent)) +
           " either way, got " + jsonQuote(data_.at(key)));
  }
  static constexpr float kLargestExtent = 100000.0f;

  const json& data_;
  const std::string& file_;
  std::string where_;
};

Anchor readAnchor(const Keys& k) {
  static const std::pair<const char*, Anchor> anchors[] = {
      {"TopLeft", Anchor::TopLeft},        {"Top", Anchor::Top},
      {"TopRight", Anchor::TopRight},      {"Left", Anchor::Left},
      {"Center", Anchor::Center},          {"Right", Anchor::Right},
      {"BottomLeft", Anchor::BottomLeft},  {"Bottom", Anchor::Bottom},
      {"BottomRight", Anchor::BottomRight}};
  const std::string name = k.text("anchor", "Center");
  // Names must match exactly, including capitals. An absent key reads as "Center", while a name
  // that matches nothing ends in fail, which does not return.
  for (const auto& [n, a] : anchors)
    if (name == n) return a;
  k.fail(
      "\"anchor\" must be one of TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight; got \"" +
      name + "\"");
}

constexpr const char* kNotAResourcePath =
    "is not a path inside the assets folder (a relative path such as \"sprites/rock\": no \"..\", no absolute "
    "path, no backslash)";

/// Files named by data stay inside the assets folder.
void checkResourcePath(const Keys& k, const char* key, const std::string& path) {
  // An empty path passes, because sprites and clips may be left out. Callers that need a path test
  // for an empty one themselves.
  if (!path.empty() && !isResourcePath(path)) k.fail(std::string(key) + " \"" + path + "\" " + kNotAResourcePath);
}

// Both limits are inclusive, so a tree of exactly the permitted size or depth is accepted.
void checkTreeSize(const Keys& k, const TreeSize& size) {
  if (size.objects > kMaxSceneObjects)
    k.fail("the object holds more than " + std::to_string(kMaxSceneObjects) + " objects, the most a scene may build");
  if (size.depth > kMaxObjectDepth)
    k.fail("objects are nested more than " + std::to_string(kMaxObjectDepth) +
           " deep (children and the objects of included prefabs counted)");
}

// spec points into the component list of the searched tree, so it is valid just as long as no
// components or children are added to or removed from that tree.
struct FoundBehaviour {
  BehaviourSpec* spec;
  std::string object;
};

// Visits an object before its children and builds the path used in messages: a behaviour on the
// child "Lock" of the root "Door" is listed under "Door/Lock".
void collectBehaviours(PrefabNode& node, const std::string& path, std::vector<FoundBehaviour>& out) {
  for (auto& c : node.components)
    if (auto* b = std::get_if<BehaviourSpec>(&c)) out.push_back({b, path});
  for (auto& child : node.children) collectBehaviours(child, path + "/" + child.name, out);
}

std::string listOf(const std::vector<FoundBehaviour>& found) {
  std::string list;
  for (const auto& f : found) list += (list.empty() ? "" : ", ") + f.spec->kind->name() + " on \"" + f.object + "\"";
  return list;
}

}  // namespace

// Counts the node itself, so a lone object is {1, 1}. For a root with a plain child and a child
// that has one child of its own, the counts go from {1, 1} to {2, 2} and then, adding {2, 2}, to
// {4, 3}.
TreeSize treeSize(const PrefabNode& node) {
  TreeSize size{1, 1};
  for (const PrefabNode& child : node.children) {
    const TreeSize inner = treeSize(child);
    size.objects += inner.objects;
    size.depth = std::max(size.depth, inner.depth + 1);
  }
  return size;
}

// Names become file names, so dots and slashes are refused and a name cannot lead out of its
// folder. The explicit ranges keep the test independent of the locale, and an accented letter is
// refused.
bool isPlainName(const std::string& name) {
  return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
  });
}

// Keeps the addresses of the registry and the resources, not copies, so both must outlive this
// library. The specs in cached prefabs also point to kinds found in that registry.
PrefabLibrary::PrefabLibrary(std::filesystem::path assetsDir, const BehaviourRegistry& registry, Resources& resources)
    : assets_(std::move(assetsDir)), registry_(&registry), resources_(&resources) {}

std::filesystem::path PrefabLibrary::fileOf(const std::string& name) const {
  return assets_ / "prefabs" / (name + ".json");
}

bool PrefabLibrary::exists(const std::string& name) const {
  std::error_code ec;
  return isPlainName(name) && std::filesystem::is_regular_file(fileOf(name), ec);
}

// Includes files whose names isPlainName refuses, so that ContentLibrary::checkAll can report
// them. A missing folder gives an empty list.
std::vector<std::string> PrefabLibrary::names() const {
  std::vector<std::string> found;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(assets_ / "prefabs", ec))
    if (entry.path().extension() == ".json") found.push_back(entry.path().stem().string());
  std::sort(found.begin(), found.end());
  return found;
}

bool PrefabLibrary::imageExists(const std::string& spritePath) const {
  std::error_code ec;
  const std::filesystem::path file = resourceFile(assets_, spritePath, ".png");
  // An empty path from resourceFile counts as a missing image.
  return !file.empty() && std::filesystem::is_regular_file(file, ec);
}

json PrefabLibrary::readJsonFile(const std::filesystem::path& file) {
  std::string text;
  if (const FileStatus read = readWholeFile(file.string(), text); !read) {
    // Separates a file that exists but cannot be read, which gets the reader's own message, from
    // one that is not there to open.
    throw ContentError(file.string(), "", fileExists(file.string()) ? read.message() : "cannot be opened");
  }
  JsonTextError error;
  std::optional<json> data = parseJsonText(text, error);
  if (!data) {
    // An error at or past the last byte means the text stopped too early. In a text of 10 bytes an
    // error at byte 9 is called a cut and one at byte 8 malformed; an empty file counts as cut.
    const bool cut = error.byte + 1 >= text.size();
    throw ContentError(file.string(), jsonLineAndColumn(text, error.byte),
                       cut ? "the file ends in the middle of the data (is it cut?)" : "malformed JSON (" + error.problem + ")");
  }
  return std::move(*data);
}

// Answers from the cache first, then looks for a cycle, a missing file and too deep a chain, and
// only then reads. The cycle test comes before the depth test so that a loop is described as one:
// while A reads B and B asks for A, the message shows "A -> B -> A".
const PrefabNode& PrefabLibrary::prefab(const std::string& name) {
  if (const auto it = loaded_.find(name); it != loaded_.end()) return it->second;
  if (std::find(loading_.begin(), loading_.end(), name) != loading_.end()) {
    std::string chain;
    for (const auto& n : loading_) chain += n + " -> ";
    throw ContentError(fileOf(name).string(), "", "prefab \"" + name + "\" includes itself (" + chain + name + ")");
  }
  // Thrown as a plain runtime_error because this function does not know who asked. readObject
  // catches it and adds the file and object that hold the include.
  if (!exists(name)) throw std::runtime_error("unknown prefab \"" + name + "\": there is no " + fileOf(name).string());
  // Tested before the new name is added, so the chain may hold kMaxIncludeDepth prefabs but no
  // more. The file blamed is the last one in it, whose include goes one step too far.
  if (loading_.size() >= kMaxIncludeDepth) {
    throw ContentError(fileOf(loading_.back()).string(), "",
                       "prefabs include each other more than " + std::to_string(kMaxIncludeDepth) + " deep (" +
                           loading_.front() + " -> ... -> " + loading_.back() + " -> " + name + ")");
  }
  loading_.push_back(name);
  // Takes the name off the chain however the function ends. Without it a prefab that failed to
  // load would stay listed, and the next request for it would be reported as a cycle.
  struct Pop {
    std::vector<std::string>& v;
    ~Pop() { v.pop_back(); }
  } pop{loading_};
  const std::string file = fileOf(name).string();
  // The result enters the cache after a complete read, so a broken prefab is read again and throws
  // again each time it is asked for.
  PrefabNode root = readGuarded(readJsonFile(fileOf(name)), file, "", true);
  if (root.name.empty()) root.name = name;
  return loaded_.emplace(name, std::move(root)).first->second;
}

PrefabNode PrefabLibrary::readNode(const json& data, const std::string& file, const std::string& where) {
  return readGuarded(data, file, where, true);
}

// Wraps the recursion once at the outside, so a JSON library error from any child is caught here
// too. A ContentError is no json::exception and passes through with its more exact place.
PrefabNode PrefabLibrary::readGuarded(const json& data, const std::string& file, const std::string& where, bool isRoot) {
  try {
    return readObject(data, file, where, isRoot);
  } catch (const json::exception& e) {
    // Every check above speaks for itself; this names the file should the data library still object.
    throw ContentError(file, where, std::string("the data cannot be read: ") + e.what());
  }
}

PrefabNode PrefabLibrary::readObject(const json& data, const std::string& file, const std::string& path, bool isRoot) {
  // The name is read ahead of the other keys because error messages need it, even the one for data
  // that is no object; hence the type tests. Inside "Door", a child named "Lock" gets the path
  // "Door/Lock", and a nameless one is reported under "Door".
  const std::string nameHere = data.is_object() && data.contains("name") && data.at("name").is_string()
                                   ? data.at("name").get<std::string>()
                                   : std::string();
  const std::string objectPath = path.empty() ? nameHere : nameHere.empty() ? path : path + "/" + nameHere;
  Keys k(data, file, objectPath.empty() ? std::string("root object") : "object \"" + objectPath + "\"");

  PrefabNode node;
  if (k.has("prefab")) {
    k.allow({"prefab", "name", "tag", "layer", "active", "position", "rotation", "scale", "sizeFromArea", "followsCamera",
             "fields", "components", "children"});
    const std::string base = k.text("prefab");
    try {
      // Copies the cached prefab, so the overrides below change this use of it and not the prefab
      // others include.
      node = prefab(base);
    } catch (const ContentError&) {
      throw;
    } catch (const std::runtime_error& e) {
      k.fail(e.what());
    }
  } else {
    k.allow(
        {"name", "tag", "layer", "active", "position", "rotation", "scale", "sizeFromArea", "followsCamera", "components",
         "children"});
    // A child that includes a prefab may omit its name, since it inherits the prefab's.
    if (!isRoot && nameHere.empty()) k.fail("every child object needs a \"name\"");
  }
  if (k.has("name")) {
    node.name = k.text("name");
    if (node.name.empty()) k.fail("\"name\" must not be empty");
  }
  // Here and below the node's present value is the fallback, so a key that is left out keeps what
  // the included prefab set, or the default of a fresh node.
  node.tag = k.text("tag", node.tag);
  if (!isKnownTag(node.tag)) k.fail("unknown tag \"" + node.tag + "\" (the tags are listed in docs/CONTENT.md)");
  if (k.has("layer")) {
    const std::string layer = k.text("layer");
    if (layer == "Default")
      node.layer = Layer::Default;
    else if (layer == "IgnoreRaycast")
      node.layer = Layer::IgnoreRaycast;
    else
      k.fail("\"layer\" must be \"Default\" or \"IgnoreRaycast\", got \"" + layer + "\"");
  }
  node.active = k.flag("active", node.active);
  node.position = k.vec3("position", node.position, 0.0f);
  // A single number turns the object about z: 90 becomes (0, 0, 90). Lists and text go through
  // vec3 as usual.
  if (k.has("rotation") && k.at("rotation").is_number())
    node.rotation = {0.0f, 0.0f, k.number("rotation", 0.0f)};
  else
    node.rotation = k.vec3("rotation", node.rotation, 0.0f);
  node.scale = k.vec3("scale", node.scale, 1.0f);
  if (k.has("sizeFromArea")) {
    if (!isRoot) k.fail("\"sizeFromArea\" is read on a prefab's root object only");
    node.sizeFromArea = k.flag("sizeFromArea", false);
  }
  if (k.has("followsCamera")) {
    if (!isRoot) k.fail("\"followsCamera\" is read on a prefab's root object only");
    node.followsCamera = k.flag("followsCamera", false);
  }
  // Components are appended to those of an included prefab and do not replace them. Messages count
  // from 1 within this list, so inherited components do not shift the numbers.
  if (k.has("components")) {
    if (!k.at("components").is_array()) k.fail("\"components\" expects a list [ ... ]");
    std::size_t i = 0;
    for (const json& c : k.at("components"))
      node.components.push_back(readComponent(c, file, k.where() + ", component " + std::to_string(++i)));
  }
  if (k.has("children")) {
    if (!k.at("children").is_array()) k.fail("\"children\" expects a list [ ... ]");
    // Counted child by child, so that a tree too large is refused before it is all in memory.
    TreeSize size = treeSize(node);
    for (const json& c : k.at("children")) {
      node.children.push_back(readObject(c, file, objectPath, false));
      const TreeSize child = treeSize(node.children.back());
      size.objects += child.objects;
      size.depth = std::max(size.depth, child.depth + 1);
      checkTreeSize(k, size);
    }
  }
  // Comes after components and children so that settings can reach behaviours added just above as
  // well as inherited ones. The list of allowed keys admits "fields" together with "prefab" and
  // not on other objects.
  if (k.has("fields")) {
    if (!k.at("fields").is_object()) k.fail("\"fields\" expects an object { \"Field\": value, ... }");
    for (const auto& [setting, value] : k.at("fields").items()) {
      try {
        applyField(node, setting, value);
      } catch (const std::runtime_error& e) {
        k.fail(e.what());
      }
    }
  }
  return node;
}

// Reads the type first so that later messages can name it, then handles the engine components and
// last the registered behaviours, so a behaviour with an engine component's name could not be
// reached. In each branch a fresh def supplies the defaults.
ComponentSpec PrefabLibrary::readComponent(const json& data, const std::string& file, const std::string& where) {
  if (!data.is_object() || !data.contains("type") || !data.at("type").is_string())
    throw ContentError(file, where, "a component needs a \"type\" (an engine component or a behaviour name)");
  const std::string type = data.at("type").get<std::string>();
  Keys k(data, file, where + " (" + type + ")");
  if (type == "Rigidbody2D") {
    k.allow({"type", "kinematic", "gravityScale", "constraints", "mass", "linearDamping"});
    RigidbodyDef d;
    d.kinematic = k.flag("kinematic", d.kinematic);
    d.gravityScale = k.number("gravityScale", d.gravityScale);
    d.constraints = k.integer("constraints", d.constraints);
    // The three values are bits that add up: 5 is 1 + 4 and freezes x and rotation.
    if (d.constraints < 0 || d.constraints > 7)
      k.fail("\"constraints\" must be 0 to 7 (1 freeze x, 2 freeze y, 4 freeze rotation)");
    d.mass = k.number("mass", d.mass);
    if (d.mass < 0.0f) k.fail("\"mass\" must not be negative");
    d.linearDamping = k.number("linearDamping", d.linearDamping);
    return d;
  }
  if (type == "BoxCollider2D") {
    k.allow({"type", "size", "offset", "isTrigger", "enabled", "density", "friction", "surfaceSpeed", "collisionGroup"});
    BoxColliderDef d;
    d.size = k.size("size", d.size, false);
    d.offset = k.vec2("offset", d.offset);
    d.isTrigger = k.flag("isTrigger", d.isTrigger);
    d.enabled = k.flag("enabled", d.enabled);
    d.density = k.number("density", d.density);
    d.friction = k.number("friction", d.friction);
    d.surfaceSpeed = k.number("surfaceSpeed", d.surfaceSpeed);
    if (d.density < 0.0f || d.friction < 0.0f) k.fail("\"density\" and \"friction\" must not be negative");
    d.collisionGroup = k.integer("collisionGroup", d.collisionGroup);
    // The bounds are those of a signed 16-bit integer.
    if (d.collisionGroup < -32768 || d.collisionGroup > 32767) k.fail("\"collisionGroup\" must be -32768 to 32767");
    return d;
  }
  if (type == "SpriteRenderer") {
    k.allow({"type", "sprite", "order", "visible", "flipX", "flipY", "color", "size", "offset"});
    SpriteDef d;
    d.sprite = k.text("sprite");
    // The path is checked before a file is looked up, so a path leading out of the folder gets its
    // own message and not one about a missing image.
    checkResourcePath(k, "sprite", d.sprite);
    if (!d.sprite.empty() && !imageExists(d.sprite))
      k.fail("sprite \"" + d.sprite + "\": the image " + (assets_ / (d.sprite + ".png")).string() + " is missing");
    d.order = k.integer("order", d.order);
    d.visible = k.flag("visible", d.visible);
    d.flipX = k.flag("flipX", d.flipX);
    d.flipY = k.flag("flipY", d.flipY);
    d.color = k.color("color", d.color);
    d.size = k.size("size", d.size, true);
    d.offset = k.vec2("offset", d.offset);
    return d;
  }
  if (type == "Animator") {
    k.allow({"type", "controller"});
    AnimatorSpec d;
    d.controllerPath = k.text("controller");
    if (d.controllerPath.empty()) k.fail("an Animator needs a \"controller\" (e.g. \"animations/Prince\")");
    checkResourcePath(k, "controller", d.controllerPath);
    try {
      // The controller is loaded while reading and kept in the spec, so the builder can hand it to
      // the Animator without touching a file or meeting an error.
      d.controller = resources_->animation(d.controllerPath);
    } catch (const std::runtime_error& e) {
      k.fail(std::string("animation controller: ") + e.what());
    }
    // Looks at the frames of all states now; otherwise a missing image would come to light only
    // when its state is played.
    for (const auto& state : d.controller->states)
      for (const auto& frame : state.frames)
        if (!isResourcePath(frame))
          k.fail("animation \"" + d.controllerPath + "\", state \"" + state.name + "\": the frame \"" + frame +
                 "\" " + kNotAResourcePath);
        else if (!imageExists(frame))
          k.fail("animation \"" + d.controllerPath + "\", state \"" + state.name + "\": the image " +
                 (assets_ / (frame + ".png")).string() + " is missing");
    return d;
  }
  if (type == "AudioSource") {
    k.allow({"type", "clip", "loop", "volume", "maxDistance", "playOnStart"});
    AudioSourceDef d;
    d.clip = k.text("clip");
    checkResourcePath(k, "clip", d.clip);
    std::error_code ec;
    if (!d.clip.empty() && !std::filesystem::is_regular_file(assets_ / (d.clip + ".wav"), ec))
      k.fail("clip \"" + d.clip + "\": the sound " + (assets_ / (d.clip + ".wav")).string() + " is missing");
    d.loop = k.flag("loop", d.loop);
    d.volume = k.number("volume", d.volume);
    d.maxDistance = k.number("maxDistance", d.maxDistance);
    d.playOnStart = k.flag("playOnStart", d.playOnStart);
    return d;
  }
  if (type == "AudioListener") {
    k.allow({"type", "enabled"});
    return AudioListenerSpec{k.flag("enabled", true)};
  }
  if (type == "TextLabel") {
    k.allow({"type", "text", "screenSpace", "anchor", "fontSize", "color", "visible", "bold", "order"});
    TextDef d;
    d.text = k.text("text");
    d.screenSpace = k.flag("screenSpace", d.screenSpace);
    d.anchor = readAnchor(k);
    d.fontSize = k.number("fontSize", d.fontSize);
    if (d.fontSize <= 0.0f) k.fail("\"fontSize\" must be positive");
    d.color = k.color("color", d.color);
    d.visible = k.flag("visible", d.visible);
    d.bold = k.flag("bold", d.bold);
    d.order = k.integer("order", d.order);
    return d;
  }
  if (type == "Camera") {
    k.allow({"type", "orthographic", "orthographicSize", "fieldOfView", "background", "enabled"});
    CameraDef d;
    d.orthographic = k.flag("orthographic", d.orthographic);
    d.orthographicSize = k.number("orthographicSize", d.orthographicSize);
    d.fieldOfView = k.number("fieldOfView", d.fieldOfView);
    if (d.orthographicSize <= 0.0f || d.fieldOfView <= 0.0f)
      k.fail("\"orthographicSize\" and \"fieldOfView\" must be positive");
    d.background = k.color("background", d.background);
    d.enabled = k.flag("enabled", d.enabled);
    return d;
  }
  if (type == "UIButton") {
    k.allow({"type", "handler", "target", "size", "interactable"});
    UIButtonDef d;
    d.handler = k.text("handler");
    if (d.handler.empty()) k.fail("a UIButton needs a \"handler\" (the name its target's behaviours answer to)");
    d.target = k.text("target");
    d.size = k.size("size", d.size, false);
    d.interactable = k.flag("interactable", d.interactable);
    return d;
  }
  if (type == "Cloth") {
    k.allow({"type", "sprite", "size", "columns", "rows", "pinned", "gravity", "externalAcceleration",
             "randomAcceleration", "damping", "iterations", "order", "color", "seed"});
    ClothDef d;
    d.sprite = k.text("sprite");
    if (d.sprite.empty()) k.fail("a Cloth needs a \"sprite\" (e.g. \"sprites/menu/flag\")");
    if (!imageExists(d.sprite))
      k.fail("sprite \"" + d.sprite + "\": the image " + (assets_ / (d.sprite + ".png")).string() + " is missing");
    d.size = k.size("size", d.size, false);
    d.columns = k.integer("columns", d.columns);
    d.rows = k.integer("rows", d.rows);
    // The cloth is simulated every step: a bound on its particles keeps a typing slip from stalling the game.
    if (d.columns < 2 || d.rows < 2 || d.columns > 64 || d.rows > 64) k.fail("\"columns\" and \"rows\" must be 2 to 64");
    static const std::pair<const char*, ClothEdge> edges[] = {
        {"Left", ClothEdge::Left}, {"Right", ClothEdge::Right}, {"Top", ClothEdge::Top}, {"Bottom", ClothEdge::Bottom}};
    const std::string edge = k.text("pinned", "Left");
    const auto found = std::find_if(std::begin(edges), std::end(edges), [&](const auto& e) { return edge == e.first; });
    if (found == std::end(edges)) k.fail("\"pinned\" must be one of Left, Right, Top, Bottom; got \"" + edge + "\"");
    d.pinned = found->second;
    // Two numbers leave z at the default gravity's z, whereas the two accelerations below get z =
    // 0.
    d.gravity = k.vec3("gravity", d.gravity, d.gravity.z);
    d.externalAcceleration = k.vec3("externalAcceleration", d.externalAcceleration, 0.0f);
    d.randomAcceleration = k.vec3("randomAcceleration", d.randomAcceleration, 0.0f);
    d.damping = k.number("damping", d.damping);
    if (d.damping < 0.0f || d.damping >= 1.0f) k.fail("\"damping\" must be at least 0 and below 1");
    d.iterations = k.integer("iterations", d.iterations);
    if (d.iterations < 1 || d.iterations > 50) k.fail("\"iterations\" must be 1 to 50");
    d.order = k.integer("order", d.order);
    d.color = k.color("color", d.color);
    // Read as a signed integer and then converted, so a negative seed is accepted and wraps
    // around: -1 becomes 4294967295.
    d.seed = static_cast<std::uint32_t>(k.integer("seed", static_cast<int>(d.seed)));
    return d;
  }
  // The spec keeps this pointer, and the builder later uses it to create the behaviour, so the
  // registry's kinds must stay where they are.
  const BehaviourKind* kind = registry_->find(type);
  if (!kind)
    k.fail("unknown component \"" + type +
           "\": it is neither an engine component (Rigidbody2D, BoxCollider2D, SpriteRenderer, Animator, AudioSource, "
           "AudioListener, TextLabel, Camera, UIButton, Cloth) nor a registered behaviour");
  // A behaviour's own values sit under "fields", apart from the keys read here, so a field may be
  // called "type" or "enabled" without a clash.
  k.allow({"type", "enabled", "fields"});
  BehaviourSpec spec;
  spec.kind = kind;
  spec.enabled = k.flag("enabled", true);
  if (k.has("fields")) {
    if (!k.at("fields").is_object()) k.fail("\"fields\" expects an object { \"Field\": value, ... }");
    for (const auto& [name, value] : k.at("fields").items()) {
      try {
        // Values are converted to the field's declared type while reading, and a failure is
        // reported at this component. Building then just assigns them.
        const FieldInfo& f = kind->requireField(name);
        spec.set(f, kind->convert(f, value));
      } catch (const std::runtime_error& e) {
        k.fail(e.what());
      }
    }
  }
  return spec;
}

// Sets one behaviour field somewhere in the tree, which must fit exactly one behaviour. Errors are
// plain runtime_errors, because the caller knows the file and object and adds them. The tree
// belongs to the caller, so a cached prefab is not changed.
void PrefabLibrary::applyField(PrefabNode& root, const std::string& setting, const json& value) {
  std::vector<FoundBehaviour> all;
  collectBehaviours(root, root.name, all);
  const std::size_t dot = setting.find('.');
  // The text is split at its first dot: "Mover.speed" asks for the field "speed" of a behaviour
  // "Mover", while "speed" alone searches all behaviours.
  const std::string behaviour = dot == std::string::npos ? std::string() : setting.substr(0, dot);
  const std::string field = dot == std::string::npos ? setting : setting.substr(dot + 1);
  std::vector<FoundBehaviour> matches;
  for (const auto& f : all)
    if (behaviour.empty() ? f.spec->kind->field(field) != nullptr : f.spec->kind->name() == behaviour)
      matches.push_back(f);
  const std::string behaviours = all.empty() ? "it has no behaviours" : "its behaviours: " + listOf(all);
  if (matches.empty()) {
    if (behaviour.empty())
      throw std::runtime_error("unknown field \"" + field + "\": no behaviour of \"" + root.name + "\" has it (" +
                               behaviours + ")");
    throw std::runtime_error("unknown behaviour \"" + behaviour + "\" in \"" + setting + "\": \"" + root.name +
                             "\" has none of that name (" + behaviours + ")");
  }
  // Two behaviours of the same kind in the tree also make a full Behaviour.Field ambiguous. The
  // advice to write that form is then left out, as it would not help.
  if (matches.size() > 1)
    throw std::runtime_error("\"" + setting + "\" is ambiguous: it fits " + listOf(matches) +
                             (behaviour.empty() ? "; write Behaviour.Field" : ""));
  const BehaviourKind& kind = *matches.front().spec->kind;
  const FieldInfo& f = kind.requireField(field);
  // Writes through the pointer gathered above, straight into the component inside root.
  matches.front().spec->set(f, kind.convert(f, value));
}

}  // namespace orv
