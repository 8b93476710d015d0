#pragma once
// The behaviour registry: behaviour names to classes, each behaviour's public fields, the
// interface handlers it answers and which of its fields name a scene, so that prefab and room data
// can attach behaviours and set their fields, buttons can call handlers and the content check can
// see where an exit leads.
//
// Each behaviour describes itself beside its own code, in a static function
//
//   void DoorScript::describe(BehaviourDescription<DoorScript>& d) {
//     d.name("DoorScript")
//         .field("doorhasBack", &DoorScript::doorhasBack, "the door has a back side in another room")
//         .sceneField("BackRoom", &DoorScript::BackRoom, "the room of the back side")
//         .handler("Close", &DoorScript::Close);
//   }
//
// and GameBehaviours.cpp registers it with one line, `registry.add<DoorScript>()`. Registration
// is explicit: static initialisers are dropped when the game is linked from a static library.

#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <typeindex>
#include <variant>
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/support/Math.h"

namespace orv {

/// The types a public field may have.
enum class FieldType { Bool, Int, Float, String, Vec2, Vec3 };

/// A field's value; the alternative matches the FieldType of the same position.
using FieldValue = std::variant<bool, int, float, std::string, Vec2, Vec3>;

/// "bool", "int", "float", "string", "Vec2" or "Vec3".
std::string fieldTypeName(FieldType type);

/// Converts data into a value of the field type. Accepted: bool from true/false; int from a whole
/// number in the 32-bit range; float from any number; string from a string; Vec2 and Vec3 from an
/// array of numbers or a string "x,y" / "x,y,z" (a missing z is 0).
/// @throws std::runtime_error saying what was expected and what came.
FieldValue fieldValueFromJson(FieldType type, const nlohmann::json& value);
/// The value as data: a bool, a number, a string, or an array of numbers for the vectors.
nlohmann::json fieldValueToJson(const FieldValue& value);

/// One public field of a registered behaviour.
struct FieldInfo {
  std::string name;
  FieldType type = FieldType::Bool;
  std::function<void(Behaviour&, const FieldValue&)> set;
  std::function<FieldValue(const Behaviour&)> get;
  /// The value a new behaviour of this kind has (its constructor's).
  FieldValue start;
  /// The field holds the name of a scene, which must exist (an exit's room, for example).
  bool namesScene = false;
  /// What the field means to a level designer; shown in the docs' behaviour table.
  std::string about;
  /// A scene-name field that may be left empty: then it names none (a door without a back side).
  bool mayBeEmpty = false;
};

/// An object that a behaviour finds by name when it starts and that its scene must therefore hold.
struct NeededObject {
  std::string name;
  /// What the object is for; the content check says it when the object is missing.
  std::string about;
};

/// One interface handler of a registered behaviour: a button naming it calls it.
struct HandlerInfo {
  std::string name;
  std::function<void(Behaviour&)> call;
};

/// One registered behaviour: how to attach it and which public fields data may set.
class BehaviourKind {
 public:
  BehaviourKind(std::string name, std::type_index type, std::function<Behaviour&(GameObject&)> create)
      : name_(std::move(name)), type_(type), create_(std::move(create)) {}

  const std::string& name() const { return name_; }
  /// Attaches a new behaviour of this kind, with its constructor's values, to the object.
  Behaviour& addTo(GameObject& object) const { return create_(object); }
  /// The field of that name, or null.
  const FieldInfo* field(const std::string& name) const;
  /// The field of that name. @throws std::runtime_error naming the fields there are.
  const FieldInfo& requireField(const std::string& name) const;
  /// Data converted for one of this kind's fields.
  /// @throws std::runtime_error "Kind.Field expects ..., got ..." for a wrong type.
  FieldValue convert(const FieldInfo& field, const nlohmann::json& value) const;
  const std::vector<FieldInfo>& fields() const { return fields_; }
  /// True when the behaviour object is of this kind's class.
  bool isKindOf(const Behaviour& behaviour) const { return std::type_index(typeid(behaviour)) == type_; }
  std::type_index type() const { return type_; }
  /// Sets a field of a behaviour of this kind from data.
  /// @throws std::runtime_error for an unknown field, a value of the wrong type, or a behaviour of
  /// another class.
  void setField(Behaviour& behaviour, const std::string& field, const nlohmann::json& value) const;

