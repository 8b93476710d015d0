#pragma once
// Scene objects and their components.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/support/Math.h"
#include "platform/scene/Ref.h"

namespace orv {

class Behaviour;
class GameObject;
class Scene;
class Engine;

/// The layers ray casts tell apart: colliders on `IgnoreRaycast` are invisible to rays.
enum class Layer { Default, IgnoreRaycast };

/// A 2D pose in the world: position, rotation about z (radians) and scale.
struct Pose2D {
  Vec2 position;
  float angle = 0.0f;
  Vec2 scale{1.0f, 1.0f};

  /// This pose applied to a point given in its local frame.
  Vec2 apply(Vec2 local) const;
  /// The point given in world coordinates, seen from this pose's frame.
  Vec2 inverseApply(Vec2 world) const;
  /// `local` composed under this pose.
  Pose2D compose(const Pose2D& local) const;
};

/// Base of everything attached to a scene object: behaviours, bodies, colliders, renderers.
class Component {
 public:
  virtual ~Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  GameObject& gameObject() const { return *owner_; }
  Scene& scene() const;
  Engine& engine() const;

  /// Called when the object's world pose changed from code (a teleport), also through a parent.
  virtual void onTransformChanged() {}
  /// Called when the object becomes active or inactive in the hierarchy.
  virtual void onActiveChanged() {}
  /// Called once at the end-of-frame destroy, before the component goes away (not at scene unload).
  virtual void onDestroy() {}

 protected:
  Component() = default;

 private:
  friend class GameObject;
  GameObject* owner_ = nullptr;
};

/// A named object of a scene with a tag, a layer, an active switch, a parent, ordered children,
/// a transform and components. Objects are created and owned by their scene.
class GameObject {
 public:
  GameObject(Scene& scene, std::string name);
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  Scene& scene() const { return *scene_; }
  /// Where the object stands in its scene's order: objects created later have larger numbers.
  std::uint64_t sceneOrder() const { return sceneOrder_; }
  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag);
  bool compareTag(std::string_view tag) const { return tag_ == tag; }
  Layer layer() const { return layer_; }
  void setLayer(Layer layer) { layer_ = layer; }

  /// The object's own switch.
  bool activeSelf() const { return activeSelf_; }
  /// Active when itself and every ancestor is on. Kept by setActive and setParent for the object
  /// and everything below it, so asking walks nothing.
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void setActive(bool active);
  /// True between Destroy and the end of the frame.
  bool isBeingDestroyed() const { return destroying_; }

  GameObject* parent() const { return parent_; }
  const std::vector<GameObject*>& children() const { return children_; }
  /// Re-parents, keeping the world pose; null makes the object a root.
  void setParent(GameObject* parent);
  /// The direct child with that name, or null.
  GameObject* findChild(const std::string& name) const;

  // Transform. Setting any part teleports the rigid bodies and colliders below.
  Vec3 localPosition() const { return localPosition_; }
  void setLocalPosition(Vec3 p);
  Vec3 localEulerAngles() const { return localEuler_; }
  void setLocalEulerAngles(Vec3 degrees);
  Vec3 localScale() const { return localScale_; }
  void setLocalScale(Vec3 s);
  Vec3 position() const;
  void setPosition(Vec3 world);
  Pose2D worldPose() const;

  /// Adds a component of type T built from the arguments; returns it.
  template <class T, class... Args>
  T& addComponent(Args&&... args);
  /// The first component of type T on this object. The answer is kept until a component joins
  /// the object, so asking again every frame costs a short search instead of a type test of
  /// each component.
  template <class T>
  T* getComponent() const;
  /// The first T on this object, then on its ancestors.
  template <class T>
  T* getComponentInParent() const;
  /// The first T on this object, then on its descendants depth first; with an index, the T at
  /// that place (from 0) among those getComponentsInChildren lists, found without making the list
  /// (nullptr when there are fewer).
  template <class T>
  T* getComponentInChildren(std::size_t index = 0) const;
  /// Every T on this object and its descendants, depth first.
  template <class T>
  std::vector<T*> getComponentsInChildren() const;
  /// A safe handle to a component of this object.
  template <class T>
  Ref<T> refTo(T* component) const;
  const std::vector<std::shared_ptr<Component>>& components() const { return components_; }
  /// The object's behaviours in the order they joined it (what is told of its collisions and
  /// triggers), known without a look at the type of each component.
  const std::vector<Behaviour*>& behaviours() const { return behaviours_; }
  bool hasBehaviours() const { return !behaviours_.empty(); }

