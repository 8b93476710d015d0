#pragma once
// Behaviours for the content tests: one with a field of every type, and two that share a field
// name so that unqualified settings are ambiguous.

#include <string>

#include "content/BehaviourRegistry.h"

namespace orv::test {

struct Probe : Behaviour {
  bool Flag = false;
  int Count = 3;
  float Speed = 1.5f;
  std::string Text = "start";
  Vec3 Where{1.0f, 2.0f, 3.0f};
  Vec2 Size{1.0f, 1.0f};
};

/// An exit-like behaviour: its RoomToLoad must name a scene.
struct Gate : Behaviour {
  std::string RoomToLoad;
  bool Flag = true;
};

/// A scene-name field of another name than an exit's.
struct Signpost : Behaviour {
  std::string Destination = "Basic";
};

struct Lamp : Behaviour {
  bool Flag = false;
  int toggles = 0;
  void Toggle() { ++toggles; }
};

inline BehaviourRegistry testRegistry() {
  BehaviourRegistry r;
  r.add<Probe>("Probe")
      .field("Flag", &Probe::Flag)
      .field("Count", &Probe::Count)
      .field("Speed", &Probe::Speed)
      .field("Text", &Probe::Text)
      .field("Where", &Probe::Where)
      .field("Size", &Probe::Size);
  r.add<Gate>("Gate").sceneField("RoomToLoad", &Gate::RoomToLoad).field("Flag", &Gate::Flag);
  r.add<Lamp>("Lamp").field("Flag", &Lamp::Flag).handler("Toggle", &Lamp::Toggle);
  r.add<Signpost>("Signpost").sceneField("Destination", &Signpost::Destination);
  return r;
}

}  // namespace orv::test
