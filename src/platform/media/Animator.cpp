/*
 * Reads a sprite animation from JSON, checks it, and plays it by changing the sprite on the
 * SpriteRenderer of the same object. The controller is shared and const, while flag values,
 * current state and time belong to each Animator. resolve() has to run before a controller is
 * played, because playing works with the indices in `leaving`, not with names. In a frame, a look
 * at the transitions comes first if one is due, then time moves on, then the sprite is shown;
 * SetBool only marks that a look is due.
 */
#include "platform/media/Animator.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/media/SpriteRenderer.h"
#include "platform/scene/Scene.h"
#include "platform/support/JsonText.h"

namespace orv {

namespace {
// currentSprite() returns a reference, so its answer for a state without frames must be a string
// that outlives the call.
const std::string kNoSprite;
// Far more than any screen shows; it keeps the frame count of a state's time within range.
constexpr float kMaxFps = 1000.0f;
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
      if (s.contains("fps")) {
        const std::optional<float> fps = jsonFloat(s.at("fps"));
        if (!fps || *fps <= 0.0f || *fps > kMaxFps)
          throw std::runtime_error("state \"" + st.name + "\": \"fps\" must be a number above 0 and at most " +
                                   std::to_string(static_cast<int>(kMaxFps)) + ", got " + jsonQuote(s.at("fps")));
        st.fps = *fps;
      }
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
        // All states have been read by now, so a transition may name any of them, whatever their
        // order.
        if (c.stateIndex(tr.to) < 0) throw std::runtime_error("transition to unknown state \"" + tr.to + "\"");
        if (tr.from != "*" && c.stateIndex(tr.from) < 0)
          throw std::runtime_error("transition from unknown state \"" + tr.from + "\"");
        if (t.contains("when"))
          for (const auto& [flag, value] : t.at("when").items()) tr.when.emplace_back(flag, value.get<bool>());
        c.transitions.push_back(std::move(tr));
      }
    }
    c.start = j.value("start", c.states.front().name);
    if (c.stateIndex(c.start) < 0) throw std::runtime_error("start state \"" + c.start + "\" is unknown");
  } catch (const nlohmann::json::exception& e) {
    // A value of the wrong type surfaces as the library's own exception and leaves as
    // std::runtime_error; the errors thrown above are not of that type and pass through unchanged.
    throw std::runtime_error(std::string("animation: ") + e.what());
  }
  c.resolve();
  return c;
}

// Returns the first state of that name, or -1 when there is none.
int AnimatorController::stateIndex(const std::string& name) const {
  for (std::size_t i = 0; i < states.size(); ++i)
    if (states[i].name == name) return static_cast<int>(i);
  return -1;
}

int AnimatorController::flagIndex(std::string_view name) const {
  for (std::size_t i = 0; i < flags.size(); ++i)
    if (flags[i] == name) return static_cast<int>(i);
  return -1;
}

void AnimatorController::resolve() {
  // Starting from empty lists lets this run again without doubling anything. Transitions are
  // appended in file order, which is also their priority: takeTransitions() takes the first that
  // holds.
  leaving.assign(states.size(), {});
  for (const AnimationTransition& t : transitions) {
    ResolvedTransition r;
    r.to = stateIndex(t.to);
    r.afterEnd = t.afterEnd;
    // A controller built in code has not been through the checks in fromJson(), and a target of -1
    // must never become an Animator's state.
    if (r.to < 0) continue;
    for (const auto& [flag, value] : t.when) {
      if (flagIndex(flag) < 0) flags.push_back(flag);
      r.when.emplace_back(flagIndex(flag), value);
    }
    // "*" leaves every state but its target; a named state leaves only itself.
    const int from = t.from == "*" ? -1 : stateIndex(t.from);
    for (int s = 0; s < static_cast<int>(states.size()); ++s)
      if (from < 0 ? s != r.to : s == from) leaving[static_cast<std::size_t>(s)].push_back(r);
  }
}

namespace {
// A controller put together in code rather than read from a file is resolved here, once.
std::shared_ptr<const AnimatorController> resolvedController(std::shared_ptr<const AnimatorController> c) {
  // A resolved controller is shared as it is. Otherwise a copy is resolved, since this one is
  // const and may have other owners.
  if (c->resolved()) return c;
  auto copy = std::make_shared<AnimatorController>(*c);
  copy->resolve();
  return copy;
}
}  // namespace

