#pragma once
// A room: a Tiled map turned into the object trees of its scene.
//
// Map units: one tile (32 pixels) is one world unit, world y points up, and the map's centre is
// the world origin, where the room camera stands unless the map's property `cameraOffset` moves
// it (what is laid out on the screen, the prefabs that say "followsCamera", moves with it). For a
// room of 18 x 10 tiles the map's top-left pixel (0, 0) is world (-9, 5) and its bottom-right
// corner (576, 320) is world (9, -5).

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "content/PrefabLibrary.h"
#include "content/TiledMap.h"

namespace orv {

/// One object tree of a scene and where it comes from, for messages ("line 12, object ...").
struct PlannedObject {
  PrefabNode node;
  std::string where;
  std::string prefab;  ///< the prefab it is an instance of; "" for a tile layer
};

struct RoomPlan {
  std::vector<PlannedObject> objects;  ///< in scene order
  std::optional<Vec3> playerStart;     ///< where the map itself puts the player, if it does
};

/// The prefabs every room gets without the map naming them, in scene order. A map may place one of
/// them itself (an object of that class, with that name), which then stands in for the automatic one.
const std::vector<std::string>& standardRoomObjects();

/// A prefab marked "sizeFromArea" placed as a rectangle of `size` world units: the root's colliders
/// and sprites take that size. Other prefabs keep their own.
void fitToArea(PrefabNode& node, Vec2 size);

/// The world point of a map position in pixels.
Vec2 worldFromMapPixels(double x, double y, int mapWidthTiles, int mapHeightTiles);

/// How far the map's property `cameraOffset` moves the room camera from the map's centre, in world
/// units ((0, 0) without it). @throws ContentError for a malformed one or one that sees none of the
/// room.
Vec2 cameraOffsetOf(const TiledMap& map);

/// A tile layer collides when its bool property `solid` says so, or, without it, when it is named
/// "Solid" (any case).
bool isSolidLayer(const TiledTileLayer& layer);

/// Reads the room's map and plans its scene: the standard objects, one object per tile layer
/// (a TileLayer, and merged static colliders when solid), one prefab instance per map object.
/// @throws ContentError naming the map file, the line and object, and the problem.
RoomPlan planRoom(const std::filesystem::path& mapFile, PrefabLibrary& prefabs);

}  // namespace orv
