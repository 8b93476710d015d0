#pragma once
// The behaviour registry: behaviour names to classes, and each behaviour's public field names to
// its members, so that prefab and room data can attach behaviours and set their fields.
//
// Registration is explicit (see GameBehaviours.h): static initialisers are dropped when the game
// is linked from a static library, so a behaviour never registers itself.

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
  /// Sets a field of a behaviour of this kind from data.
  /// @throws std::runtime_error for an unknown field, a value of the wrong type, or a behaviour of
  /// another class.
  void setField(Behaviour& behaviour, const std::string& field, const nlohmann::json& value) const;

  /// Registration internal.
  void addField(FieldInfo field);

 private:
  std::string name_;
  std::type_index type_;
  std::function<Behaviour&(GameObject&)> create_;
  std::vector<FieldInfo> fields_;
};

class BehaviourRegistry {
  template <class M>
  static constexpr bool kIsFieldType =
      std::is_same_v<M, bool> || std::is_same_v<M, int> || std::is_same_v<M, float> || std::is_same_v<M, std::string> ||
      std::is_same_v<M, Vec2> || std::is_same_v<M, Vec3>;

 public:
  /// Adds the public fields of one behaviour class, one call per field.
  template <class T>
  class Registration {
   public:
    explicit Registration(BehaviourKind& kind) : kind_(&kind) {}
    /// Makes `member` settable from data under `name`.
    template <class M>
    Registration& field(std::string name, M T::*member);

   private:
    BehaviourKind* kind_;
  };

  /// Registers behaviour class T under `name`.
  /// @throws std::logic_error when the name or the class is registered already.
  template <class T>
  Registration<T> add(std::string name);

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

 private:
  template <class M>
  static constexpr FieldType typeOf();
  BehaviourKind& insert(std::string name, std::type_index type, std::function<Behaviour&(GameObject&)> create);

  std::map<std::string, BehaviourKind> kinds_;
  std::map<std::type_index, std::string> byType_;
};

template <class M>
constexpr FieldType BehaviourRegistry::typeOf() {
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
BehaviourRegistry::Registration<T> BehaviourRegistry::add(std::string name) {
  static_assert(std::is_base_of_v<Behaviour, T>, "only behaviours can be registered");
  return Registration<T>(insert(std::move(name), std::type_index(typeid(T)),
                                [](GameObject& o) -> Behaviour& { return o.addComponent<T>(); }));
}

template <class T>
template <class M>
BehaviourRegistry::Registration<T>& BehaviourRegistry::Registration<T>::field(std::string name, M T::*member) {
  static_assert(kIsFieldType<M>, "a public field must be bool, int, float, std::string, Vec2 or Vec3");
  // The kind is found by the object's exact class before these run, so the casts are safe.
  kind_->addField({std::move(name), typeOf<M>(),
                   [member](Behaviour& b, const FieldValue& v) { static_cast<T&>(b).*member = std::get<M>(v); },
                   [member](const Behaviour& b) -> FieldValue { return static_cast<const T&>(b).*member; }});
  return *this;
}

}  // namespace orv