  /// The handler of that name, or null.
  const HandlerInfo* handler(const std::string& name) const;
  const std::vector<HandlerInfo>& handlers() const { return handlers_; }
  /// Calls the handler of that name on a behaviour of this kind; false when it has none.
  bool invoke(Behaviour& behaviour, const std::string& handler) const;

  /// The objects every scene with a behaviour of this kind must hold.
  const std::vector<NeededObject>& neededObjects() const { return needed_; }

  /// What the content check finds wrong with a behaviour of this kind as a room builds it (not
  /// started yet, in its scene): one sentence per problem, none when all is well.
  using Check = std::function<std::vector<std::string>(const Behaviour&)>;
  std::vector<std::string> check(const Behaviour& behaviour) const { return check_ ? check_(behaviour) : std::vector<std::string>{}; }

  /// Registration internal.
  void setName(std::string name) { name_ = std::move(name); }
  void setCheck(Check check) { check_ = std::move(check); }
  void addField(FieldInfo field);
  void addHandler(HandlerInfo handler);
  void markLastFieldNamesScene(bool mayBeEmpty = false) {
    fields_.back().namesScene = true;
    fields_.back().mayBeEmpty = mayBeEmpty;
  }
  void addNeededObject(NeededObject object) { needed_.push_back(std::move(object)); }

 private:
  std::string name_;
  std::type_index type_;
  std::function<Behaviour&(GameObject&)> create_;
  std::vector<FieldInfo> fields_;
  std::vector<HandlerInfo> handlers_;
  std::vector<NeededObject> needed_;
  Check check_;
};

template <class M>
inline constexpr bool kIsFieldType = std::is_same_v<M, bool> || std::is_same_v<M, int> || std::is_same_v<M, float> ||
                                     std::is_same_v<M, std::string> || std::is_same_v<M, Vec2> ||
                                     std::is_same_v<M, Vec3>;

/// What a behaviour class T says of itself: its name, public fields and handlers.
template <class T>
class BehaviourDescription {
 public:
  explicit BehaviourDescription(BehaviourKind& kind) : kind_(&kind) {}
  /// The name rooms and prefabs attach it by.
  BehaviourDescription& name(std::string name) {
    kind_->setName(std::move(name));
    return *this;
  }
  /// Makes `member` settable from data under `name`.
  template <class M>
  BehaviourDescription& field(std::string name, M T::*member, std::string about = {});
  /// A string field that names a scene: the content check refuses a scene that does not exist.
  BehaviourDescription& sceneField(std::string name, std::string T::*member, std::string about = {});
  /// A string field that names a scene or is left empty; the content check refuses a name that
  /// is given and names no scene.
  BehaviourDescription& optionalSceneField(std::string name, std::string T::*member, std::string about = {});
  /// An object of that name the behaviour looks up on start: the content check refuses a scene
  /// with the behaviour and without the object.
  BehaviourDescription& needsObject(std::string name, std::string about = {}) {
    kind_->addNeededObject({std::move(name), std::move(about)});
    return *this;
  }
  /// Makes `method` the handler a button names `name`.
  BehaviourDescription& handler(std::string name, void (T::*method)());
  /// What the content check refuses in a room: `check` looks at a behaviour of this kind as the
  /// room builds it and says what would silently break it (a flame without hidden walls, say).
  BehaviourDescription& check(std::vector<std::string> (*check)(const T&));

 private:
  BehaviourKind* kind_;
};

class BehaviourRegistry {
 public:
  /// Registers behaviour class T as its static `describe(BehaviourDescription<T>&)` says.
  /// @throws std::logic_error when the description gives no name, or the name or the class is
  /// registered already.
  template <class T>
  void add();
  /// Registers behaviour class T under `name`; the description returned adds its fields and
  /// handlers (tests register their own behaviours so).
  /// @throws std::logic_error when the name or the class is registered already.
  template <class T>
  BehaviourDescription<T> add(std::string name);

