/*
 * Turns live scene objects into JSON by reading them only. describeScene walks the scene's
 * objects, describeObject adds the tree path and local transform of one, and describeComponent
 * picks the keys by the component's concrete type. The registry is needed just for behaviours,
 * whose kind name and field values it supplies. Objects come out as a flat list in which the path
 * alone tells the parent.
 */
#include "content/SceneDescription.h"

#include "platform/media/Animator.h"
#include "platform/media/AudioSource.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/media/Camera.h"
#include "platform/media/Cloth.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/media/SpriteRenderer.h"
#include "platform/media/TextLabel.h"
#include "platform/media/TileLayer.h"
#include "platform/scene/UIButton.h"

namespace orv {

namespace {

using json = nlohmann::json;

json vec(Vec2 v) { return json::array({v.x, v.y}); }
json vec(Vec3 v) { return json::array({v.x, v.y, v.z}); }
json colour(Color c) { return json::array({c.r, c.g, c.b, c.a}); }

// Recurses up to the root, then joins the names on the way back, as in "Room/Door/Handle".
// Siblings with the same name get the same path, so it is no unique key.
std::string pathOf(const GameObject& object) {
  return object.parent() ? pathOf(*object.parent()) + "/" + object.name() : object.name();
}

// The first cast that succeeds decides the description. A component class derived from Behaviour
// that needs its own keys must therefore be tested before the Behaviour branch.
json describeComponent(const Component& c, const BehaviourRegistry& registry) {
  // The JSON library reads a braced list as an object only when each element is a pair starting
  // with a string; one element of another form would turn the whole result into an array.
  if (const auto* b = dynamic_cast<const Rigidbody2D*>(&c))
    return {{"type", "Rigidbody2D"},
            {"kinematic", b->isKinematic()},
            {"gravityScale", b->gravityScale()},
            {"constraints", b->constraints()},
            {"mass", b->mass()}};
  if (const auto* b = dynamic_cast<const BoxCollider2D*>(&c))
    return {{"type", "BoxCollider2D"},     {"size", vec(b->size())},  {"offset", vec(b->offset())},
            {"isTrigger", b->isTrigger()}, {"enabled", b->enabled()}, {"friction", b->friction()}};
  // The key "visible" holds the component's enabled switch.
  if (const auto* s = dynamic_cast<const SpriteRenderer*>(&c))
    return {{"type", "SpriteRenderer"},    {"sprite", s->sprite()}, {"order", s->order()},
            {"visible", s->enabled()},     {"flipX", s->flipX()},   {"flipY", s->flipY()},
            {"color", colour(s->color())}, {"size", vec(s->size())}};
  if (const auto* a = dynamic_cast<const Animator*>(&c))
    return {{"type", "Animator"}, {"state", a->currentState()}, {"enabled", a->enabled()}};
  // Clip and playOnStart are read from the definition, the other settings from the component
  // itself.
  if (const auto* a = dynamic_cast<const AudioSource*>(&c))
    return {{"type", "AudioSource"}, {"clip", a->def().clip},           {"loop", a->loop()},
            {"volume", a->volume()}, {"maxDistance", a->maxDistance()}, {"playOnStart", a->def().playOnStart}};
  if (const auto* l = dynamic_cast<const AudioListener*>(&c)) return {{"type", "AudioListener"}, {"enabled", l->enabled()}};
  if (const auto* t = dynamic_cast<const TextLabel*>(&c)) {
    // These values all come from the label's definition. The anchor is written as its enum number,
    // so reordering that enum changes the descriptions.
    const TextDef& d = t->def();
    return {{"type", "TextLabel"},
            {"text", d.text},
            {"screenSpace", d.screenSpace},
            {"anchor", static_cast<int>(d.anchor)},
            {"fontSize", d.fontSize},
            {"color", colour(d.color)},
            {"visible", d.visible},
            {"bold", d.bold},
            {"order", d.order}};
  }
  if (const auto* cam = dynamic_cast<const Camera*>(&c))
    return {{"type", "Camera"},
            {"orthographic", cam->orthographic()},
            {"orthographicSize", cam->orthographicSize()},
            {"fieldOfView", cam->fieldOfView()},
            {"enabled", cam->enabled()}};
  if (const auto* u = dynamic_cast<const UIButton*>(&c))
    return {{"type", "UIButton"},
            {"handler", u->def().handler},
            {"target", u->def().target},
            {"size", vec(u->def().size)},
            {"interactable", u->interactable()}};
  // The whole tile list is written out, so two layers that differ in a single tile describe
  // differently.
  if (const auto* l = dynamic_cast<const TileLayer*>(&c)) {
    const TileLayerDef& d = l->def();
    return {{"type", "TileLayer"},
            {"tileset", d.tileset},
            {"tilePixels", d.tilePixels},
            {"tilesetColumns", d.tilesetColumns},
            {"width", d.width},
            {"height", d.height},
            {"tiles", d.tiles},
            {"opacity", d.opacity},
            {"order", d.order}};
  }
  if (const auto* cl = dynamic_cast<const Cloth*>(&c))
    return {{"type", "Cloth"},
            {"sprite", cl->def().sprite},
            {"visible", cl->visible()},
            {"externalAcceleration", vec(cl->externalAcceleration())},
            {"randomAcceleration", vec(cl->randomAcceleration())}};
  if (const auto* b = dynamic_cast<const Behaviour*>(&c)) {
    // Null for a behaviour the registry does not know; it is still listed, with a placeholder type
    // and no fields.
    const BehaviourKind* kind = registry.kindOf(*b);
    // Starts as an explicit object because a default json value is null, which is what a behaviour
    // without fields would otherwise show.
    json fields = json::object();
    if (kind)
      for (const FieldInfo& f : kind->fields()) fields[f.name] = fieldValueToJson(f.get(*b));
    return {{"type", kind ? kind->name() : std::string("unregistered behaviour")},
            {"enabled", b->enabled()},
            {"fields", fields}};
  }
  // An unhandled type still gets an entry, so the list keeps one element per component, in the
  // object's order.
  return {{"type", "unknown component"}};
}

}  // namespace

// Anything but Default is reported as IgnoreRaycast, so a further Layer value needs a case here.
const char* layerName(Layer layer) { return layer == Layer::Default ? "Default" : "IgnoreRaycast"; }

// Position, rotation and scale are relative to the parent, and "active" is the object's own
// switch: a child of an inactive parent can still show true.
json describeObject(const GameObject& object, const BehaviourRegistry& registry) {
  json components = json::array();
  for (const auto& c : object.components()) components.push_back(describeComponent(*c, registry));
  return {{"path", pathOf(object)},
          {"tag", object.tag()},
          {"layer", layerName(object.layer())},
          {"active", object.activeSelf()},
          {"position", vec(object.localPosition())},
          {"rotation", vec(object.localEulerAngles())},
          {"scale", vec(object.localScale())},
          {"components", components}};
}

json describeScene(const Scene& scene, const BehaviourRegistry& registry) {
  json objects = json::array();
  for (const auto& o : scene.objects()) objects.push_back(describeObject(*o, registry));
  return {{"scene", scene.name()}, {"objects", objects}};
}

}  // namespace orv
