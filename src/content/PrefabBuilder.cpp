/*
 * Turns a checked object tree into live scene objects. instantiate creates one object, sets its
 * own properties, adds its components through the AddComponent visitor and then calls itself for
 * the children. The tree is only read, so the same plan or prefab can be built many times.
 */
#include "content/PrefabBuilder.h"

#include "platform/media/AudioSource.h"

namespace orv {

namespace {

// Holds one overload for each kind of component spec. std::visit needs a match for all of them, so
// a spec type added to the variant without an overload here normally stops the build.
struct AddComponent {
  GameObject& object;

  void operator()(const RigidbodyDef& d) const { object.addComponent<Rigidbody2D>(d); }
  void operator()(const BoxColliderDef& d) const { object.addComponent<BoxCollider2D>(d); }
  void operator()(const SpriteDef& d) const { object.addComponent<SpriteRenderer>(d); }
  void operator()(const AnimatorSpec& d) const { object.addComponent<Animator>(d.controller); }
  void operator()(const AudioSourceDef& d) const { object.addComponent<AudioSource>(d); }
  void operator()(const AudioListenerSpec& d) const { object.addComponent<AudioListener>().setEnabled(d.enabled); }
  void operator()(const TextDef& d) const { object.addComponent<TextLabel>(d); }
  void operator()(const CameraDef& d) const { object.addComponent<Camera>(d); }
  void operator()(const UIButtonDef& d) const { object.addComponent<UIButton>(d); }
  void operator()(const TileLayerDef& d) const { object.addComponent<TileLayer>(d); }
  void operator()(const ClothDef& d) const { object.addComponent<Cloth>(d); }
  void operator()(const BehaviourSpec& d) const {
    Behaviour& b = d.kind->addTo(object);
    b.setEnabled(d.enabled);
    // Fields that the data did not set are absent from this list and keep the values addTo gave
    // them.
    for (const auto& [field, value] : d.fields) field->set(b, value);
  }
};

}  // namespace

GameObject& instantiate(const PrefabNode& node, Scene& scene, GameObject* parent) {
  GameObject& object = scene.createObject(node.name, parent);
  object.setTag(node.tag);
  object.setLayer(node.layer);
  // Switched off before its components come, an inactive object never makes bodies it must drop.
  object.setActive(node.active);
  object.setLocalPosition(node.position);
  object.setLocalEulerAngles(node.rotation);
  object.setLocalScale(node.scale);
  // An object gets its own components before its children are made, so the scene order matches the
  // tree read from the top down.
  for (const ComponentSpec& c : node.components) std::visit(AddComponent{object}, c);
  for (const PrefabNode& child : node.children) instantiate(child, scene, &object);
  return object;
}

}  // namespace orv
