/*
 * Puts the flags in Statics between a behaviour and its AudioSource; the variants for a moving
 * world test `stopMovement` and then hand on to the plain ones, which test the sound switch.
 */
#include "state/Sounds.h"

#include "state/Statics.h"

namespace orv {

void PlayIfSoundOn(AudioSource* source) {
  if (Statics.Sound && source) source->Play();
}

void PlayIfSoundOnAndMoving(AudioSource* source) {
  if (!Statics.stopMovement) PlayIfSoundOn(source);
}

void StartIfSoundOn(AudioSource* source) {
  if (Statics.Sound && source && !source->isPlaying()) source->Play();
}

void StartWhileWorldMoves(AudioSource* source) {
  if (!Statics.stopMovement) StartIfSoundOn(source);
}

void StopIfSoundOn(AudioSource* source) {
  if (Statics.Sound && source) source->Stop();
}

std::vector<std::string> RestartedSoundProblems(const AudioSource* source) {
  if (!source || !source->loop()) return {};
  return {"its audio source loops: it would go on sounding after the player switches sound off (give it no \"loop\")"};
}

bool PlayOnce(AudioSource* source, bool& played) {
  if (!Statics.Sound || played) return false;
  // Set before the source is looked at: a null source still uses up the one play and returns true.
  // With sound off, `played` stays clear.
  played = true;
  if (source) source->Play();
  return true;
}

}  // namespace orv
