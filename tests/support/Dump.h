#pragma once
// Reading a state dump (`orvane --dump-state`, docs/REPLAYS.md) in tests:
//
//   const test::Dump end = test::play(room, script);            // Scenario.h
//   EXPECT_EQ(end.statics("stopMovement"), false);
//   EXPECT_EQ(end.object("Rock").field("RockScript", "freezright"), true);
//   EXPECT_TRUE(end.object("PlayerController").flag("WalkRight"));
//   EXPECT_NEAR(end.object("Player").position().x, 2.0f, 0.01f);
//
// A name, key or field that the dump does not have throws std::out_of_range saying what there is,
// so a mistyped name fails the test with a message instead of reading as false.

#include <cstdint>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/support/Math.h"

namespace orv::test {

/// One object of a dump.
class DumpObject {
 public:
  explicit DumpObject(const nlohmann::json& data) : data_(&data) {}

  const nlohmann::json& json() const { return *data_; }
  std::string name() const { return at("name").get<std::string>(); }
  std::string tag() const { return at("tag").get<std::string>(); }
  /// On in the scene: itself and every parent switched on.
  bool active() const { return at("active").get<bool>(); }
  bool activeSelf() const { return at("activeSelf").get<bool>(); }
  Vec3 position() const { return vec3(at("position")); }

  /// A public field of one of its behaviours, as the dump writes it (vectors as {"x", "y", "z"}).
  const nlohmann::json& field(const std::string& behaviour, const std::string& name) const {
    const nlohmann::json& behaviours = at("behaviours");
    if (!behaviours.contains(behaviour))
      throw std::out_of_range(where() + " has no behaviour \"" + behaviour + "\" (it has " + keysOf(behaviours) + ")");
    const nlohmann::json& fields = behaviours.at(behaviour);
    if (!fields.contains(name))
      throw std::out_of_range(where() + ": " + behaviour + " has no public field \"" + name + "\" (it has " +
                              keysOf(fields) + ")");
    return fields.at(name);
  }
  bool hasBehaviour(const std::string& behaviour) const {
    return data_->contains("behaviours") && data_->at("behaviours").contains(behaviour);
  }

  // Its rigid body.
  Vec2 velocity() const { return vec2(at("rigidbody").at("velocity")); }
  bool kinematic() const { return at("rigidbody").at("kinematic").get<bool>(); }
  /// Freeze flags: 1 x, 2 y, 4 rotation.
  int constraints() const { return at("rigidbody").at("constraints").get<int>(); }
  float gravityScale() const { return at("rigidbody").at("gravityScale").get<float>(); }

  // Its colliders, sprites, texts and audio sources, the first one by default (in the order the
  // object has them).
  bool colliderEnabled(std::size_t i = 0) const { return item("colliders", i).at("enabled").get<bool>(); }
  Vec2 colliderSize(std::size_t i = 0) const { return vec2(item("colliders", i).at("size")); }
  std::string sprite(std::size_t i = 0) const { return item("sprites", i).at("sprite").get<std::string>(); }
  bool spriteShown(std::size_t i = 0) const { return item("sprites", i).at("shown").get<bool>(); }
  std::string text(std::size_t i = 0) const { return item("texts", i).at("text").get<std::string>(); }
  bool textShown(std::size_t i = 0) const { return item("texts", i).at("shown").get<bool>(); }
  std::string clip(std::size_t i = 0) const { return item("audio", i).at("clip").get<std::string>(); }
  bool playing(std::size_t i = 0) const { return item("audio", i).at("playing").get<bool>(); }

  // Its animator.
  std::string animatorState() const { return at("animator").at("state").get<std::string>(); }
  bool animatorEnabled() const { return at("animator").at("enabled").get<bool>(); }
  bool flag(const std::string& name) const {
    const nlohmann::json& flags = at("animator").at("flags");
    if (!flags.contains(name))
      throw std::out_of_range(where() + ": the animator has no flag \"" + name + "\" (it has " + keysOf(flags) + ")");
    return flags.at(name).get<bool>();
  }

