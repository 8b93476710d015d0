/*
 * Plays a clip on the source's own channel and tracks its play state by counting down the clip's
 * length, with or without a device. Play and PlayDelayed put the source on the scene's busy list
 * through wake(); advance() then runs delays, loops and volume.
 */
#include "platform/media/AudioSource.h"

#include <algorithm>

#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/support/Resources.h"

namespace orv {

namespace {
int nextChannel() {
  static int channel = 0;
  return channel++;
}
}  // namespace

AudioSource::AudioSource(AudioSourceDef def)
    : def_(std::move(def)), channel_(nextChannel()), autoPlayPending_(def_.playOnStart) {}

AudioSource::~AudioSource() {
  if (device_ && playing_) device_->stop(channel_);
}

void AudioSource::loadClip(Resources& resources) {
  if (!def_.clip.empty()) setClip(resources.clip(def_.clip));
}

void AudioSource::setClip(std::shared_ptr<const AudioClip> clip) {
  if (clip == clip_) return;
  // Stops while the old clip is still set, and drops a delayed start as well.
  Stop();
  clip_ = std::move(clip);
}

void AudioSource::Play() {
  delay_ = -1.0f;
  startNow();
  wake();
}

void AudioSource::PlayDelayed(float seconds) {
  Stop();
  delay_ = std::max(0.0f, seconds);
  wake();
}

void AudioSource::wake() {
  // listed_ keeps the source from being entered twice.
  if (!listed_ && busy()) gameObject().scene().listBusySource(*this);
}

void AudioSource::Stop() {
  delay_ = -1.0f;
  if (playing_ && device_) device_->stop(channel_);
  playing_ = false;
}

float AudioSource::volumeAt(float distance) const {
  if (def_.maxDistance <= 0.0f) return 0.0f;
  return def_.volume * std::clamp(1.0f - distance / def_.maxDistance, 0.0f, 1.0f);
}

void AudioSource::startNow() {
  // A missing or unloadable clip never counts as playing.
  if (!clip_ || clip_->length <= 0.0f) {
    playing_ = false;
    return;
  }
  playing_ = true;
  remaining_ = clip_->length;
  device_ = engine().audioBackend();
  if (device_) {
    sentVolume_ = volumeAt(engine().listenerDistance(gameObject()));
    device_->play(channel_, *clip_, def_.loop, sentVolume_);
  }
}

void AudioSource::advance(float dt, const Engine& engine) {
  if (autoPlayPending_) {
    autoPlayPending_ = false;
    Play();
  }
  if (delay_ >= 0.0f) {
    delay_ -= dt;
    if (delay_ < 0.0f) startNow();
    // The clip's time starts counting in the next frame.
    return;
  }
  if (!playing_) return;
  remaining_ -= dt;
  if (remaining_ <= 0.0f) {
    if (def_.loop)
      remaining_ += clip_->length;
    else
      playing_ = false;
  }
  if (playing_ && device_) {
    const float v = volumeAt(engine.listenerDistance(gameObject()));
    // The device is called only when the volume differs from the last one sent.
    if (v != sentVolume_) device_->setVolume(channel_, sentVolume_ = v);
  }
}

}  // namespace orv
