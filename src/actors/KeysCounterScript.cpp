/*
 * Mirrors one colour's key counter into a text label. Start picks the field and the colour from
 * the object's tag, and Update polls the global count.
 */
#include "actors/KeysCounterScript.h"

#include "actors/KeyColours.h"
#include "content/BehaviourRegistry.h"
#include "state/PaddedNumber.h"

namespace orv {

void KeysCounterScript::describe(BehaviourDescription<KeysCounterScript>& d) { d.name("KeysCounterScript"); }

// The result points at a member of this object, so it must not outlive it.
Ref<TextLabel>* KeysCounterScript::OwnCounter() {
  const std::string& tag = gameObject().tag();
  if (tag == "YellowKey") return &YKCounter;
  if (tag == "SkyBlueKey") return &SKCounter;
  if (tag == "GreenKey") return &GKCounter;
  if (tag == "BlueKey") return &BKCounter;
  if (tag == "PurpleKey") return &PKCounter;
  if (tag == "RedKey") return &RKCounter;
  return nullptr;
}

void KeysCounterScript::Start() {
  counter = OwnCounter();
  colour = KeyColourOfKeyTag(gameObject().tag());
  if (counter) *counter = refOf(gameObject().getComponent<TextLabel>());
}

void KeysCounterScript::Update() {
  if (!counter || !*counter || !colour) return;
  // The label is rebuilt only when the count it shows changes.
  const int count = KeyCount(*colour);
  // An empty optional equals no number, so the first update writes the label even when the count
  // is 0.
  if (shown == count) return;
  shown = count;
  (*counter)->setText(PaddedNumber(count, 2));
}

}  // namespace orv