  /// A safe handle to this object.
  Ref<GameObject> ref() const { return Ref<GameObject>(self_.lock(), const_cast<GameObject*>(this)); }

  /// Engine internal: moves the object to where physics put it, without teleporting its body.
  void setPoseFromPhysics(Vec2 position, float angleRadians);

 private:
  friend class Scene;
  void notifyTransformChanged();
  void notifyActiveChanged();
  /// Sets activeInHierarchy for this object and those below it whose own switch is on (below an
  /// object whose switch is off everything stays inactive).
  void setActiveInHierarchy(bool active);
  /// Forgets the world pose kept for this object and those below it. An object knows its pose only
  /// while its parent does, so the walk stops at one that knows none.
  void forgetWorldPose();
  void adoptComponent(std::shared_ptr<Component> c);
  /// The T at `index` on this object and below it; counts `index` down by the Ts passed.
  template <class T>
  T* nthComponentInChildren(std::size_t& index) const;
  /// A key of its own for each type asked for.
  template <class T>
  static const void* typeKey() {
    static const char key = 0;
    return &key;
  }

  Scene* scene_;
  std::uint64_t sceneOrder_ = 0;
  std::string name_;
  std::string tag_ = "Untagged";
  Layer layer_ = Layer::Default;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroying_ = false;
  std::vector<Behaviour*> behaviours_;  // owned among components_
  GameObject* parent_ = nullptr;
  std::vector<GameObject*> children_;
  Vec3 localPosition_;
  Vec3 localEuler_;
  Vec3 localScale_{1.0f, 1.0f, 1.0f};
  // The world pose as last worked out, while worldKnown_; forgotten whenever a local pose above or
  // at the object, or a parent, changes.
  mutable Pose2D world_;
  mutable bool worldKnown_ = false;
  std::vector<std::shared_ptr<Component>> components_;
  // getComponent's answers: (the type's key, the first component of that type or null).
  mutable std::vector<std::pair<const void*, void*>> found_;
  std::weak_ptr<GameObject> self_;
};

template <class T, class... Args>
T& GameObject::addComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>);
  auto c = std::make_shared<T>(std::forward<Args>(args)...);
  T& result = *c;
  adoptComponent(std::move(c));
  return result;
}

template <class T>
T* GameObject::getComponent() const {
  const void* key = typeKey<T>();
  for (const auto& [type, component] : found_)
    if (type == key) return static_cast<T*>(component);
  T* first = nullptr;
  for (const auto& c : components_)
    if ((first = dynamic_cast<T*>(c.get()))) break;
  found_.emplace_back(key, const_cast<void*>(static_cast<const void*>(first)));
  return first;
}

template <class T>
T* GameObject::getComponentInParent() const {
  for (const GameObject* o = this; o != nullptr; o = o->parent_)
    if (auto* t = o->getComponent<T>()) return t;
  return nullptr;
}

template <class T>
T* GameObject::getComponentInChildren(std::size_t index) const {
  return nthComponentInChildren<T>(index);
}

template <class T>
T* GameObject::nthComponentInChildren(std::size_t& index) const {
  for (const auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get())) {
      if (index == 0) return t;
      --index;
    }
  for (const GameObject* child : children_)
    if (auto* t = child->nthComponentInChildren<T>(index)) return t;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::getComponentsInChildren() const {
  std::vector<T*> found;
  for (const auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get())) found.push_back(t);
  for (const GameObject* child : children_) {
    auto below = child->getComponentsInChildren<T>();
    found.insert(found.end(), below.begin(), below.end());
  }
  return found;
}

template <class T>
Ref<T> GameObject::refTo(T* component) const {
  for (const auto& c : components_)
    if (c.get() == component) return Ref<T>(c, component);
  return {};
}

/// A safe handle to any component.
template <class T>
Ref<T> refOf(T* component) {
  return component ? component->gameObject().refTo(component) : Ref<T>{};
}

}  // namespace orv
