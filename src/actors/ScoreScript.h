#pragma once
// The score label of the heads-up display. The score is also the player's coins: the label counts
// towards the true score one coin per step, five steps a frame (160 while a fast run is asked
// for), ticking on each step. Coins handed to it for taking away (`DownScore`: keys bought, the
// price of a death) it takes off the score coin by coin, and saves once the deduction is done.

#include <optional>

#include "platform/media/AudioSource.h"
#include "platform/media/TextLabel.h"
#include "platform/scene/Behaviour.h"

namespace orv {

template <class T>
class BehaviourDescription;

class ScoreScript : public Behaviour {
 public:
  void Start() override;
  void Update() override;
  static void describe(BehaviourDescription<ScoreScript>& d);

  /// Counting steps per frame, and per frame while a fast run is asked for.
  static constexpr int kStepsPerFrame = 5;
  static constexpr int kFastStepsPerFrame = 160;

 private:
  /// One counting step; true when the shown figure has caught up with the score, after which
  /// every further step of the frame would do just the same.
  bool UpdateScore();
  void ShowScore(int value);

  bool DeductionSaved = true;
  Ref<TextLabel> ScoreCounter;
  std::optional<int> shownScore;  // the figure the label shows
  Ref<AudioSource> tick;
};

}  // namespace orv
