/*
 * Turns a Tiled map into a RoomPlan, a list of checked object trees with world positions. A tile
 * layer becomes one object with its colliders; a map object becomes a copy of its prefab, which is
 * then named, placed, sized and given its property values. The standard room objects go to the
 * front of the list, then names are checked across the whole room, and the camera offset is
 * applied last. Problems found on the way are thrown as ContentError with the file and the place
 * in it.
 */
#include "content/RoomBuilder.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <optional>

#include "content/BehaviourRegistry.h"
#include "content/ContentError.h"
#include "content/SolidMerge.h"
#include "content/Tags.h"

namespace orv {

namespace {

// Holds one map while its plan is made. The map is read in the constructor, so a malformed file
// throws before any planning starts. The prefab library is held by reference and must outlive the
// planner.
class Planner {
 public:
  Planner(const std::filesystem::path& file, PrefabLibrary& prefabs)
      : prefabs_(prefabs), map_(readTiledMap(file)), file_(file.string()) {}

  RoomPlan plan() {
    std::vector<PlannedObject> mapped;  // the map's layers and objects, in map order
    int layerIndex = 0;
    std::size_t objectCount = 0;
    // Reads planned.where for the message before the object is moved into the list. A room of
    // exactly kMaxSceneObjects mapped objects still passes.
    const auto add = [&](PlannedObject planned) {
      // Counted as the plan grows, so that a room too large is refused before it is all in memory.
      objectCount += treeSize(planned.node).objects;
      if (objectCount > kMaxSceneObjects)
        throw ContentError(file_, planned.where,
                           "the room builds more than " + std::to_string(kMaxSceneObjects) +
                               " objects, the most a scene may build");
      mapped.push_back(std::move(planned));
    };
    for (const auto& layer : map_.layers) {
      if (const auto* tiles = std::get_if<TiledTileLayer>(&layer)) {
        add(tileLayer(*tiles, layerIndex));
      } else {
        const auto& objects = std::get<TiledObjectLayer>(layer);
        for (const TiledObject& o : objects.objects) add(mapObject(objects, o));
      }
      // Object layers advance the index too, so a tile layer's drawing order follows its place
      // among all layers of the map.
      ++layerIndex;
    }
    RoomPlan room;
    // The standard objects come first and in their fixed order, wherever the map places them. One
    // that the map doesn't place is taken unchanged from its prefab.
    for (const std::string& standard : standardRoomObjects()) {
      const auto own =
          std::find_if(mapped.begin(), mapped.end(), [&](const PlannedObject& p) { return p.prefab == standard; });
      if (own != mapped.end()) {
        if (own->node.name != standard)
          throw ContentError(file_, own->where,
                             "a " + standard +
                                 " placed in the map stands in for the room's own one and must be named \"" + standard +
                                 "\"");
        // Set only when the map itself places a Player; otherwise playerStart keeps the value
        // RoomPlan gives it.
        if (standard == "Player") room.playerStart = own->node.position;
        room.objects.push_back(std::move(*own));
        // Erased so that the loop below doesn't add it a second time. Only the first match is
        // taken: another object of the same prefab stays in map order and needs a name of its own.
        mapped.erase(own);
      } else {
        room.objects.push_back(
            {instanceOf(standard, "the room's standard objects"), "standard object \"" + standard + "\"", standard});
      }
    }
    for (auto& p : mapped) room.objects.push_back(std::move(p));
    checkNames(room);
    placeCamera(room);
    return room;
  }

 private:
  [[noreturn]] void fail(int line, const std::string& what, const std::string& problem) const {
    throw ContentError(file_, "line " + std::to_string(line) + (what.empty() ? "" : ", " + what), problem);
  }

  // Returns a copy, so naming and moving the object leaves the library's cached tree as it was for
  // the next use.
  PrefabNode instanceOf(const std::string& prefab, const std::string& where) {
    try {
      return prefabs_.prefab(prefab);
    } catch (const ContentError&) {
      // Already names its own file and object, so it passes unchanged; this clause must stand
      // before the runtime_error one, which would put the map's place on it instead.
      throw;
    } catch (const std::runtime_error& e) {
      throw ContentError(file_, where, e.what());
    }
  }

