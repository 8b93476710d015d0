#include "app/StateDump.h"

#include <fstream>
#include <ostream>

#include "app/RecordJson.h"
#include "app/SaveTool.h"
#include "state/Statics.h"

namespace orv {

namespace {

using Json = nlohmann::ordered_json;

template <class Field>
Json toJson(const Field& field) {
  return fieldToJson(field);
}
Json toJson(const GameData& v) { return saveRecordToJson(v); }

}  // namespace

Json dumpState(const Engine& engine) {
  Json out;
  out["scene"] = engine.scene() ? engine.scene()->name() : "";
  out["frames"] = engine.frameCount();
  Json statics = Json::object();
  StaticsRecord::visitFields(Statics, [&](const char* name, const auto& field) { statics[name] = toJson(field); });
  out["Statics"] = std::move(statics);
  Json objects = Json::array();
  if (const Scene* scene = engine.scene())
    scene->forEachActiveObject([&](const GameObject& o) {
      objects.push_back({{"name", o.name()}, {"tag", o.tag()}, {"position", toJson(o.position())}});
    });
  out["objects"] = std::move(objects);
  return out;
}

bool writeStateDump(const Engine& engine, const std::string& target, std::ostream& out, std::ostream& err) {
  const std::string text = dumpState(engine).dump(2) + "\n";
  if (target == "-") {
    out << text;
    return true;
  }
  std::ofstream file(target);
  if (!(file << text) || !file.flush()) {
    err << "orvane: " << target << ": cannot be written\n";
    return false;
  }
  return true;
}

}  // namespace orv
