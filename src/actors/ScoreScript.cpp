#include "actors/ScoreScript.h"

#include "content/BehaviourRegistry.h"
#include "state/PaddedNumber.h"
#include "state/SaveLoad.h"
#include "state/Sounds.h"
#include "state/Statics.h"

namespace orv {

void ScoreScript::describe(BehaviourDescription<ScoreScript>& d) { d.name("ScoreScript"); }

void ScoreScript::Start() {
  ScoreCounter = refOf(gameObject().getComponent<TextLabel>());
  tick = refOf(gameObject().getComponent<AudioSource>());
}

void ScoreScript::Update() {
  // A step that catches up clears the request; the frame still runs fast to its end. Once the
  // figure has caught up, every step left would do the same again, so the frame stops there.
  const bool fast = Statics.IncreaseCoindSpeed;
  const int steps = fast ? kFastStepsPerFrame : kStepsPerFrame;
  for (int i = 0; i < steps; ++i)
    if (UpdateScore()) return;
}

bool ScoreScript::UpdateScore() {
  if (Statics.DownScore > 0) {
    Statics.ScoreIsUpdated = false;
    DeductionSaved = false;
    if (Statics.Score <= 0) {
      // The purse is empty: the rest of the deduction is forgiven.
      Statics.DownScore = 0;
      return false;
    }
    PlayIfSoundOn(tick.get());
    Statics.DownScore -= 1;
    Statics.Score -= 1;
    Statics.PrevScore -= 1;
    ShowScore(Statics.PrevScore);
    return false;
  }
  if (!DeductionSaved) {
    DeductionSaved = true;
    SaveLoad::Save();
  }
  if (Statics.PrevScore >= Statics.Score) {
    ShowScore(Statics.Score);
    Statics.IncreaseCoindSpeed = false;
    Statics.ScoreIsUpdated = true;
    return true;
  }
  Statics.ScoreIsUpdated = false;
  PlayIfSoundOn(tick.get());
  Statics.PrevScore += 1;
  ShowScore(Statics.PrevScore);
  return false;
}

void ScoreScript::ShowScore(int value) {
  // The label is rebuilt only when the figure it shows changes.
  if (!ScoreCounter || shownScore == value) return;
  shownScore = value;
  ScoreCounter->setText(PaddedNumber(value, 7));
}

}  // namespace orv
