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
  // Only behaviours not started yet are visited, in scene order. Those attached by a Start join
  // the end of the list and are started in the same pass; those not active and enabled wait.
  std::vector<Behaviour*>& waiting = scene_->unstartedBehaviours();
  std::size_t kept = 0;
  for (std::size_t i = 0; i < waiting.size(); ++i) {
    Behaviour* b = waiting[i];
    if (!b->isActiveAndEnabled()) {
      waiting[kept++] = b;
      continue;
    }
    b->started_ = true;
    b->Start();
  }
  waiting.resize(kept);
}

template <void (Behaviour::*hook)(), bool Behaviour::*hasOwn>
void Engine::callEach(std::vector<Behaviour*>& list) {
  // By index: a behaviour attached meanwhile joins the end of the list. Those found to have no
  // hook of their own leave it behind them.
  std::size_t kept = 0;
  for (std::size_t i = 0; i < list.size(); ++i) {
    Behaviour* b = list[i];
    if (b->started_ && b->isActiveAndEnabled()) (b->*hook)();
    if (b->*hasOwn) list[kept++] = b;
  }
  list.resize(kept);
}

void Engine::physicsSteps(std::int64_t ticks) {
  owedTicks_ += ticks;
  int steps = 0;
  while (owedTicks_ >= kTicksPerStep && steps < kMaxStepsPerFrame) {
    owedTicks_ -= kTicksPerStep;
    ++steps;
    callEach<&Behaviour::FixedUpdate, &Behaviour::fixedUpdates_>(scene_->fixedUpdatingBehaviours());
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
  for (Behaviour* b : target->behaviours())
    if (invoker_(*b, ui->def().handler)) break;
  return true;
}

void Engine::updateBehaviours() {
  callEach<&Behaviour::Update, &Behaviour::updates_>(scene_->updatingBehaviours());
}

void Engine::advanceAnimatorsAndSounds() {
  const float dt = deltaTime();
  findListener();
  const std::vector<Animator*>& animators = scene_->animators();
  for (Animator* a : animators) a->advance(dt);
  // Sounds run no game code: the list stays as it is while it is walked.
  std::vector<AudioSource*>& busy = scene_->busySources();
  std::size_t kept = 0;
  for (AudioSource* s : busy) {
    s->advance(dt, *this);
    if (s->busy())
      busy[kept++] = s;
    else
      s->listed_ = false;
  }
  busy.resize(kept);
}

}  // namespace orv
