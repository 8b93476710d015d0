/*
 * Builds the text of the prince's animation controller from small tables. The live states and the
 * deaths become the state list, and each death and each family of live states gives a group of
 * transitions. Their conditions exclude one another, so for a given current state and set of flags
 * at most one transition applies and the order in the list does not decide. State names tie the
 * parts together: the start state, the families and the deaths must use names that the state list
 * holds. Frame counts come from the caller's animations, and a missing animation ends the build
 * with an exception.
 */
#include "PrinceController.h"

#include <array>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string_view>

namespace gen::art {
namespace {

using Json = nlohmann::ordered_json;

// Transitions refer to a state by name, while animation is the file stem it plays: WaterIdleRight,
// for example, plays water.
struct State {
  std::string name;
  std::string animation;
  int fps;
  bool loop;
};

/// One family of live states: the flags the player sets for it and the states it shows.
struct Family {
  std::string right, left, jump;  // its walking and jumping flags
  Json when;                      // what selects the family
  std::string idleRight, idleLeft, walkRight, walkLeft, jumpRight, jumpLeft;
};

const std::array<const char*, 16> kFlags{"WalkRight",     "WalkLeft",     "WaterRight", "WaterLeft",
                                         "ImmortalRight", "ImmortalLeft", "Jump",       "WaterJump",
                                         "ImmortalJump",  "Water",        "Immortal",   "Death",
                                         "WaterDeath",    "DeathWater",   "DeathFire",  "DeathElec"};

// In order of priority: carrying oxygen decides the picture whatever killed him.
const std::array<std::pair<std::string_view, std::string_view>, 5> kDeaths{{
    {"WaterDeath", "water_death"},
    {"Death", "death"},
    {"DeathWater", "death_water"},
    {"DeathFire", "death_fire"},
    {"DeathElec", "death_elec"},
}};

// The when conditions pick exactly one family for any flags: Immortal gives the first even if
// Water is set too, Water alone gives the second, neither gives the third. A word such as
// WaterRight occurs twice in a row, first as a flag and then as a state name.
std::vector<Family> families() {
  return {
      {"ImmortalRight", "ImmortalLeft", "ImmortalJump", Json{{"Immortal", true}}, "ImmortalIdleRight",
       "ImmortalIdleLeft", "ImmortalRight", "ImmortalLeft", "ImmortalJumpRight", "ImmortalJumpLeft"},
      {"WaterRight", "WaterLeft", "WaterJump", Json{{"Immortal", false}, {"Water", true}}, "WaterIdleRight",
       "WaterIdleLeft", "WaterRight", "WaterLeft", "WaterJumpRight", "WaterJumpLeft"},
      {"WalkRight", "WalkLeft", "Jump", Json{{"Immortal", false}, {"Water", false}}, "IdleRight", "IdleLeft",
       "WalkRight", "WalkLeft", "JumpRight", "JumpLeft"},
  };
}

std::vector<State> states() {
  std::vector<State> out{
      {"IdleRight", "idle", 4, true},
      {"IdleLeft", "idle_left", 4, true},
      {"WalkRight", "walk_right", 12, true},
      {"WalkLeft", "walk_left", 12, true},
      {"JumpRight", "jump_right", 8, false},
      {"JumpLeft", "jump_left", 8, false},
      {"WaterIdleRight", "water", 3, true},
      {"WaterIdleLeft", "water_idle_left", 3, true},
      {"WaterRight", "water_right", 6, true},
      {"WaterLeft", "water_left", 6, true},
      {"WaterJumpRight", "water_jump", 4, false},
      {"WaterJumpLeft", "water_jump_left", 4, false},
      {"ImmortalIdleRight", "immortal_idle", 4, true},
      {"ImmortalIdleLeft", "immortal_idle_left", 4, true},
      {"ImmortalRight", "immortal_right", 12, true},
      {"ImmortalLeft", "immortal_left", 12, true},
      {"ImmortalJumpRight", "immortal_jump", 8, false},
      {"ImmortalJumpLeft", "immortal_jump_left", 8, false},
  };
  // A death state carries the name of its flag, so transitions() can use the one string as both
  // condition and target.
  for (const auto& [flag, animation] : kDeaths) {
    out.push_back({std::string(flag), std::string(animation), 6, false});
  }
  return out;
}

// Facing is read from the name alone: a new left-facing state must end in Left or it counts as
// right-facing.
bool facesLeft(const std::string& state) { return state.ends_with("Left"); }

class Transitions {
 public:
  void add(const std::string& from, const std::string& to, const Json& when) {
    list_.push_back(Json{{"from", from}, {"to", to}, {"when", when}});
  }

