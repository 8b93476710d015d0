#include "platform/scene/Engine.h"

#include <cmath>

#include "platform/media/Animator.h"
#include "platform/media/AudioSource.h"
#include "platform/scene/Behaviour.h"
#include "platform/support/Log.h"
#include "platform/scene/UIButton.h"

namespace orv {

Engine::Engine(std::filesystem::path assetsDir) : resources_(std::move(assetsDir)) {}

Engine::~Engine() { scene_.reset(); }

void Engine::setSceneSource(SceneExists exists, SceneBuilder build) {
  exists_ = std::move(exists);
  build_ = std::move(build);
}

bool Engine::sceneExists(const std::string& name) const { return exists_ && exists_(name); }

bool Engine::loadScene(const std::string& name) {
  if (!sceneExists(name)) {
    logOnce("there is no scene \"" + name + "\"; staying in " + (scene_ ? "\"" + scene_->name() + "\"" : "no scene"));
    return false;
  }
  pendingScene_ = name;
  loadPending_ = true;
  return true;
}

void Engine::setAudioBackend(std::unique_ptr<AudioBackend> backend) {
  audio_ = std::move(backend);
  resources_.setAudioBackend(audio_.get());
}

float Engine::listenerDistance(const GameObject& object) const {
  const Vec3 p = object.position();
  return std::hypot(p.x - listener_.x, p.y - listener_.y);
}

void Engine::findListener() {
  const GameObject* listener = scene_->audioListener();
  listener_ = listener ? listener->position() : Vec3{};
}

void Engine::runFrame(const InputFrame& input, std::int64_t ticks) {
  frameTicks_ = ticks;
  try {
    loadPendingScene();
  } catch (const std::exception& e) {
    stopScene(std::string("it cannot be built: ") + e.what());
  }
  if (scene_) {
    try {
      startBehaviours();
      input_.beginFrame(input);
      physicsSteps(ticks);
      for (const std::string& click : input.clicks) clickButton(click);
      updateBehaviours();
      advanceAnimatorsAndSounds();
      scene_->destroyPending();
    } catch (const std::exception& e) {
      stopScene(e.what());
    }
  } else {
    input_.beginFrame(input);
  }
  timeTicks_ += ticks;
  ++frames_;
}

void Engine::loadPendingScene() {
  if (!loadPending_) return;
  loadPending_ = false;
  scene_.reset();
  scene_ = std::make_unique<Scene>(*this, pendingScene_);
  sceneError_.clear();
  if (build_ && !build_(*scene_, sceneError_)) logMessage("scene \"" + pendingScene_ + "\": " + sceneError_);
}

void Engine::stopScene(const std::string& why) {
  const std::string name = scene_ ? scene_->name() : pendingScene_;
  sceneError_ = "scene \"" + name + "\" stopped: " + why;
  logMessage(sceneError_);
  scene_.reset();
  scene_ = std::make_unique<Scene>(*this, name);
  if (failureDisplay_) failureDisplay_(*scene_, sceneError_);
}

void Engine::startBehaviours() {
  // Behaviours attached by a Start are started in the same pass.
  for (std::size_t i = 0; i < scene_->behaviours().size(); ++i) {
    Behaviour* b = scene_->behaviours()[i].get();
    if (b && !b->started_ && b->isActiveAndEnabled()) {
      b->started_ = true;
      b->Start();
    }
  }
}

void Engine::physicsSteps(std::int64_t ticks) {
  owedTicks_ += ticks;
  int steps = 0;
  while (owedTicks_ >= kTicksPerStep && steps < kMaxStepsPerFrame) {
    owedTicks_ -= kTicksPerStep;
    ++steps;
    for (std::size_t i = 0; i < scene_->behaviours().size(); ++i) {
      Behaviour* b = scene_->behaviours()[i].get();
      if (b && b->started_ && b->isActiveAndEnabled()) b->FixedUpdate();
    }
    scene_->physics().step();
  }
  // A long stall is not made up for later: the game slows down instead of leaping.
  if (owedTicks_ >= kTicksPerStep) owedTicks_ = kTicksPerStep - 1;
}

bool Engine::clickButton(const std::string& name) {
  // Other objects may share a button's name (the map's covers and room buttons do): the click goes
  // to the first active one that is a button.
  GameObject* button = nullptr;
  const UIButton* ui = nullptr;
  if (scene_)
    for (const auto& o : scene_->objects())
      if (o->name() == name && o->activeInHierarchy() && (ui = o->getComponent<UIButton>())) {
        button = o.get();
        break;
      }
  if (!ui || !ui->interactable()) return false;
  GameObject* target = ui->def().target.empty() ? button : scene_->find(ui->def().target);
  if (!target) return false;
  selected_ = name;
  if (!invoker_) return true;
  for (const auto& c : target->components())
    if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && invoker_(*b, ui->def().handler)) break;
  return true;
}

void Engine::updateBehaviours() {
  for (std::size_t i = 0; i < scene_->behaviours().size(); ++i) {
    Behaviour* b = scene_->behaviours()[i].get();
    if (b && b->started_ && b->isActiveAndEnabled()) b->Update();
  }
}

void Engine::advanceAnimatorsAndSounds() {
  const float dt = deltaTime();
  findListener();
  for (std::size_t i = 0; i < scene_->animators().size(); ++i)
    if (Animator* a = scene_->animators()[i].get()) a->advance(dt);
  for (std::size_t i = 0; i < scene_->audioSources().size(); ++i)
    if (AudioSource* s = scene_->audioSources()[i].get()) s->advance(dt, *this);
}

}  // namespace orv
