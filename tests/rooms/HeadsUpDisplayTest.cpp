// Nothing a player must see or reach in a room lies under the heads-up display: the coins and the
// BUY button at the top left, the key counts at the top, the map, sound, restart and home buttons at
// the top right, the oxygen timer, and the on-screen arrows in the bottom corners.
//
// Each numbered room is played as a fresh game would enter it, with everything of the display
// showing (the on-screen scheme, the map found, air carried), and drawn at 16:9 and at 4:3. Where
// the display lands is what the renderer says it drew; where the room's things are is their
// colliders seen through the room's camera. So the check holds for any camera a room sets and any
// layout the display takes.
//
// The arrows are see-through outlines over the touch zones, and the doorways of the bottom row and
// the prince's entries there lie under them by the world's plan; so they count against pick-ups
// and doors, and the rest of the display counts against exits and entries as well.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "actors/DiamondScript.h"
#include "actors/DoorScript.h"
#include "actors/KeyScript.h"
#include "actors/MapScript.h"
#include "actors/OxygenScript.h"
#include "content/ContentLibrary.h"
#include "platform/devices/Input.h"
#include "platform/devices/Screenshot.h"
#include "platform/media/Renderer.h"
#include "platform/media/View.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/scene/Scene.h"
#include "state/RoomExitScript.h"
#include "state/RoomNumber.h"
#include "state/Statics.h"

namespace orv {
namespace {

const std::string kAssets = std::string(ORVANE_SOURCE_DIR) + "/assets";

struct ScreenShape {
  const char* name;
  ScreenSize size;
};
constexpr ScreenShape kScreens[] = {{"16:9", {1920, 1080}}, {"4:3", {1024, 768}}};

// A world rectangle: x from left to right, y from bottom to top.
struct WorldBox {
  float left = 1e30f, bottom = 1e30f, right = -1e30f, top = -1e30f;
  bool empty() const { return left > right; }
  void add(Vec2 a, Vec2 b) {
    left = std::min({left, a.x, b.x});
    right = std::max({right, a.x, b.x});
    bottom = std::min({bottom, a.y, b.y});
    top = std::max({top, a.y, b.y});
  }
};

// What the prince must see or reach: its name for the message, what it is, and where.
struct Target {
  std::string name;
  std::string what;
  WorldBox box;
  bool underArrowsToo;  // a pick-up or a door: the see-through arrows hide it as well
  float hiddenShare;    // this share of it under the display hides it
};

// The box of the colliders of the object itself (not of its children), where it stands: of its
// solid ones only when it has both (a door's trigger reaches beyond it on either side).
WorldBox collidersOf(const GameObject& object, Vec2 at) {
  WorldBox box;
  const Pose2D pose = object.worldPose();
  bool anySolid = false;
  for (const auto& component : object.components())
    if (const auto* collider = dynamic_cast<const BoxCollider2D*>(component.get()))
      anySolid = anySolid || !collider->isTrigger();
  for (const auto& component : object.components()) {
    const auto* collider = dynamic_cast<const BoxCollider2D*>(component.get());
    if (!collider || (anySolid && collider->isTrigger())) continue;
    const Vec2 scale{std::abs(pose.scale.x), std::abs(pose.scale.y)};
    const Vec2 centre{at.x + collider->offset().x * scale.x, at.y + collider->offset().y * scale.y};
    const Vec2 half{collider->size().x * scale.x * 0.5f, collider->size().y * scale.y * 0.5f};
    box.add({centre.x - half.x, centre.y - half.y}, {centre.x + half.x, centre.y + half.y});
  }
  return box;
}

PixelRect onScreen(const WorldBox& box, const CameraView& view) {
  PixelRect rect{1e30f, 1e30f, -1e30f, -1e30f};
  for (const Vec2 corner : {Vec2{box.left, box.bottom}, Vec2{box.right, box.top}}) {
    const auto p = view.project({corner.x, corner.y, 0.0f});
    if (!p) continue;
    rect.left = std::min(rect.left, p->pixel.x);
    rect.right = std::max(rect.right, p->pixel.x);
    rect.top = std::min(rect.top, p->pixel.y);
    rect.bottom = std::max(rect.bottom, p->pixel.y);
  }
  return rect;
}

float overlapArea(const PixelRect& a, const PixelRect& b) {
  const float w = std::min(a.right, b.right) - std::max(a.left, b.left);
  const float h = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
  return w > 0.0f && h > 0.0f ? w * h : 0.0f;
}

// A thing is hidden when this share of it lies under the display; an edge that touches it is not
// (the display's pictures have see-through margins, and so have the things'). A pick-up, a door or
// the prince a quarter under is easily missed; a doorway is still found while half of it shows.
constexpr float kHiddenThingShare = 0.25f;
constexpr float kHiddenWayShare = 0.5f;

bool isUnder(const GameObject& object, const std::string& ancestor) {
  for (const GameObject* o = &object; o; o = o->parent())
    if (o->name() == ancestor) return true;
  return false;
}

template <class T>
bool has(const GameObject& object) {
  return object.getComponent<T>() != nullptr;
}

// A room built as a fresh game enters it, with every part of the display showing.
class ShownRoom {
 public:
  ShownRoom(const std::string& room, ScreenSize screen) : content_(kAssets), engine_(kAssets) {
    content_.attach(engine_);
    // The room camera fits itself to the screen when it starts.
    engine_.setScreen(screen);
    ResetStaticsToStartUp();
    Statics.CurrentRoom = room;
    Statics.OnScreenButtons = true;
    Statics.HasMap = true;
    Statics.HasOxygen = true;
    Statics.oxygenTimer = 1800;
    start_ = content_.playerStart(room);
    if (start_) Statics.CurrentPlayerPosition = *start_;
    engine_.loadScene(room);
    engine_.runFrame(InputFrame{});
  }
  Scene& scene() { return *engine_.scene(); }
  /// Where the room's map puts the prince, if it does.
  const std::optional<Vec3>& start() const { return start_; }
  const std::string& error() const { return engine_.sceneError(); }
  // The prince shows the air he carries once the world moves.
  void letTheWorldMove() {
    Statics.stopMovement = false;
    engine_.runFrame(InputFrame{});
  }

