#pragma once
// How the game's sounds play. Every sound plays only while the player has sound on (the settings'
// switch, `Statics.Sound`); most also only while the world is not frozen, and most start a source
// only when it is not playing already. Behaviours call these instead of testing the switch
// themselves, so a sound that ignores the setting cannot slip in.

#include <string>
#include <vector>

#include "platform/media/AudioSource.h"

namespace orv {

/// Plays `source` from its start when sound is on. A null source is no sound.
void PlayIfSoundOn(AudioSource* source);

/// Plays `source` from its start when sound is on and the world is not frozen (`stopMovement`):
/// the sounds of things that happen in play (a pick-up taken, a door opened).
void PlayIfSoundOnAndMoving(AudioSource* source);

/// Starts `source` when sound is on and it is not playing already: a sound that is playing goes
/// on undisturbed (steps, slides, the hum of a barrier).
void StartIfSoundOn(AudioSource* source);

/// Starts `source` when sound is on, the world is not frozen (`Statics.stopMovement`) and it is not
/// playing already: the sounds of things that only sound while the world moves (a barrier's snap).
void StartWhileWorldMoves(AudioSource* source);

/// Stops `source` when sound is on; with sound off a sound that is playing runs out by itself (a
/// saw or a treadmill falling silent as the world freezes).
void StopIfSoundOn(AudioSource* source);

/// For the content check of a behaviour that starts its source again each time it ends (a saw, a
/// flame, a treadmill): a source that loops would go on sounding after the player switches sound
/// off, since nothing stops it then. One sentence when it loops, none otherwise.
std::vector<std::string> RestartedSoundProblems(const AudioSource* source);

/// Plays `source` once: when sound is on and `played` is clear, sets `played` and plays. To play it
/// again its owner clears `played` (menu handlers do, before each click's sound). Returns whether
/// it played.
bool PlayOnce(AudioSource* source, bool& played);

}  // namespace orv