  // Makes one object from a whole layer: the drawn tiles first, then one collider for each merged
  // rectangle if the layer is solid. Unknown properties are refused, so a misspelt "solid" can't
  // silently leave a floor without colliders.
  PlannedObject tileLayer(const TiledTileLayer& layer, int layerIndex) {
    const std::string what = "tile layer \"" + layer.name + "\"";
    if (layer.name.empty()) fail(layer.line, "", "a tile layer needs a name");
    std::string tag = "Untagged";
    for (const TiledProperty& p : layer.properties) {
      if (p.name == "solid" && p.value.is_boolean())
        continue;  // isSolidLayer reads it
      else if (p.name == "tag" && p.value.is_string())
        tag = p.value.get<std::string>();
      else if (p.name == "solid" || p.name == "tag")
        fail(p.line, what, "property \"" + p.name + "\" must be a " + (p.name == "solid" ? "bool" : "string"));
      else
        fail(p.line, what, "unknown tile layer property \"" + p.name + "\" (tile layers read \"solid\" and \"tag\")");
    }
    if (!isKnownTag(tag))
      fail(layer.line, what, "unknown tag \"" + tag + "\" (the tags are listed in docs/CONTENT.md)");
    const bool solid = isSolidLayer(layer);

    // A layer without tiles falls back to the map's first tileset, or to none if the map has no
    // tilesets. Otherwise the first tile that isn't empty decides, and the loop below holds the
    // others to it.
    const TiledTileset* tileset = map_.tilesets.empty() ? nullptr : &map_.tilesets.front();
    const auto firstTile = std::find_if(layer.gids.begin(), layer.gids.end(), [](unsigned g) { return g != 0; });
    if (firstTile != layer.gids.end()) tileset = tilesetOf(map_, *firstTile);

    TileLayerDef def;
    def.width = layer.width;
    def.height = layer.height;
    // A hidden layer is still planned, only fully transparent, so its colliders remain.
    def.opacity = layer.visible ? layer.opacity : 0.0f;
    def.order = -100 + layerIndex;
    std::vector<bool> cells;
    for (unsigned gid : layer.gids) {
      if (gid != 0 && tilesetOf(map_, gid) != tileset)
        fail(layer.line, what, "the layer mixes tiles of two tilesets; a tile layer draws from one tileset");
      // Tiles are stored relative to their tileset, with -1 for an empty cell: with firstGid 101,
      // gid 105 becomes 4.
      def.tiles.push_back(gid == 0 ? -1 : static_cast<int>(gid) - tileset->firstGid);
      cells.push_back(gid != 0);
    }
    if (tileset) {
      def.tileset = resourcePath(*tileset, layer.line);
      def.tilePixels = tileset->tileSize;
      def.tilesetColumns = tileset->columns;
    }

    PrefabNode node;
    node.name = layer.name;
    node.tag = tag;
    // The object stands at the layer's upper left corner, and the collider offsets below count
    // from there.
    const Vec2 corner = worldFromMapPixels(layer.offsetX, layer.offsetY, map_.width, map_.height);
    node.position = {corner.x, corner.y, 0.0f};
    node.components.emplace_back(std::move(def));
    if (solid) {
      for (const TileRect& r : mergeSolidCells(layer.width, layer.height, cells)) {
        BoxColliderDef collider;
        collider.size = {static_cast<float>(r.width), static_cast<float>(r.height)};
        // Offsets point to the rectangle's centre, with y negated because rows run downwards. A
        // rectangle at column 2, row 3, 4 wide and 1 high gets size (4, 1) and offset (4, -3.5).
        collider.offset = {static_cast<float>(r.column) + 0.5f * static_cast<float>(r.width),
                           -(static_cast<float>(r.row) + 0.5f * static_cast<float>(r.height))};
        node.components.emplace_back(collider);
      }
    }
    // The empty prefab name keeps a tile layer from being taken for a standard object, even if it
    // is called "Player".
    return {std::move(node), "line " + std::to_string(layer.line) + ", " + what, ""};
  }

