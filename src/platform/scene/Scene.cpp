/*
 * Keeps a scene's objects in creation order and, beside them, raw-pointer lists of components by
 * kind. createObject appends an object and links it under its parent; registerComponent enters a
 * component in the lists its type calls for and ties bodies and colliders to the physics world.
 * Removal takes two steps: destroy marks a subtree and queues its root, and destroyPending later
 * calls onDestroy, unlinks the root and clears the lists before it lets the objects go. Adding and
 * removing both raise the change count.
 */
#include "platform/scene/Scene.h"

#include <algorithm>
#include <unordered_set>

#include "platform/media/Animator.h"
#include "platform/media/AudioSource.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Engine.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace orv {

Scene::Scene(Engine& engine, std::string name)
    : engine_(&engine), name_(std::move(name)), physics_(std::make_unique<PhysicsWorld>()) {}

Scene::~Scene() {
  // An unloaded scene reports no overlaps ending: behaviours of the next scene must not hear them.
  physics_->beginTeardown();
  // Clearing here lets the objects go while the component lists still exist; those are declared
  // after objects_, so member destruction would end them first.
  objects_.clear();
}

GameObject& Scene::createObject(std::string name, GameObject* parent) {
  auto object = std::make_shared<GameObject>(*this, std::move(name));
  object->self_ = object;
  // Numbers are not reused and removal keeps the sequence, so objects_ stays sorted by
  // sceneOrder_.
  object->sceneOrder_ = nextOrder_++;
  noteChange();
  objects_.push_back(object);
  // A new child starts at its parent's origin, as prefabs describe it.
  if (parent) {
    object->parent_ = parent;
    object->activeInHierarchy_ = parent->activeInHierarchy_;
    parent->children_.push_back(object.get());
  }
  return *object;
}

GameObject* Scene::find(std::string_view name) const {
  for (const auto& o : objects_)
    if (o->name() == name && o->activeInHierarchy()) return o.get();
  return nullptr;
}

GameObject* Scene::findWithTag(std::string_view tag) const {
  for (const auto& o : objects_)
    if (o->tag() == tag && o->activeInHierarchy()) return o.get();
  return nullptr;
}

std::vector<GameObject*> Scene::findAllWithTag(std::string_view tag) const {
  std::vector<GameObject*> found;
  for (const auto& o : objects_)
    if (o->tag() == tag && o->activeInHierarchy()) found.push_back(o.get());
  return found;
}

void Scene::destroy(GameObject& object) {
  if (object.destroying_) return;
  markDestroying(object);
  pendingDestroy_.push_back(&object);
}

void Scene::markDestroying(GameObject& object) {
  object.destroying_ = true;
  for (GameObject* child : object.children_) markDestroying(*child);
}

void Scene::destroyPending() {
  // Ending overlaps may make behaviours destroy more objects; those go in the same pass.
  while (!pendingDestroy_.empty()) {
    std::vector<GameObject*> batch;
    batch.swap(pendingDestroy_);
    std::vector<GameObject*> doomed;  // children before their parents, each once
    std::unordered_set<GameObject*> seen;
    auto collect = [&](auto& self, GameObject& o) -> void {
      // destroy(child) followed by destroy(parent) queues both: the child is collected first, and
      // the walk from the parent then skips it, so its onDestroy runs once.
      if (!seen.insert(&o).second) return;
      // A child made after its parent was destroyed goes with it too.
      o.destroying_ = true;
      for (GameObject* child : o.children_) self(self, *child);
      doomed.push_back(&o);
    };
    for (GameObject* root : batch) collect(collect, *root);
    for (GameObject* o : doomed)
      for (const auto& c : o->components_) c->onDestroy();
    for (GameObject* root : batch)
      if (root->parent_) {
        // A parent that stays holds raw pointers to its children, and this one would dangle once
        // the root is released.
        auto& siblings = root->parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), root), siblings.end());
        root->parent_ = nullptr;
        root->setActiveInHierarchy(root->activeSelf_);
        root->forgetWorldPose();
      }
    // Must come before the erase below: it reads each component's owner, which may be freed once
    // objects_ drops it.
    forgetDestroyed();
    std::erase_if(objects_, [](const std::shared_ptr<GameObject>& o) { return o->destroying_; });
    noteChange();
  }
}

void Scene::forgetDestroyed() {
  const auto doomed = [](const Component* c) { return c->gameObject().isBeingDestroyed(); };
  std::erase_if(behaviours_, doomed);
  std::erase_if(unstarted_, doomed);
  std::erase_if(updating_, doomed);
  std::erase_if(fixedUpdating_, doomed);
  std::erase_if(animators_, doomed);
  std::erase_if(audioSources_, doomed);
  std::erase_if(busySources_, doomed);
  std::erase_if(audioListeners_, doomed);
}

GameObject* Scene::audioListener() const {
  GameObject* first = nullptr;
  // The list is in the order listeners were attached, which may differ from scene order: with one
  // attached to object 5 and then one to object 2, the result is object 2.
  for (const AudioListener* l : audioListeners_) {
    if (!l->enabled() || !l->gameObject().activeInHierarchy()) continue;
    if (!first || l->gameObject().sceneOrder() < first->sceneOrder()) first = &l->gameObject();
  }
  return first;
}

void Scene::listBusySource(AudioSource& source) {
  source.listed_ = true;
  // With sources 0 and 3 listed, number 2 goes between them. No search is made for an existing
  // entry, so the caller must not list a source twice.
  const auto at = std::upper_bound(busySources_.begin(), busySources_.end(), source.joined_,
                                   [](std::uint64_t joined, const AudioSource* s) { return joined < s->joined_; });
  busySources_.insert(at, &source);
}

void Scene::registerComponent(const std::shared_ptr<Component>& component) {
  noteChange();
  if (auto* b = dynamic_cast<Behaviour*>(component.get())) {
    behaviours_.push_back(b);
    unstarted_.push_back(b);
    updating_.push_back(b);
    fixedUpdating_.push_back(b);
  }
  if (auto* a = dynamic_cast<Animator*>(component.get())) animators_.push_back(a);
  if (auto* s = dynamic_cast<AudioSource*>(component.get())) {
    // Numbered before wake, because listBusySource places a source by this number.
    s->joined_ = sourcesJoined_++;
    audioSources_.push_back(s);
    s->loadClip(engine_->resources());
    s->wake();
  }
  if (auto* l = dynamic_cast<AudioListener*>(component.get())) audioListeners_.push_back(l);
  if (auto* r = dynamic_cast<Rigidbody2D*>(component.get())) r->createBody(*physics_);
  if (auto* c = dynamic_cast<BoxCollider2D*>(component.get())) c->joinWorld(*physics_);
}

}  // namespace orv
