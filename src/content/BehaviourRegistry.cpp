/*
 * Turns JSON data into typed field values and keeps the lookup from names and classes to behaviour
 * kinds. A registry call finds the kind by the object's exact class, and the kind then finds the
 * field or handler, converts the value and runs the stored function. Two maps hold the
 * registrations, one from name to kind and one from class to name, and insertion fills both
 * together. Wrong data raises a runtime_error whose text gains the kind and field on its way up,
 * while registering something twice raises a logic_error.
 */
#include "content/BehaviourRegistry.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <stdexcept>

#include "platform/support/JsonText.h"

namespace orv {

namespace {

// Whole numbers and fractions are worded apart, so that a 2.5 given to an int field is reported as
// a number, not an int. Null, like any type not listed, reads as "nothing".
std::string describe(const nlohmann::json& value) {
  switch (value.type()) {
    case nlohmann::json::value_t::boolean:
      return std::string("the bool ") + (value.get<bool>() ? "true" : "false");
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned:
      return "the int " + jsonQuote(value);
    case nlohmann::json::value_t::number_float:
      return "the number " + jsonQuote(value);
    case nlohmann::json::value_t::string:
      return "the string " + jsonQuote(value);
    case nlohmann::json::value_t::array:
      return "a list " + jsonQuote(value);
    case nlohmann::json::value_t::object:
      return "an object";
    default:
      return "nothing";
  }
}

[[noreturn]] void wrongType(const char* expected, const nlohmann::json& value) {
  throw std::runtime_error(std::string("expects ") + expected + ", got " + describe(value));
}

/// Reads "x,y" or "x,y,z" (spaces allowed around the numbers).
std::vector<float> numbersFromText(const std::string& text, const char* expected, const nlohmann::json& value) {
  std::vector<float> numbers;
  std::size_t start = 0;
  while (true) {
    // Each round takes the text up to the next comma: "1, 2.5" gives "1" and then " 2.5", whose
    // leading space strtof skips itself.
    const std::size_t comma = text.find(',', start);
    const std::string part = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    const char* begin = part.c_str();
    char* end = nullptr;
    // strtof sets errno on a range error but does not clear it on success, so an older error would
    // otherwise be taken for this number's.
    errno = 0;
    const float f = std::strtof(begin, &end);
    const bool onlySpaceAfter =
        end != begin && part.find_first_not_of(" \t", static_cast<std::size_t>(end - begin)) == std::string::npos;
    // An empty part, as in "1,,2" or after a trailing comma, leaves end at begin and is refused.
    // The isfinite test catches "inf" and "nan", which strtof accepts.
    if (!onlySpaceAfter || errno == ERANGE || !std::isfinite(f)) wrongType(expected, value);
    numbers.push_back(f);
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return numbers;
}

// The count is left to the caller, since Vec2 and Vec3 differ in it; an empty list comes back
// empty. Errors quote the whole value rather than the part that failed.
std::vector<float> vectorParts(const nlohmann::json& value, const char* expected) {
  std::vector<float> numbers;
  if (value.is_string()) {
    numbers = numbersFromText(value.get<std::string>(), expected, value);
  } else if (value.is_array()) {
    for (const auto& n : value) {
      const std::optional<float> f = jsonFloat(n);
      if (!f) wrongType(expected, value);
      numbers.push_back(*f);
    }
  } else {
    wrongType(expected, value);
  }
  return numbers;
}

}  // namespace

std::string fieldTypeName(FieldType type) {
  switch (type) {
    case FieldType::Bool:
      return "bool";
    case FieldType::Int:
      return "int";
    case FieldType::Float:
      return "float";
    case FieldType::String:
      return "string";
    case FieldType::Vec2:
      return "Vec2";
    case FieldType::Vec3:
      return "Vec3";
  }
  // Reached only by a value outside the enumeration.
  return "?";
}

// Each case must return exactly the alternative its type names, because a field's setter reads the
// variant with std::get and would throw on another. Hence the cast to int and the explicit Vec2
// and Vec3.
FieldValue fieldValueFromJson(FieldType type, const nlohmann::json& value) {
  switch (type) {
    case FieldType::Bool:
      if (!value.is_boolean()) wrongType("a bool (true or false)", value);
      return value.get<bool>();
    case FieldType::Int: {
      // Tests how the number is stored, not its value, so 3.0 is refused here, while a float field
      // takes 3 as well.
      if (!value.is_number_integer()) wrongType("an int", value);
      // Unsigned values are compared as unsigned: 18446744073709551615 read as a signed 64-bit
      // number would be -1 and pass. At the edges, 2147483647 and -2147483648 are accepted and
      // 2147483648 is not.
      if (value.is_number_unsigned() ? value.get<std::uint64_t>() > std::numeric_limits<int>::max()
                                     : value.get<std::int64_t>() < std::numeric_limits<int>::min() ||
                                           value.get<std::int64_t>() > std::numeric_limits<int>::max())
        throw std::runtime_error("expects an int, got " + jsonQuote(value) + ", which is out of range");
      return static_cast<int>(value.get<std::int64_t>());
    }
    case FieldType::Float: {
      if (!value.is_number()) wrongType("a number", value);
      const std::optional<float> f = jsonFloat(value);
      if (!f) throw std::runtime_error("expects a number, got " + jsonQuote(value) + ", which is too large for a float");
      return *f;
    }
    case FieldType::String:
      if (!value.is_string()) wrongType("a string", value);
      return value.get<std::string>();
    case FieldType::Vec2: {
      const char* expected = "a Vec2 written \"x,y\" or [x, y]";
      const std::vector<float> p = vectorParts(value, expected);
      if (p.size() != 2) wrongType(expected, value);
      return Vec2{p[0], p[1]};
    }
    case FieldType::Vec3: {
      const char* expected = "a Vec3 written \"x,y,z\", \"x,y\" or [x, y, z]";
      const std::vector<float> p = vectorParts(value, expected);
      // Two numbers are enough: "4,5" becomes (4, 5, 0).
      if (p.size() != 2 && p.size() != 3) wrongType(expected, value);
      return Vec3{p[0], p[1], p.size() == 3 ? p[2] : 0.0f};
    }
  }
  throw std::logic_error("unknown field type");
}

// Vectors come out as arrays, a form fieldValueFromJson reads back for the same type.
nlohmann::json fieldValueToJson(const FieldValue& value) {
  return std::visit(
      [](const auto& v) -> nlohmann::json {
        using V = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<V, Vec2>)
          return nlohmann::json::array({v.x, v.y});
        else if constexpr (std::is_same_v<V, Vec3>)
          return nlohmann::json::array({v.x, v.y, v.z});
        else
          return nlohmann::json(v);
      },
      value);
}

// The pointer leads into the vector of fields, so adding another field may invalidate it.
const FieldInfo* BehaviourKind::field(const std::string& name) const {
  for (const FieldInfo& f : fields_)
    if (f.name == name) return &f;
  return nullptr;
}

const FieldInfo& BehaviourKind::requireField(const std::string& name) const {
  if (const FieldInfo* f = field(name)) return *f;
  std::string known;
  for (const FieldInfo& k : fields_) known += (known.empty() ? "" : ", ") + k.name;
  throw std::runtime_error(name_ + " has no public field \"" + name + "\" (" +
                           (known.empty() ? std::string("it has none") : "its fields: " + known) + ")");
}

// Puts the kind and field before the message, as in "DoorScript.doorhasBack expects a bool (true
// or false), got ...". A logic_error is not caught and passes through unchanged.
FieldValue BehaviourKind::convert(const FieldInfo& field, const nlohmann::json& value) const {
  try {
    return fieldValueFromJson(field.type, value);
  } catch (const std::runtime_error& e) {
    throw std::runtime_error(name_ + "." + field.name + " " + e.what());
  }
}

void BehaviourKind::setField(Behaviour& behaviour, const std::string& field, const nlohmann::json& value) const {
  // The class is checked before anything else because the stored setter casts to it without a
  // check of its own.
  if (!isKindOf(behaviour)) throw std::logic_error("behaviour given to " + name_ + " is of another class");
  const FieldInfo& f = requireField(field);
  // Conversion finishes before the setter is called, so a bad value leaves the behaviour's field
  // as it was.
  f.set(behaviour, convert(f, value));
}

void BehaviourKind::addField(FieldInfo field) {
  if (this->field(field.name)) throw std::logic_error(name_ + "." + field.name + " is registered twice");
  // A new field must go at the end: markLastFieldNamesScene flags whichever field is last.
  fields_.push_back(std::move(field));
}

void BehaviourKind::addHandler(HandlerInfo handler) {
  // The parameter hides the lookup method of the same name, hence this->.
  if (this->handler(handler.name)) throw std::logic_error(name_ + "." + handler.name + " is registered twice");
  handlers_.push_back(std::move(handler));
}

const HandlerInfo* BehaviourKind::handler(const std::string& name) const {
  for (const HandlerInfo& h : handlers_)
    if (h.name == name) return &h;
  return nullptr;
}

// Unlike setField, a wrong class or an unknown name is an answer here, not an error. True says
// that the handler was called, not what it achieved.
bool BehaviourKind::invoke(Behaviour& behaviour, const std::string& handler) const {
  if (!isKindOf(behaviour)) return false;
  const HandlerInfo* h = this->handler(handler);
  if (!h) return false;
  h->call(behaviour);
  return true;
}

BehaviourKind& BehaviourRegistry::insert(BehaviourKind kind) {
  // A copy, since the kind is moved from below while its name is still needed as the key.
  const std::string name = kind.name();
  if (kinds_.count(name)) throw std::logic_error("behaviour \"" + name + "\" is registered twice");
  const std::type_index type = kind.type();
  // A class may have one name only, or kindOf could not tell which kind an object is. Both checks
  // come before either map changes, so a refused registration leaves the registry as it was.
  if (byType_.count(type))
    throw std::logic_error("behaviour \"" + name + "\" is already registered as \"" + byType_.at(type) + "\"");
  byType_.emplace(type, name);
  // Map entries stay in place as others are added, so the description built on this reference can
  // go on adding fields to it.
  return kinds_.emplace(name, std::move(kind)).first->second;
}

const BehaviourKind* BehaviourRegistry::find(const std::string& name) const {
  const auto it = kinds_.find(name);
  return it == kinds_.end() ? nullptr : &it->second;
}

const BehaviourKind& BehaviourRegistry::kind(const std::string& name) const {
  if (const BehaviourKind* k = find(name)) return *k;
  throw std::runtime_error("unknown behaviour \"" + name + "\"");
}

const BehaviourKind* BehaviourRegistry::kindOf(const Behaviour& behaviour) const {
  // typeid gives the object's own class, so one merely derived from a registered class is not
  // found.
  const auto it = byType_.find(std::type_index(typeid(behaviour)));
  return it == byType_.end() ? nullptr : find(it->second);
}

Behaviour& BehaviourRegistry::create(const std::string& name, GameObject& object) const {
  // An unknown name throws in kind(), before the object is given anything.
  return kind(name).addTo(object);
}

void BehaviourRegistry::setField(Behaviour& behaviour, const std::string& field, const nlohmann::json& value) const {
  const BehaviourKind* k = kindOf(behaviour);
  if (!k) throw std::runtime_error("the behaviour on \"" + behaviour.gameObject().name() + "\" is not registered");
  k->setField(behaviour, field, value);
}

bool BehaviourRegistry::invokeHandler(Behaviour& behaviour, const std::string& handler) const {
  const BehaviourKind* k = kindOf(behaviour);
  return k && k->invoke(behaviour, handler);
}

std::vector<std::string> BehaviourRegistry::names() const {
  // The map is walked in key order, which makes the list sorted without a further step.
  std::vector<std::string> all;
  for (const auto& [name, kind] : kinds_) all.push_back(name);
  return all;
}

}  // namespace orv