  /// The tileset image as a resource path: relative to the assets folder, without ".png".
  std::string resourcePath(const TiledTileset& tileset, int line) const {
    // Compares the path text only, without touching the disk. An absolute path against a relative
    // one gives an empty result, which is refused below like a path that starts with "..".
    const std::filesystem::path relative = tileset.image.lexically_relative(prefabs_.assetsDir().lexically_normal());
    if (relative.empty() || *relative.begin() == "..")
      fail(line, "",
           "the tileset image " + tileset.image.string() + " lies outside the assets folder " +
               prefabs_.assetsDir().string());
    if (relative.extension() != ".png")
      fail(line, "", "the tileset image " + tileset.image.string() + " is not a .png");
    // "tiles/cave.png" below the assets folder becomes "tiles/cave", with forward slashes on every
    // platform.
    return relative.parent_path().empty() ? relative.stem().string()
                                          : (relative.parent_path() / relative.stem()).generic_string();
  }

  // Copies the prefab named by the object's class and fits it to the map. Property errors are
  // reported at the property's own line, other errors at the object's.
  PlannedObject mapObject(const TiledObjectLayer& layer, const TiledObject& o) {
    const std::string what = "object " + (o.name.empty() ? "#" + std::to_string(o.id) : "\"" + o.name + "\"") +
                             (o.type.empty() ? "" : " (" + o.type + ")");
    if (o.type.empty()) fail(o.line, what, "the object has no class naming its prefab (set Class, or Type, in Tiled)");
    if (o.name.empty()) fail(o.line, what, "the object has no name; every room object needs a unique name");
    PrefabNode node = instanceOf(o.type, "line " + std::to_string(o.line) + ", " + what);
    node.name = o.name;

    // Finds the centre in map pixels, since a rectangle's x and y are its upper left corner and a
    // tile object's its lower left. At (32, 64) with size 16 by 32, a rectangle is centred on (40,
    // 80) and a tile object on (40, 48); a point stays where it is.
    double cx = o.x + layer.offsetX, cy = o.y + layer.offsetY;
    if (o.shape == TiledObject::Shape::Rectangle) {
      cx += 0.5 * o.width;
      cy += 0.5 * o.height;
    } else if (o.shape == TiledObject::Shape::Tile) {
      cx += 0.5 * o.width;
      cy -= 0.5 * o.height;  // a tile object stands on its y
    }
    const Vec2 centre = worldFromMapPixels(cx, cy, map_.width, map_.height);
    // The map has no depth, so z stays as the prefab sets it.
    node.position = {centre.x, centre.y, node.position.z};

    // An object drawn without width or height keeps the prefab's own sizes instead of shrinking to
    // nothing.
    const bool hasArea = o.shape != TiledObject::Shape::Point && o.width > 0.0 && o.height > 0.0;
    if (hasArea)
      fitToArea(node, {static_cast<float>(o.width / kTilePixels), static_cast<float>(o.height / kTilePixels)});
    for (const TiledProperty& p : o.properties) {
      try {
        PrefabLibrary::applyField(node, p.name, p.value);
      } catch (const std::runtime_error& e) {
        // Tiled makes a new property a string; the usual slip is not choosing its type.
        const std::string message = e.what();
        // Recognised by the wording of the caught message, so a change to that wording silently
        // drops the hint. Vector fields are left out because none of the types the hint offers
        // would suit them.
        const bool untyped = p.value.is_string() && message.find("got the string") != std::string::npos &&
                             message.find("expects a Vec") == std::string::npos;
        fail(p.line, what, message + (untyped ? " (give the property its type in Tiled: bool, int or float)" : ""));
      }
    }
    return {std::move(node), "line " + std::to_string(o.line) + ", " + what, o.type};
  }

  /// The room's own look at itself: the map property `cameraOffset` moves the room camera from the
  /// map's centre, and whatever is laid out on the screen (the heads-up display, the tutorial's
  /// markers) moves with it, so that it still stands where the camera shows it.
  void placeCamera(RoomPlan& room) const {
    const Vec2 offset = cameraOffset();
    Vec2 looksAt;
    // The camera is moved in a pass of its own, because objects that follow it may stand before it
    // in the list. With the camera at (0, 0) and an offset of (2, -1), an object laid out at (0,
    // 3) ends at (2, 2).
    for (PlannedObject& p : room.objects)
      if (p.prefab == "RoomCamera") {
        p.node.position.x += offset.x;
        p.node.position.y += offset.y;
        looksAt = {p.node.position.x, p.node.position.y};
      }
    for (PlannedObject& p : room.objects)
      if (p.node.followsCamera) {
        p.node.position.x += looksAt.x;
        p.node.position.y += looksAt.y;
      }
  }

  Vec2 cameraOffset() const { return cameraOffsetOf(map_); }

