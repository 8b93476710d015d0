#pragma once
// The tutorial of the first room: one instruction at a time in two texts, with arrows pointing at
// the controls, advancing as the player walks right, walks left, jumps, collects the map, opens
// it, collects the diamond, opens the key shop and opens the door. The first three instructions
// speak of the control scheme chosen in the settings.

#include <string>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace orv {

template <class T>
class BehaviourDescription;

class HowToPlayScript : public Behaviour {
 public:
  void Start() override;
  void Update() override;
  static void describe(BehaviourDescription<HowToPlayScript>& d);

  /// The message the last rule wrote; a room may give it a start value.
  std::string currentString;

  static constexpr int kTutorialCoins = 1800;

 private:
  void TiltRules();
  void OnScreenRules();
  void SwipeRules();
  void CommonRules();
  /// While the map or the key shop is open, the tutorial's lines, arrows and markers stand back.
  void StandBackWhilePaused();
  /// Shows `message` in the first line and makes it the current message.
  void Write(const std::string& message);
  void SetLineTwo(const std::string& text);
  static void Show(const Ref<GameObject>& sprite, bool shown);

  Ref<GameObject> InstructionText;
  Ref<GameObject> LineTwo;
  Ref<GameObject> door;
  Ref<GameObject> diamond;
  Ref<GameObject> ArrowPointMap;
  Ref<GameObject> ArrowPointScore;
  Ref<GameObject> ArrowPointYKey;
  Ref<GameObject> BSL;
  Ref<GameObject> BSR;
  Ref<GameObject> BSJ;
  int MSGCounter = 600;

};

}  // namespace orv