// controller_ is declared before flags_, so the flag values are sized from the resolved list,
// including flags that only transitions name.
Animator::Animator(std::shared_ptr<const AnimatorController> controller)
    : controller_(resolvedController(std::move(controller))), flags_(controller_->flags.size(), 0) {
  state_ = std::max(0, controller_->stateIndex(controller_->start));
  hasFrames_ = !controller_->states[static_cast<std::size_t>(state_)].frames.empty();
}

void Animator::SetBool(std::string_view flag, bool value) {
  const int i = controller_->flagIndex(flag);
  // Setting a flag to the value it already has leaves settled_ alone, so it causes no new look at
  // the transitions.
  if (i < 0 || (flags_[static_cast<std::size_t>(i)] != 0) == value) return;
  flags_[static_cast<std::size_t>(i)] = value;
  settled_ = false;
}

bool Animator::GetBool(std::string_view flag) const {
  const int i = controller_->flagIndex(flag);
  return i >= 0 && flags_[static_cast<std::size_t>(i)] != 0;
}

// Time is not wrapped when a state loops: four frames at 8 fps last 0.5 s, so 1.25 s gives 2.5,
// the middle of the third run.
float Animator::normalizedTime() const { return time_ / controller_->states[state_].length(); }

const std::string& Animator::currentState() const { return controller_->states[state_].name; }

const std::string& Animator::currentSprite() const {
  const AnimationState& s = controller_->states[state_];
  if (s.frames.empty()) return kNoSprite;
  if (s.frames.size() == 1) return s.frames.front();
  const auto n = static_cast<long>(s.frames.size());
  // Counted in doubles: a state played for ages must not count past what a long holds. Below 2^53
  // the frame count is a whole number a long holds exactly, whose remainder is fmod's.
  constexpr double kExactWhole = 9007199254740992.0;
  // With four frames at 8 fps, 0.7 s gives frame 5: a looping state shows index 1, one that does
  // not loop stays on index 3.
  const double frame = std::floor(static_cast<double>(time_) * static_cast<double>(s.fps));
  long i = 0;
  if (!s.loop)
    i = static_cast<long>(std::min(frame, static_cast<double>(n - 1)));
  else if (frame >= 0.0 && frame < kExactWhole)
    i = static_cast<long>(frame) % n;
  else
    i = static_cast<long>(std::fmod(frame, static_cast<double>(n)));
  return s.frames[static_cast<std::size_t>(std::max(0L, i))];
}

void Animator::takeTransitions() {
  // Called only when the state or the flags changed since the last look, or the state's time has
  // reached the end a transition waits for: until then none can hold.
  recheckAt_ = std::numeric_limits<float>::infinity();
  for (const ResolvedTransition& t : controller_->leaving[static_cast<std::size_t>(state_)]) {
    // Skips only this transition; later ones may still be taken now. The end of the state is noted
    // so that advance() looks again then, even if no flag changes.
    if (t.afterEnd && time_ < controller_->states[state_].length()) {
      recheckAt_ = controller_->states[state_].length();
      continue;
    }
    const bool holds = std::all_of(t.when.begin(), t.when.end(), [&](const std::pair<int, bool>& c) {
      return (flags_[static_cast<std::size_t>(c.first)] != 0) == c.second;
    });
    if (!holds) continue;
    state_ = t.to;
    hasFrames_ = !controller_->states[static_cast<std::size_t>(state_)].frames.empty();
    time_ = 0.0f;
    // At most one transition is taken per call; the new state's own transitions get their look in
    // the next frame.
    settled_ = false;
    return;
  }
  settled_ = true;
}

SpriteRenderer* Animator::sprite() {
  const std::uint64_t now = gameObject().scene().changeCount();
  // A missing renderer is remembered too, so the object is not searched again until the scene's
  // count changes.
  if (spriteOf_ != now) {
    sprite_ = gameObject().getComponent<SpriteRenderer>();
    spriteOf_ = now;
  }
  return sprite_;
}

void Animator::show() {
  SpriteRenderer* sprite = this->sprite();
  if (!sprite) return;
  const std::string& frame = currentSprite();
  // Comparing addresses is enough, as frames are strings inside the const controller. The
  // renderer's count reveals a sprite set by someone else, which must be replaced even though the
  // frame is the same.
  if (&frame == shown_ && sprite == shownOn_ && sprite->spriteChanges() == shownAt_) return;
  sprite->setSprite(frame);
  shown_ = &frame;
  shownOn_ = sprite;
  // Read after setSprite(), so that the change just made is not taken for someone else's.
  shownAt_ = sprite->spriteChanges();
}

}  // namespace orv
