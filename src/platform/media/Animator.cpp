#include "platform/media/Animator.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/media/SpriteRenderer.h"

namespace orv {

namespace {
const std::string kNoSprite;
}

AnimatorController AnimatorController::fromJson(const nlohmann::json& j) {
  AnimatorController c;
  auto need = [](const nlohmann::json& o, const char* key, const std::string& where) -> const nlohmann::json& {
    if (!o.is_object() || !o.contains(key)) throw std::runtime_error(where + ": missing \"" + key + "\"");
    return o.at(key);
  };
  try {
    if (j.contains("flags"))
      for (const auto& f : j.at("flags")) c.flags.push_back(f.get<std::string>());
    for (const auto& s : need(j, "states", "animation")) {
      AnimationState st;
      st.name = need(s, "name", "state").get<std::string>();
      for (const auto& f : need(s, "frames", "state \"" + st.name + "\"")) st.frames.push_back(f.get<std::string>());
      st.fps = s.value("fps", 8.0f);
      st.loop = s.value("loop", true);
      c.states.push_back(std::move(st));
    }
    if (c.states.empty()) throw std::runtime_error("animation has no states");
    if (j.contains("transitions")) {
      for (const auto& t : j.at("transitions")) {
        AnimationTransition tr;
        tr.from = need(t, "from", "transition").get<std::string>();
        tr.to = need(t, "to", "transition").get<std::string>();
        tr.afterEnd = t.value("afterEnd", false);
        if (c.stateIndex(tr.to) < 0) throw std::runtime_error("transition to unknown state \"" + tr.to + "\"");
        if (tr.from != "*" && c.stateIndex(tr.from) < 0)
          throw std::runtime_error("transition from unknown state \"" + tr.from + "\"");
        if (t.contains("when"))
          for (const auto& [flag, value] : t.at("when").items()) {
            tr.when.emplace_back(flag, value.get<bool>());
            if (std::find(c.flags.begin(), c.flags.end(), flag) == c.flags.end()) c.flags.push_back(flag);
          }
        c.transitions.push_back(std::move(tr));
      }
    }
    c.start = j.value("start", c.states.front().name);
    if (c.stateIndex(c.start) < 0) throw std::runtime_error("start state \"" + c.start + "\" is unknown");
  } catch (const nlohmann::json::exception& e) {
    throw std::runtime_error(std::string("animation: ") + e.what());
  }
  return c;
}

int AnimatorController::stateIndex(const std::string& name) const {
  for (std::size_t i = 0; i < states.size(); ++i)
    if (states[i].name == name) return static_cast<int>(i);
  return -1;
}

Animator::Animator(std::shared_ptr<const AnimatorController> controller) : controller_(std::move(controller)) {
  for (const auto& f : controller_->flags) flags_[f] = false;
  state_ = std::max(0, controller_->stateIndex(controller_->start));
  for (const auto& t : controller_->transitions)
    transitionStates_.emplace_back(t.from == "*" ? -1 : controller_->stateIndex(t.from), controller_->stateIndex(t.to));
}

void Animator::SetBool(const std::string& flag, bool value) {
  const auto it = flags_.find(flag);
  if (it != flags_.end()) it->second = value;
}

bool Animator::GetBool(const std::string& flag) const {
  const auto it = flags_.find(flag);
  return it != flags_.end() && it->second;
}

float Animator::normalizedTime() const { return time_ / controller_->states[state_].length(); }

const std::string& Animator::currentState() const { return controller_->states[state_].name; }

const std::string& Animator::currentSprite() const {
  const AnimationState& s = controller_->states[state_];
  if (s.frames.empty()) return kNoSprite;
  const auto n = static_cast<long>(s.frames.size());
  long i = static_cast<long>(std::floor(time_ * s.fps));
  i = s.loop ? i % n : std::min(i, n - 1);
  return s.frames[static_cast<std::size_t>(std::max(0L, i))];
}

void Animator::takeTransitions() {
  for (std::size_t i = 0; i < controller_->transitions.size(); ++i) {
    const AnimationTransition& t = controller_->transitions[i];
    const auto [from, to] = transitionStates_[i];
    if (to < 0 || (from < 0 ? to == state_ : from != state_)) continue;
    if (t.afterEnd && time_ < controller_->states[state_].length()) continue;
    bool holds = true;
    for (const auto& [flag, value] : t.when) holds = holds && GetBool(flag) == value;
    if (!holds) continue;
    state_ = to;
    time_ = 0.0f;
    return;
  }
}

void Animator::advance(float dt) {
  if (!enabled_ || !gameObject().activeInHierarchy()) return;
  takeTransitions();
  time_ += dt;
  if (auto* sprite = gameObject().getComponent<SpriteRenderer>()) {
    const std::string& frame = currentSprite();
    if (!frame.empty()) sprite->setSprite(frame);
  }
}

}  // namespace orv
