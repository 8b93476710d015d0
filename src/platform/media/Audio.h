#pragma once
// Sound clips and the device behind the audio sources. Without a device (headless, or no sound
// card) the sources keep their play state all the same.

#include <memory>
#include <string>

namespace orv {

/// A loaded sound: its resource path, its length, and what the device made of it.
struct AudioClip {
  std::string path;
  float length = 0.0f;  ///< seconds; 0 for a clip that could not be loaded
  std::shared_ptr<void> deviceData;
};

/// A sound device: one channel per audio source.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  /// Prepares a WAV file for playing; null when the device cannot read it.
  virtual std::shared_ptr<void> load(const std::string& file) = 0;
  virtual void play(int channel, const AudioClip& clip, bool loop, float volume) = 0;
  virtual void stop(int channel) = 0;
  virtual void setVolume(int channel, float volume) = 0;
  /// Holds every sound where it is (the game is in the background), or lets them all go on.
  virtual void setPaused(bool paused) = 0;
};

}  // namespace orv
