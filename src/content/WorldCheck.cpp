/*
 * Judges the world as a whole and returns its problems as messages. roomContentsOf reduces a built
 * Scene to exits, pick-ups and doors; one checkWorld does so for the content's numbered rooms and
 * passes the list to the other. That one compares exits with the map grid and looks for ways back,
 * then has wayThrough order the rooms by when they are first reached from 000. The order serves
 * two checks, for rooms out of reach and for doors that cannot be opened. The lookups hold
 * pointers into the caller's list, which must stay put meanwhile.
 */
#include "content/WorldCheck.h"

#include <algorithm>
#include <deque>
#include <optional>
#include <set>

#include "actors/DiamondScript.h"
#include "actors/DoorScript.h"
#include "actors/KeyColours.h"
#include "actors/KeyScript.h"
#include "content/ContentLibrary.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "state/RoomExitScript.h"
#include "state/RoomNumber.h"

namespace orv {

namespace {

enum class Side { Left, Right, Top, Bottom };

const char* sideName(Side side) {
  switch (side) {
    case Side::Left: return "left side";
    case Side::Right: return "right side";
    case Side::Top: return "ceiling";
    case Side::Bottom: return "floor";
  }
  return "";
}

// The edge of the room (x from -9 to 9, y from -5 to 5) nearest to the point.
Side sideOf(Vec3 at) {
  // Pairs compare by distance first and by Side second. At (8.5, 1) the distances are 17.5, 0.5, 4
  // and 6, so the side is Right; in the corner (9, 5) Right and Top tie at 0 and Right, declared
  // earlier, wins. A point beyond an edge has a negative distance to it and so still counts for
  // that side.
  const std::pair<float, Side> edges[] = {
      {at.x + 9.0f, Side::Left}, {9.0f - at.x, Side::Right}, {5.0f - at.y, Side::Top}, {at.y + 5.0f, Side::Bottom}};
  return std::min_element(std::begin(edges), std::end(edges))->second;
}

struct Cell {
  int column;
  int row;
  bool operator==(const Cell&) const = default;
};

// Where the map draws a room: ten columns, rows 0 (001 to 010) to 7 (071 to 080) climbing, the
// cellars below row 0; room 000 left of room 001.
Cell cellOf(int room) {
  if (room == 0) return {-1, 0};
  // Room 015 gives column 4, row 1 and room 080 column 9, row 7; in the cellars, 085 gives column
  // 4, row -1 and 093 column 2, row -2.
  if (room <= 80) return {(room - 1) % 10, (room - 1) / 10};
  if (room <= 90) return {room - 81, -1};
  return {room - 91, -2};
}

// Rows do not wrap: right of room 010 is column 10 of row 0, not room 011, which is drawn at
// column 0 of row 1.
Cell neighbour(Cell cell, Side side) {
  switch (side) {
    case Side::Left: return {cell.column - 1, cell.row};
    case Side::Right: return {cell.column + 1, cell.row};
    case Side::Top: return {cell.column, cell.row + 1};
    case Side::Bottom: return {cell.column, cell.row - 1};
  }
  return cell;
}

std::string describeExit(const RoomContents& room, const RoomContents::Exit& exit) {
  return "room " + room.name + ": exit \"" + exit.object + "\" (" + sideName(sideOf(exit.at)) + ") to " + exit.to;
}

void checkExitsFollowTheMap(const RoomContents& room, const std::set<std::string>& names,
                            std::vector<std::string>& problems) {
  for (const auto& exit : room.exits) {
    // Exits to rooms that are not in the list are passed over.
    if (!names.count(exit.to)) continue;
    // An exit in the ceiling of 005 (column 4, row 0) should lead to column 4, row 1, which is
    // room 015. A name that yields no number is treated as room 000.
    const Cell expected = neighbour(cellOf(RoomNumber(room.name).value_or(0)), sideOf(exit.at));
    if (!(cellOf(RoomNumber(exit.to).value_or(0)) == expected))
      problems.push_back(describeExit(room, exit) + ": the map draws room " + exit.to +
                         " elsewhere, so the exit should lead to the room drawn on that side of " + room.name);
  }
}

void checkWaysBack(const RoomContents& room, const std::map<std::string, const RoomContents*>& byName,
                   std::vector<std::string>& problems) {
  for (const auto& exit : room.exits) {
    const auto to = byName.find(exit.to);
    if (to == byName.end()) continue;
    const auto& back = to->second->exits;
    // Any exit back will do, on whichever side it stands; the sides are the map check's concern.
    if (std::none_of(back.begin(), back.end(), [&](const auto& e) { return e.to == room.name; }))
      problems.push_back(describeExit(room, exit) + ": room " + exit.to + " has no exit back to " + room.name +
                         ", so a player who comes in cannot go back");
  }
}

// The rooms in the order a player first reaches them from 000, through the exits in map order.
std::vector<const RoomContents*> wayThrough(const std::map<std::string, const RoomContents*>& byName) {
  // A breadth-first walk. Doors do not stop it: an exit is followed whether or not a door stands
  // before it.
  std::vector<const RoomContents*> order;
  const auto start = byName.find("000");
  // Without room 000 the order is empty, which checkWorld takes as nothing to measure reach by.
  if (start == byName.end()) return order;
  // A room is marked when it is queued, not when it is visited, so one with several ways in enters
  // the order once and loops of rooms come to an end.
  std::set<std::string> seen{"000"};
  std::deque<const RoomContents*> next{start->second};
  while (!next.empty()) {
    const RoomContents* room = next.front();
    next.pop_front();
    order.push_back(room);
    for (const auto& exit : room->exits)
      if (const auto to = byName.find(exit.to); to != byName.end() && seen.insert(exit.to).second)
        next.push_back(to->second);
  }
  return order;
}

// A tag that belongs to no colour gives the price 0, so such a door is never beyond the player's
// coins.
int priceOf(const RoomContents::Door& door) {
  const KeyColour* colour = KeyColourOfDoorTag(door.tag);
  return colour ? colour->doorPrice : 0;
}

// The tutorial gives its coins anew at every entry into room 000, so a player always has them there.
bool tutorialBuysTheKey(const RoomContents& room, const RoomContents::Door& door) {
  return room.name == "000" && priceOf(door) <= kTutorialCoins + room.coins;
}

// Keeps two accounts. `keys` and `coins` are a balance that doors draw on, a key first and coins
// only without one; keysFound and doorsMet are running totals that ignore coins. With one key
// found and two doors of its colour on the way, the second makes 2 doors against 1 key and is
// reported, even if the coins could pay for it.
void checkDoorsCanBeOpened(const std::vector<const RoomContents*>& order, std::vector<std::string>& problems) {
  int coins = kTutorialCoins;
  std::map<std::string, int> keys;
  std::map<std::string, int> keysFound, doorsMet;  // by door tag, in the rooms reached so far
  std::set<std::string> opened;  // room name + door name of the other sides already opened
  for (const RoomContents* room : order) {
    coins += room->coins;
    for (const auto& [tag, count] : room->keys) {
      keys[tag] += count;
      keysFound[tag] += count;
    }
    for (const auto& door : room->doors) {
      if (opened.count(room->name + door.object)) continue;
      // The other side is entered when the first side is met, so a door with two sides takes one
      // key and counts once.
      if (!door.backRoom.empty()) opened.insert(door.backRoom + door.back);
      // The order of the tests matters: the tutorial's door is left out of doorsMet, while a door
      // marked offTheWay is counted but not reported, since it may have used up a key that a later
      // door needs.
      if (!tutorialBuysTheKey(*room, door) && ++doorsMet[door.tag] > keysFound[door.tag] && !door.offTheWay)
        problems.push_back("room " + room->name + ": door \"" + door.object + "\" (" + door.tag +
                           ") is on the way on, but the rooms up to it hold fewer keys of its colour (" +
                           std::to_string(keysFound[door.tag]) + ") than doors (" + std::to_string(doorsMet[door.tag]) +
                           "): a player who has spent his coins cannot open it (lay its key on the way, or "
                           "mark the door offTheWay if it guards treasure only)");
      if (keys[door.tag] > 0) {
        --keys[door.tag];
        continue;
      }
      // At a price of 1000, 1800 coins leave 800 for the doors after this one. A door that cannot
      // be paid for is reported and leaves the balance as it is, so later doors are still judged.
      const int price = priceOf(door);
      if (coins >= price) {
        coins -= price;
        continue;
      }
      problems.push_back("room " + room->name + ": door \"" + door.object + "\" (" + door.tag +
                         ") needs a key, and the way to it gives none left over and at most " +
                         std::to_string(coins) + " coins, less than the key's " + std::to_string(price));
    }
  }
}

}  // namespace

RoomContents roomContentsOf(const Scene& scene) {
  RoomContents room;
  room.name = scene.name();
  // A room that lowers or moves its camera has moved its walls with it: the sides are the screen's.
  const GameObject* camera = scene.find("RoomCamera");
  // Without a room camera the origin is taken as the centre of the screen.
  const Vec3 looksAt = camera ? Vec3{camera->position().x, camera->position().y, 0.0f} : Vec3{};
  for (const auto& o : scene.objects()) {
    if (const auto* exit = o->getComponent<RoomExitScript>())
      room.exits.push_back({o->name(), o->position() - looksAt, exit->RoomToLoad});
    if (o->getComponent<DiamondScript>()) room.coins += DiamondScript::ScoreOf(o->tag());
    if (o->getComponent<KeyScript>())
      if (const KeyColour* colour = KeyColourOfKeyTag(o->tag())) {
        // A key counts twice over: its score adds coins, and the key itself is filed under the tag
        // of its door, so that keys and doors of a colour meet under one name.
        room.coins += colour->keyScore;
        room.keys[std::string(colour->doorTag)] += 1;
      }
    // A door without a back gets empty back fields, which checkDoorsCanBeOpened reads as
    // one-sided.
    if (const auto* door = o->getComponent<DoorScript>())
      room.doors.push_back({o->name(), o->tag(), door->doorhasBack ? door->doorbackRoomName : "",
                            door->doorhasBack ? door->doorback : "", door->offTheWay});
  }
  return room;
}

std::vector<std::string> checkWorld(const std::vector<RoomContents>& rooms) {
  std::vector<std::string> problems;
  std::map<std::string, const RoomContents*> byName;
  std::set<std::string> names;
  for (const auto& room : rooms) {
    byName[room.name] = &room;
    names.insert(room.name);
  }
  // This needs a second loop: an exit may lead to a room later in the list, so the lookups must be
  // complete first.
  for (const auto& room : rooms) {
    checkExitsFollowTheMap(room, names, problems);
    checkWaysBack(room, byName, problems);
  }
  // Rooms that are not reached are missing from the order, so their doors, keys and coins do not
  // enter the door check.
  const auto order = wayThrough(byName);
  if (!order.empty())
    for (const auto& room : rooms)
      if (std::none_of(order.begin(), order.end(), [&](const RoomContents* r) { return r->name == room.name; }))
        problems.push_back("room " + room.name + ": no way leads there from room 000");
  checkDoorsCanBeOpened(order, problems);
  return problems;
}

std::vector<std::string> checkWorld(ContentLibrary& content) {
  std::vector<RoomContents> rooms;
  for (const std::string& name : content.roomNames()) {
    if (!isRoomName(name)) continue;
    Engine engine(content.assetsDir());
    Scene scene(engine, name);
    // Required by buildScene but not used here. A room left out is unknown to the checks too:
    // exits to it are passed over, and rooms reached only through it are reported as out of reach.
    std::string error;
    // A room that cannot be built is the room check's to report.
    if (content.buildScene(scene, error)) rooms.push_back(roomContentsOf(scene));
  }
  return checkWorld(rooms);
}

}  // namespace orv
