#pragma once
// A scene: its objects in creation order, look-ups by name and tag, deferred destroy, and the
// scene's physics world.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/GameObject.h"
#include "platform/physics/PhysicsWorld.h"

namespace orv {

class Animator;
class AudioListener;
class AudioSource;
class Behaviour;
class Engine;

class Scene {
 public:
  Scene(Engine& engine, std::string name);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  Engine& engine() const { return *engine_; }
  const std::string& name() const { return name_; }
  PhysicsWorld& physics() { return *physics_; }

  /// A new object at the end of the scene order, as a child of `parent` when one is given; its
  /// local position is the origin (for a child: where its parent is).
  GameObject& createObject(std::string name, GameObject* parent = nullptr);
  /// The first active object of that name in scene order, or null.
  GameObject* find(std::string_view name) const;
  /// The first active object with that tag in scene order, or null.
  GameObject* findWithTag(std::string_view tag) const;
  /// Every active object with that tag, in scene order.
  std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
  /// Calls f(object) for every active object in scene order.
  template <class F>
  void forEachActiveObject(F&& f) const;
  /// Every object, active or not, in scene order.
  const std::vector<std::shared_ptr<GameObject>>& objects() const { return objects_; }

  /// Marks the object and its children for destruction at the end of the frame; until then it is
  /// still found. Destroying twice is harmless.
  void destroy(GameObject& object);
  /// Engine internal: the end-of-frame destroy.
  void destroyPending();

  // The scene's lists of what the frame visits, in the order the components joined it. They hold
  // only what is in the scene: the end-of-frame destroy takes out what it destroys before it goes,
  // so the frame's loops need no check of each entry.
  const std::vector<Behaviour*>& behaviours() const { return behaviours_; }
  const std::vector<Animator*>& animators() const { return animators_; }
  const std::vector<AudioSource*>& audioSources() const { return audioSources_; }
  /// Engine internal: the sources with something to do (playing, or a start waiting), in the
  /// order of audioSources(). A source joins when it is played; the frame's pass takes out
  /// those that fell silent.
  std::vector<AudioSource*>& busySources() { return busySources_; }
  /// Engine internal: a source of this scene has something to do.
  void listBusySource(AudioSource& source);
  /// Engine internal: the behaviours whose Update, or FixedUpdate, may do something (all but those
  /// found to have none of their own), in the order they joined the scene.
  std::vector<Behaviour*>& updatingBehaviours() { return updating_; }
  std::vector<Behaviour*>& fixedUpdatingBehaviours() { return fixedUpdating_; }
  /// Engine internal: the behaviours not started yet, in the order they joined the scene. The
  /// start pass takes out those it starts; a behaviour attached meanwhile joins the end.
  std::vector<Behaviour*>& unstartedBehaviours() { return unstarted_; }
  /// The active object with an enabled audio listener that comes first in scene order, or null.
  GameObject* audioListener() const;
  /// Engine internal: a component joined an object of this scene.
  void registerComponent(const std::shared_ptr<Component>& component);

  /// Counts the changes to what the scene holds: objects made or destroyed, switched on or off,
  /// re-parented or re-tagged, components added. Pointers to objects and components gathered from
  /// the scene stay good, and the gathering stays true, for as long as the count is the same.
  std::uint64_t changeCount() const { return changes_; }
  /// Engine internal: what the scene holds changed.
  void noteChange() { ++changes_; }

 private:
  void markDestroying(GameObject& object);
  /// Takes the components of objects being destroyed out of the lists.
  void forgetDestroyed();

  Engine* engine_;
  std::string name_;
  std::unique_ptr<PhysicsWorld> physics_;  // outlives the objects: their bodies live in it
  std::vector<std::shared_ptr<GameObject>> objects_;
  std::vector<GameObject*> pendingDestroy_;
  std::vector<Behaviour*> behaviours_;
  std::vector<Behaviour*> unstarted_;
  std::vector<Behaviour*> updating_;
  std::vector<Behaviour*> fixedUpdating_;
  std::vector<Animator*> animators_;
  std::vector<AudioSource*> audioSources_;
  std::vector<AudioSource*> busySources_;
  std::vector<AudioListener*> audioListeners_;
  std::uint64_t nextOrder_ = 0;
  std::uint64_t sourcesJoined_ = 0;
  std::uint64_t changes_ = 0;
};

template <class F>
void Scene::forEachActiveObject(F&& f) const {
  for (const auto& o : objects_)
    if (o->activeInHierarchy()) f(*o);
}

}  // namespace orv