  // Collects all inner names before looking at any root, so a clash is found whichever object
  // comes first. A root may not share a name with its own descendants either, but two inner
  // objects may have the same name.
  void checkNames(const RoomPlan& room) const {
    std::map<std::string, std::string> inside;  // names used below a root, and by which root
    for (const PlannedObject& p : room.objects) collectInner(p.node, p.node.name, inside);
    std::map<std::string, const PlannedObject*> roots;
    for (const PlannedObject& p : room.objects) {
      if (const auto it = roots.find(p.node.name); it != roots.end())
        throw ContentError(file_, p.where,
                           "the name \"" + p.node.name + "\" is taken by " + it->second->where +
                               "; object names must be unique in a room");
      if (const auto it = inside.find(p.node.name); it != inside.end())
        throw ContentError(file_, p.where,
                           "the name \"" + p.node.name + "\" is also used inside \"" + it->second +
                               "\"; object names must be unique in a room");
      roots.emplace(p.node.name, &p);
    }
  }

  static void collectInner(const PrefabNode& node, const std::string& root,
                           std::map<std::string, std::string>& inside) {
    for (const PrefabNode& child : node.children) {
      // Keeps the first root for a repeated name; it is needed only for the message.
      inside.emplace(child.name, root);
      collectInner(child, root, inside);
    }
  }

  PrefabLibrary& prefabs_;
  TiledMap map_;
  std::string file_;
};

}  // namespace

const std::vector<std::string>& standardRoomObjects() {
  static const std::vector<std::string> names = {"RoomScript", "RoomCamera", "Player", "Interface"};
  return names;
}

// Changes the components of the root only. Children keep their sizes, and a collider keeps its
// offset.
void fitToArea(PrefabNode& node, Vec2 size) {
  if (!node.sizeFromArea) return;
  for (ComponentSpec& c : node.components) {
    if (auto* collider = std::get_if<BoxColliderDef>(&c)) collider->size = size;
    if (auto* sprite = std::get_if<SpriteDef>(&c)) sprite->size = size;
  }
}

// Map pixels run right and down from the upper left corner; world units are tiles, right and up
// from the map's centre. In a map of 20 by 10 tiles, pixel (0, 0) becomes (-10, 5).
Vec2 worldFromMapPixels(double x, double y, int mapWidthTiles, int mapHeightTiles) {
  return {static_cast<float>(x / kTilePixels - 0.5 * mapWidthTiles),
          static_cast<float>(0.5 * mapHeightTiles - y / kTilePixels)};
}

Vec2 cameraOffsetOf(const TiledMap& map) {
  const auto fail = [&](int line, const std::string& problem) {
    throw ContentError(map.file.string(), "line " + std::to_string(line), problem);
  };
  Vec2 offset;
  for (const TiledProperty& p : map.properties) {
    // Any other map property is an error, so a misspelt name is reported rather than ignored.
    if (p.name != "cameraOffset") fail(p.line, "unknown map property \"" + p.name + "\" (a map reads \"cameraOffset\")");
    try {
      offset = std::get<Vec2>(fieldValueFromJson(FieldType::Vec2, p.value));
    } catch (const std::runtime_error& e) {
      fail(p.line, std::string("map property \"cameraOffset\" ") + e.what());
    }
    // The offset is in tiles; a move of exactly one room width or height is still accepted.
    if (std::fabs(offset.x) > kRoomWidthTiles || std::fabs(offset.y) > kRoomHeightTiles)
      fail(p.line,
           "map property \"cameraOffset\" moves the camera more than a room's width or height away; it would see "
           "none of the room");
  }
  return offset;
}

// A bool property "solid" decides before the name does: a layer called "Solid" with the property
// set to false has no colliders. Without the property, the name counts in any mix of upper and
// lower case.
bool isSolidLayer(const TiledTileLayer& layer) {
  for (const TiledProperty& p : layer.properties)
    if (p.name == "solid" && p.value.is_boolean()) return p.value.get<bool>();
  std::string lowered = layer.name;
  // Taken as unsigned char because std::tolower is undefined for negative values, which bytes of
  // non-ASCII names can have.
  std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lowered == "solid";
}

RoomPlan planRoom(const std::filesystem::path& mapFile, PrefabLibrary& prefabs) {
  return Planner(mapFile, prefabs).plan();
}

}  // namespace orv