 private:
  ContentLibrary content_;
  Engine engine_;
  std::optional<Vec3> start_;
};

std::vector<std::string> numberedRooms() {
  std::vector<std::string> rooms;
  for (const std::string& name : ContentLibrary(kAssets).roomNames())
    if (isRoomName(name)) rooms.push_back(name);
  return rooms;
}

// Where exits of the whole world put the prince, by the room they lead to.
std::map<std::string, std::vector<std::pair<std::string, Vec3>>> entriesByRoom(const std::vector<std::string>& rooms) {
  std::map<std::string, std::vector<std::pair<std::string, Vec3>>> entries;
  for (const std::string& room : rooms) {
    ShownRoom shown(room, kScreens[0].size);
    for (const auto& object : shown.scene().objects())
      if (const auto* exit = object->getComponent<RoomExitScript>())
        entries[exit->RoomToLoad].push_back({room + "'s exit \"" + object->name() + "\"", exit->PlayerPosition});
  }
  return entries;
}

std::vector<Target> targetsOf(ShownRoom& room, const std::vector<std::pair<std::string, Vec3>>& entries) {
  std::vector<Target> targets;
  const Scene& scene = room.scene();
  for (const auto& object : scene.objects()) {
    if (!object->activeInHierarchy() || isUnder(*object, "Interface")) continue;
    const Vec3 p = object->position();
    const WorldBox box = collidersOf(*object, {p.x, p.y});
    if (box.empty()) continue;
    if (has<DiamondScript>(*object) || has<KeyScript>(*object) || has<MapScript>(*object) || has<OxygenScript>(*object))
      targets.push_back({object->name(), "pick-up", box, true, kHiddenThingShare});
    else if (has<DoorScript>(*object))
      targets.push_back({object->name(), "door", box, true, kHiddenThingShare});
    else if (has<RoomExitScript>(*object))
      targets.push_back({object->name(), "exit", box, false, kHiddenWayShare});
  }
  const GameObject* prince = scene.find("Player");
  if (!prince) return targets;
  std::vector<std::pair<std::string, Vec3>> starts = entries;
  if (room.start()) starts.push_back({"the start its map gives", *room.start()});
  for (const auto& [from, at] : starts)
    targets.push_back({"the prince entering by " + from, "entry", collidersOf(*prince, {at.x, at.y}), false,
                       kHiddenThingShare});
  return targets;
}

// Every part of the display that the room, drawn at that size, shows: its name and rectangle.
std::vector<std::pair<const GameObject*, PixelRect>> displayDrawn(OffscreenCanvas& canvas, Scene& scene,
                                                                  ScreenSize size) {
  Image image;
  std::string error;
  EXPECT_TRUE(canvas.capture(&scene, size, image, error)) << error;
  std::vector<std::pair<const GameObject*, PixelRect>> parts;
  for (const Renderer::Drawn& drawn : canvas.renderer().lastDrawn()) {
    if (!drawn.component) continue;
    const GameObject& object = drawn.component->gameObject();
    if (isUnder(object, "Interface")) parts.push_back({&object, drawn.rect});
  }
  return parts;
}

std::vector<std::string> coveredIn(OffscreenCanvas& canvas, const std::string& room,
                                   const std::vector<std::pair<std::string, Vec3>>& entries) {
  std::vector<std::string> problems;
  for (const ScreenShape& screen : kScreens) {
    ShownRoom shown(room, screen.size);
    if (!shown.error().empty()) return {"room " + room + " does not build: " + shown.error()};
    const std::vector<Target> targets = targetsOf(shown, entries);
    shown.letTheWorldMove();
    const auto parts = displayDrawn(canvas, shown.scene(), screen.size);
    // A display that did not show would hide nothing.
    for (const char* shownPart : {"Score", "BuyKeysButton", "RedKeyCounter", "SoundButton", "OxygenTimer",
                                  "LeftKey", "JumpKey"})
      if (std::none_of(parts.begin(), parts.end(), [&](const auto& p) { return p.first->name() == shownPart; }))
        problems.push_back("room " + room + " at " + screen.name + ": the display's " + shownPart + " is not drawn");
    const CameraView view = CameraView::of(shown.scene(), screen.size);
    for (const Target& target : targets) {
      const PixelRect rect = onScreen(target.box, view);
      float covered = 0.0f;
      std::string by;
      for (const auto& [part, partRect] : parts) {
        if (!target.underArrowsToo && isUnder(*part, "OnScreenKeys")) continue;
        const float area = overlapArea(rect, partRect);
        if (area <= 0.0f) continue;
        covered += area;
        by += (by.empty() ? "" : ", ") + part->name();
      }
      const float share = covered / std::max(1.0f, (rect.right - rect.left) * (rect.bottom - rect.top));
      if (share < target.hiddenShare) continue;
      std::ostringstream message;
      message << "room " << room << " at " << screen.name << ": " << target.what << " " << target.name << " (x "
              << target.box.left << " to " << target.box.right << ", y " << target.box.bottom << " to "
              << target.box.top << ") lies " << static_cast<int>(std::min(1.0f, share) * 100.0f)
              << "% under the display's " << by;
      problems.push_back(message.str());
    }
  }
  return problems;
}

TEST(HeadsUpDisplay, HidesNoPickUpDoorExitOrEntryOfAnyRoom) {
  std::string error;
  const auto canvas = OffscreenCanvas::open(kAssets, error);
  ASSERT_NE(canvas, nullptr) << error;
  const std::vector<std::string> rooms = numberedRooms();
  ASSERT_FALSE(rooms.empty());
  const auto entries = entriesByRoom(rooms);
  for (const std::string& room : rooms) {
    const auto it = entries.find(room);
    for (const std::string& problem : coveredIn(*canvas, room, it == entries.end() ? decltype(it->second){} : it->second))
      ADD_FAILURE() << problem;
  }
}

}  // namespace
}  // namespace orv
