/*
 * Hands the clip over before starting the trigger's own source, so that a shared source starts
 * with the new sound.
 */
#include "actors/TriggerSound.h"

#include "platform/media/AudioSource.h"

namespace orv {

void TriggerSound(GameObject& trigger, const std::shared_ptr<const AudioClip>& clip) {
  if (AudioSource* found = trigger.getComponentInParent<AudioSource>()) found->setClip(clip);
  AudioSource* own = trigger.getComponent<AudioSource>();
  if (own && !own->isPlaying()) own->Play();
}

}  // namespace orv
