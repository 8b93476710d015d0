/*
 * Turns a behaviour registry into Markdown text. behaviourTable walks the registry's names and
 * builds one row for each kind from its fields, needed objects and handlers. fieldText words a
 * single field and calls fieldValueText for its start value, which in turn formats floats through
 * number. Nothing is kept between calls, so the result depends on the registry alone.
 */
#include "content/BehaviourTable.h"

#include <charconv>

namespace orv {

namespace {

// std::to_chars writes the shortest text that reads back as the same float, whatever the locale:
// 1.5f gives "1.5" and 2.0f gives "2".
std::string number(float f) {
  char buffer[32];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, f);
  return ec == std::errc() ? std::string(buffer, end) : std::string("?");
}

std::string fieldText(const FieldInfo& f) {
  std::string text = "`" + f.name + "` " + fieldTypeName(f.type) + " (" + fieldValueText(f.start) + ")";
  if (f.namesScene) text += f.mayBeEmpty ? ", names a scene or is empty" : ", names a scene";
  if (!f.about.empty()) text += ": " + f.about;
  return text;
}

}  // namespace

std::string fieldValueText(const FieldValue& value) {
  return std::visit(
      [](const auto& v) -> std::string {
        using V = std::decay_t<decltype(v)>;
        // The types are compared at compile time, and the last branch takes what is left, so a new
        // FieldValue type without x, y and z needs a branch of its own.
        if constexpr (std::is_same_v<V, bool>)
          return v ? "true" : "false";
        else if constexpr (std::is_same_v<V, int>)
          return std::to_string(v);
        else if constexpr (std::is_same_v<V, float>)
          return number(v);
        else if constexpr (std::is_same_v<V, std::string>)
          return "\"" + v + "\"";
        else if constexpr (std::is_same_v<V, Vec2>)
          return number(v.x) + ", " + number(v.y);
        else
          return number(v.x) + ", " + number(v.y) + ", " + number(v.z);
      },
      value);
}

std::string behaviourTable(const BehaviourRegistry& registry) {
  std::string table = "| behaviour | public fields: type (start value), meaning | handlers |\n|---|---|---|\n";
  for (const std::string& name : registry.names()) {
    const BehaviourKind& kind = registry.kind(name);
    std::string fields, handlers;
    for (const FieldInfo& f : kind.fields()) fields += (fields.empty() ? "" : "; ") + fieldText(f);
    std::string needs;
    for (const NeededObject& o : kind.neededObjects()) needs += (needs.empty() ? "`" : ", `") + o.name + "`";
    // One operand has to be a std::string here, because two string literals cannot be joined with
    // +.
    if (!needs.empty()) fields += (fields.empty() ? "" : "; ") + std::string("its scene must hold ") + needs;
    for (const HandlerInfo& h : kind.handlers()) handlers += (handlers.empty() ? "`" : ", `") + h.name + "`";
    table += "| `" + name + "` | " + (fields.empty() ? "none" : fields) + " | " + (handlers.empty() ? "none" : handlers) +
             " |\n";
  }
  return table;
}

}  // namespace orv