  /// From every live state facing the given way, except the target itself (an explicit
  /// transition into the current state would restart it every frame).
  void addFromFacing(const std::vector<State>& all, bool left, const std::string& to, const Json& when) {
    for (const State& state : all) {
      // Death names do not end in Left and would pass as right-facing, so they are ruled out
      // separately. Of the nine live states facing one way, eight remain once the target is
      // skipped.
      if (state.name == to || facesLeft(state.name) != left || isDeath(state.name)) continue;
      add(state.name, to, when);
    }
  }

  const std::vector<Json>& list() const { return list_; }

  static bool isDeath(const std::string& state) {
    for (const auto& death : kDeaths) {
      if (death.first == state) return true;
    }
    return false;
  }

 private:
  std::vector<Json> list_;
};

// On a shared key the value from more replaces the one in base. New keys go at the end, as
// ordered_json keeps insertion order.
Json merged(Json base, const Json& more) {
  for (const auto& [key, value] : more.items()) base[key] = value;
  return base;
}

// Yields 113 transitions: five for the deaths, then 36 for each of the three families (four from
// "*" and four groups of eight by facing).
std::vector<Json> transitions(const std::vector<State>& all) {
  Transitions t;
  Json higher = Json::object();  // the deaths of higher priority must be off
  for (const auto& death : kDeaths) {
    const std::string flag(death.first);
    // Death, for instance, needs Death true and WaterDeath false. The flag joins higher only after
    // this call; earlier, the merge would overwrite its own true with false.
    t.add("*", flag, merged(Json{{flag, true}}, higher));
    higher[flag] = false;
  }
  const Json alive = higher;  // every death flag off: a death state is never left
  for (const Family& f : families()) {
    // The flags that pick the pose come first, then the family and the all-alive condition.
    const auto when = [&](Json pose) { return merged(merged(std::move(pose), f.when), alive); };
    const Json jumpNoWalk{{f.jump, true}, {f.right, false}, {f.left, false}};
    const Json standNoWalk{{f.jump, false}, {f.right, false}, {f.left, false}};
    // With both walk flags set the right one wins: this condition ignores the left flag, while the
    // left-facing version needs the right flag off.
    t.add("*", f.jumpRight, when({{f.jump, true}, {f.right, true}}));
    t.add("*", f.jumpLeft, when({{f.jump, true}, {f.right, false}, {f.left, true}}));
    // Without a walk flag the facing comes from the current state, whatever its family: WalkLeft
    // with Water and WaterJump set leads to WaterJumpLeft.
    t.addFromFacing(all, true, f.jumpLeft, when(jumpNoWalk));
    t.addFromFacing(all, false, f.jumpRight, when(jumpNoWalk));
    t.add("*", f.walkRight, when({{f.jump, false}, {f.right, true}}));
    t.add("*", f.walkLeft, when({{f.jump, false}, {f.right, false}, {f.left, true}}));
    t.addFromFacing(all, true, f.idleLeft, when(standNoWalk));
    t.addFromFacing(all, false, f.idleRight, when(standNoWalk));
  }
  return t.list();
}

// Throws on an unknown name, so a stem misspelt in states() fails here instead of giving a state
// without frames.
std::size_t frameCount(const std::vector<PrinceAnimation>& animations, const std::string& name) {
  for (const auto& animation : animations) {
    if (animation.name == name) return animation.frames.size();
  }
  throw std::logic_error("the prince has no animation \"" + name + "\"");
}

}  // namespace

std::string princeControllerJson(const std::vector<PrinceAnimation>& animations) {
  const std::vector<State> all = states();
  // One state or transition per line: the file stays readable and diffs stay small.
  std::string out = "{\n  \"start\": \"IdleRight\",\n  \"flags\": " + Json(kFlags).dump() + ",\n";
  out += "  \"states\": [\n";
  for (std::size_t i = 0; i < all.size(); ++i) {
    const State& s = all[i];
    Json frames = Json::array();
    for (std::size_t k = 0; k < frameCount(animations, s.animation); ++k) {
      frames.push_back("sprites/prince/" + s.animation + "_" + std::to_string(k));
    }
    const Json state{{"name", s.name}, {"frames", frames}, {"fps", s.fps}, {"loop", s.loop}};
    // JSON allows no comma after the last element, hence the test on the index.
    out += "    " + state.dump() + (i + 1 < all.size() ? ",\n" : "\n");
  }
  out += "  ],\n  \"transitions\": [\n";
  const std::vector<Json> list = transitions(all);
  for (std::size_t i = 0; i < list.size(); ++i) {
    out += "    " + list[i].dump() + (i + 1 < list.size() ? ",\n" : "\n");
  }
  out += "  ]\n}\n";
  return out;
}

}  // namespace gen::art