  /// The behaviour of that name, or null.
  const BehaviourKind* find(const std::string& name) const;
  /// The behaviour of that name. @throws std::runtime_error naming it when it is unknown.
  const BehaviourKind& kind(const std::string& name) const;
  /// The registered kind of a behaviour object, or null when its class is not registered.
  const BehaviourKind* kindOf(const Behaviour& behaviour) const;
  /// Attaches the behaviour of that name to the object. @throws std::runtime_error when unknown.
  Behaviour& create(const std::string& name, GameObject& object) const;
  /// Sets a public field of a registered behaviour from data.
  /// @throws std::runtime_error for an unregistered behaviour, an unknown field or a wrong type.
  void setField(Behaviour& behaviour, const std::string& field, const nlohmann::json& value) const;
  /// Every registered name, sorted.
  std::vector<std::string> names() const;
  /// Calls the handler of that name on the behaviour; false when its class is not registered or
  /// has no such handler. The engine calls this for button clicks (Engine::setHandlerInvoker).
  bool invokeHandler(Behaviour& behaviour, const std::string& handler) const;

 private:
  template <class T>
  static BehaviourKind newKind(std::string name);
  BehaviourKind& insert(BehaviourKind kind);

  std::map<std::string, BehaviourKind> kinds_;
  std::map<std::type_index, std::string> byType_;
};

template <class M>
constexpr FieldType fieldTypeOf() {
  if constexpr (std::is_same_v<M, bool>)
    return FieldType::Bool;
  else if constexpr (std::is_same_v<M, int>)
    return FieldType::Int;
  else if constexpr (std::is_same_v<M, float>)
    return FieldType::Float;
  else if constexpr (std::is_same_v<M, std::string>)
    return FieldType::String;
  else if constexpr (std::is_same_v<M, Vec2>)
    return FieldType::Vec2;
  else
    return FieldType::Vec3;
}

template <class T>
BehaviourKind BehaviourRegistry::newKind(std::string name) {
  static_assert(std::is_base_of_v<Behaviour, T>, "only behaviours can be registered");
  return BehaviourKind(std::move(name), std::type_index(typeid(T)),
                       [](GameObject& o) -> Behaviour& { return o.addComponent<T>(); });
}

template <class T>
void BehaviourRegistry::add() {
  BehaviourKind kind = newKind<T>("");
  BehaviourDescription<T> description(kind);
  T::describe(description);
  if (kind.name().empty()) throw std::logic_error(std::string("a behaviour's description gives no name: ") + typeid(T).name());
  insert(std::move(kind));
}

template <class T>
BehaviourDescription<T> BehaviourRegistry::add(std::string name) {
  return BehaviourDescription<T>(insert(newKind<T>(std::move(name))));
}

template <class T>
template <class M>
BehaviourDescription<T>& BehaviourDescription<T>::field(std::string name, M T::*member, std::string about) {
  static_assert(kIsFieldType<M>, "a public field must be bool, int, float, std::string, Vec2 or Vec3");
  // A behaviour made on its own, without an object, shows the constructor's values.
  const T fresh{};
  // The kind is found by the object's exact class before these run, so the casts are safe.
  kind_->addField({std::move(name), fieldTypeOf<M>(),
                   [member](Behaviour& b, const FieldValue& v) { static_cast<T&>(b).*member = std::get<M>(v); },
                   [member](const Behaviour& b) -> FieldValue { return static_cast<const T&>(b).*member; },
                   fresh.*member, false, std::move(about)});
  return *this;
}

template <class T>
BehaviourDescription<T>& BehaviourDescription<T>::sceneField(std::string name, std::string T::*member,
                                                             std::string about) {
  field(std::move(name), member, std::move(about));
  kind_->markLastFieldNamesScene();
  return *this;
}

template <class T>
BehaviourDescription<T>& BehaviourDescription<T>::optionalSceneField(std::string name, std::string T::*member,
                                                                     std::string about) {
  field(std::move(name), member, std::move(about));
  kind_->markLastFieldNamesScene(true);
  return *this;
}

template <class T>
BehaviourDescription<T>& BehaviourDescription<T>::handler(std::string name, void (T::*method)()) {
  kind_->addHandler({std::move(name), [method](Behaviour& b) { (static_cast<T&>(b).*method)(); }});
  return *this;
}

template <class T>
BehaviourDescription<T>& BehaviourDescription<T>::check(std::vector<std::string> (*check)(const T&)) {
  kind_->setCheck([check](const Behaviour& b) { return check(static_cast<const T&>(b)); });
  return *this;
}

}  // namespace orv
