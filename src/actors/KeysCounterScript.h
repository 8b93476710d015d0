#pragma once
// One of the six key counts of the heads-up display: its tag names the colour ("YellowKey", ...)
// and it shows that key counter as a two-digit number.

#include <optional>

#include "platform/media/TextLabel.h"
#include "platform/scene/Behaviour.h"

namespace orv {

struct KeyColour;

template <class T>
class BehaviourDescription;

class KeysCounterScript : public Behaviour {
 public:
  void Start() override;
  void Update() override;
  static void describe(BehaviourDescription<KeysCounterScript>& d);

 private:
  /// The field of this label's colour, or null for a tag that names no key colour.
  Ref<TextLabel>* OwnCounter();

  Ref<TextLabel> YKCounter;
  Ref<TextLabel> SKCounter;
  Ref<TextLabel> GKCounter;
  Ref<TextLabel> BKCounter;
  Ref<TextLabel> PKCounter;
  Ref<TextLabel> RKCounter;
  // The colour the tag names and its field above, taken on start (none for another tag).
  const KeyColour* colour = nullptr;
  Ref<TextLabel>* counter = nullptr;
  std::optional<int> shown;  // the count the label shows
};

}  // namespace orv