  /// A key of the object. @throws std::out_of_range naming the keys it has.
  const nlohmann::json& at(const std::string& key) const {
    if (!data_->contains(key))
      throw std::out_of_range(where() + " has no \"" + key + "\" in the dump (it has " + keysOf(*data_) + ")");
    return data_->at(key);
  }

  /// The names of an object's keys, for messages.
  static std::string keysOf(const nlohmann::json& object) {
    std::string names;
    for (const auto& [key, value] : object.items()) names += (names.empty() ? "" : ", ") + key;
    return names.empty() ? "none" : names;
  }
  static Vec3 vec3(const nlohmann::json& v) {
    return {v.at("x").get<float>(), v.at("y").get<float>(), v.at("z").get<float>()};
  }
  static Vec2 vec2(const nlohmann::json& v) { return {v.at("x").get<float>(), v.at("y").get<float>()}; }

 private:
  std::string where() const {
    return "object \"" + (data_->contains("name") ? data_->at("name").get<std::string>() : std::string("?")) + "\"";
  }
  const nlohmann::json& item(const std::string& key, std::size_t i) const {
    const nlohmann::json& list = at(key);
    if (i >= list.size())
      throw std::out_of_range(where() + " has " + std::to_string(list.size()) + " " + key + ", not " +
                              std::to_string(i + 1));
    return list.at(i);
  }

  const nlohmann::json* data_;
};

/// A whole dump: the scene, the frame count, the global state and the objects.
class Dump {
 public:
  explicit Dump(nlohmann::json data) : data_(std::move(data)) {}
  /// @throws std::runtime_error with the start of the text when it is no JSON.
  static Dump parse(const std::string& text) {
    try {
      return Dump(nlohmann::json::parse(text));
    } catch (const nlohmann::json::exception& e) {
      throw std::runtime_error(std::string("the state dump is no JSON (") + e.what() + "): " + text.substr(0, 300));
    }
  }

  const nlohmann::json& json() const { return data_; }
  std::string scene() const { return data_.at("scene").get<std::string>(); }
  std::uint64_t frames() const { return data_.at("frames").get<std::uint64_t>(); }

  /// A field of the global state under its own name. @throws std::out_of_range for an unknown one.
  const nlohmann::json& statics(const std::string& field) const {
    const nlohmann::json& all = data_.at("Statics");
    if (!all.contains(field)) throw std::out_of_range("the global state has no field \"" + field + "\"");
    return all.at(field);
  }

  /// True when the scene has an object of that name (active or not).
  bool has(const std::string& name) const { return find(name) != nullptr; }
  /// The first object of that name in scene order, active or not (names are unique in a room).
  /// @throws std::out_of_range naming the objects of the scene.
  /// The object reads from the dump: keep the dump while using it.
  DumpObject object(const std::string& name) const& {
    if (const nlohmann::json* o = find(name)) return DumpObject(*o);
    constexpr std::size_t kNamesShown = 30;
    const nlohmann::json& objects = data_.at("objects");
    std::string names;
    for (std::size_t i = 0; i < objects.size() && i < kNamesShown; ++i)
      names += (i == 0 ? "" : ", ") + objects[i].at("name").get<std::string>();
    if (objects.size() > kNamesShown) names += " and " + std::to_string(objects.size() - kNamesShown) + " more";
    throw std::out_of_range("no object \"" + name + "\" in scene \"" + scene() + "\" (it has " + names + ")");
  }
  DumpObject object(const std::string& name) const&& = delete;

 private:
  const nlohmann::json* find(const std::string& name) const {
    for (const auto& o : data_.at("objects"))
      if (o.at("name") == name) return &o;
    return nullptr;
  }

  nlohmann::json data_;
};

}  // namespace orv::test
