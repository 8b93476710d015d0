/*
 * Gathers the end of a run into one JSON object: scene, frame count, deaths, arrival, the
 * `Statics` and the scene's objects. The `toJson` overloads convert single values, and
 * `objectState` sorts an object's components by their dynamic type. `writeStateDump` makes the
 * whole text before it opens the target. Keys come out in the order they are inserted, so moving a
 * step here changes the layout of the dump.
 */
#include "app/StateDump.h"

#include <fstream>
#include <ostream>

#include "app/RecordJson.h"
#include "app/SaveTool.h"
#include "content/GameBehaviours.h"
#include "content/SceneDescription.h"
#include "platform/media/Animator.h"
#include "platform/media/AudioSource.h"
#include "platform/media/SpriteRenderer.h"
#include "platform/media/TextLabel.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/devices/Phone.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/support/JsonText.h"
#include "state/Statics.h"

namespace orv {

namespace {

using Json = nlohmann::ordered_json;

// Takes the types that `fieldToJson` handles; the plain overloads for `GameData` and `Vec2` win
// over the template where both match.
template <class Field>
Json toJson(const Field& field) {
  return fieldToJson(field);
}
Json toJson(const GameData& v) { return saveRecordToJson(v); }

// ---- The objects ----------------------------------------------------------------------------

Json toJson(Vec2 v) {
  Json object = Json::object();
  object["x"] = fieldToJson(v.x);
  object["y"] = fieldToJson(v.y);
  return object;
}

// What the object is doing now: its switches, its body's motion, what it shows and sounds, and its
// behaviours' public fields. Parts it does not have are left out.
Json objectState(const GameObject& o) {
  Json out = Json::object();
  out["name"] = o.name();
  out["tag"] = o.tag();
  out["layer"] = layerName(o.layer());
  out["active"] = o.activeInHierarchy();
  out["activeSelf"] = o.activeSelf();
  out["position"] = toJson(o.position());
  // Collected apart and added after the loop, so that a kind the object lacks gets no key rather
  // than an empty list.
  Json colliders = Json::array(), sprites = Json::array(), texts = Json::array(), audio = Json::array(),
       behaviours = Json::object();
  for (const auto& c : o.components()) {
    // `rigidbody` is a single object, not a list, so only the first body found is written.
    if (const auto* body = dynamic_cast<const Rigidbody2D*>(c.get()); body && !out.contains("rigidbody")) {
      out["rigidbody"] = {{"velocity", toJson(body->velocity())},
                          {"kinematic", body->isKinematic()},
                          {"constraints", body->constraints()},
                          {"gravityScale", fieldToJson(body->gravityScale())}};
    } else if (const auto* box = dynamic_cast<const BoxCollider2D*>(c.get())) {
      colliders.push_back({{"enabled", box->enabled()},
                           {"trigger", box->isTrigger()},
                           {"size", toJson(box->size())},
                           {"offset", toJson(box->offset())}});
    } else if (const auto* sprite = dynamic_cast<const SpriteRenderer*>(c.get())) {
      sprites.push_back({{"sprite", sprite->sprite()}, {"shown", sprite->enabled()}});
    } else if (const auto* text = dynamic_cast<const TextLabel*>(c.get())) {
      texts.push_back({{"text", text->text()}, {"shown", text->enabled()}});
    } else if (const auto* source = dynamic_cast<const AudioSource*>(c.get())) {
      // A source without a clip still gets an entry, with an empty clip name.
      audio.push_back({{"clip", source->clip() ? source->clip()->path : ""}, {"playing", source->isPlaying()}});
    } else if (const auto* behaviour = dynamic_cast<const Behaviour*>(c.get())) {
      const BehaviourKind* kind = gameBehaviours().kindOf(*behaviour);
      // A behaviour of no registered kind is left out. The kind's name is the key, so of two
      // behaviours of one kind only the first is written.
      if (!kind || behaviours.contains(kind->name())) continue;
      Json fields = Json::object();
      // A field's value arrives as a variant; the visit picks the `toJson` overload for the type
      // it holds. A new field type therefore needs an overload here or in `fieldToJson`.
      for (const FieldInfo& f : kind->fields())
        fields[f.name] = std::visit([](const auto& v) { return toJson(v); }, f.get(*behaviour));
      behaviours[kind->name()] = std::move(fields);
    }
  }
  if (!colliders.empty()) out["colliders"] = std::move(colliders);
  if (!sprites.empty()) out["sprites"] = std::move(sprites);
  if (!texts.empty()) out["texts"] = std::move(texts);
  if (const Animator* a = o.getComponent<Animator>()) {
    Json flags = Json::object();
    for (const std::string& flag : a->flagNames()) flags[flag] = a->GetBool(flag);
    out["animator"] = {{"state", a->currentState()}, {"enabled", a->enabled()}, {"flags", std::move(flags)}};
  }
  if (!audio.empty()) out["audio"] = std::move(audio);
  if (!behaviours.empty()) out["behaviours"] = std::move(behaviours);
  return out;
}

}  // namespace

Json dumpState(const Engine& engine, const DeathCount& deaths, const Arrival& arrival) {
  Json out;
  out["scene"] = engine.scene() ? engine.scene()->name() : "";
  out["frames"] = engine.frameCount();
  out["deaths"] = deaths.deaths();
  // Null, not left out, while no arrival is recorded, so readers of the dump find the key either
  // way.
  out["arrival"] = arrival.record() ? Json{{"frame", arrival.frame()}, {"save", *arrival.record()}} : Json();
  Json statics = Json::object();
  StaticsRecord::visitFields(Statics, [&](const char* name, const auto& field) { statics[name] = toJson(field); });
  out["Statics"] = std::move(statics);
  Json objects = Json::array();
  // Without a scene `objects` is still there, as an empty list.
  if (const Scene* scene = engine.scene())
    for (const auto& o : scene->objects()) objects.push_back(objectState(*o));
  out["objects"] = std::move(objects);
  // Only a `RecordingPhone` keeps requests to show; with another phone, or none, the cast gives
  // null and the key is left out.
  if (const auto* phone = dynamic_cast<const RecordingPhone*>(engine.phone())) out["phone"] = phone->requests();
  return out;
}

bool writeStateDump(const Engine& engine, const DeathCount& deaths, const Arrival& arrival, const std::string& target,
                    std::ostream& out, std::ostream& err) {
  // Names come from rooms and saves, whose bytes need not be UTF-8: such bytes show as U+FFFD.
  const std::string text = jsonText(dumpState(engine, deaths, arrival), 2) + "\n";
  if (target == "-") {
    out << text;
    return true;
  }
  std::ofstream file(target);
  // Flushing here brings out a late failure such as a full disk; left to the destructor, it would
  // go unnoticed and the dump would be reported as written.
  if (!(file << text) || !file.flush()) {
    err << "orvane: " << target << ": cannot be written\n";
    return false;
  }
  return true;
}

}  // namespace orv
