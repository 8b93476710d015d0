#pragma once
// How often the prince died during a run. A death begins when a trigger sets the global state's
// `Dying`; the prince's controller takes it over in the same frame (clearing `Dying` and setting
// its own `IsDying`) and plays it until the restart 150 frames later. So a frame is a dying frame
// when either is set, and each run of dying frames is one death, however long it lasts.
// The state dump shows the count as "deaths"; a room's solution passes only with none.

namespace orv {

class Engine;

class DeathCount {
 public:
  /// Called after every frame.
  void observe(const Engine& engine);
  /// The same with that frame's answer to "is the prince dying?".
  void observe(bool dying);
  /// The deaths begun so far.
  int deaths() const { return deaths_; }

 private:
  int deaths_ = 0;
  bool wasDying_ = false;
};

}  // namespace orv
