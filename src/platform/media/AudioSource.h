#pragma once
// An audio source plays one clip at a time on its own channel; its volume falls with the distance
// to the listener, to silence at its maximum hearing distance.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/media/Audio.h"
#include "platform/scene/GameObject.h"

namespace orv {

class Resources;

struct AudioSourceDef {
  std::string clip;  ///< resource path, e.g. "Sounds/RockMove"; "" for none
  bool loop = false;
  float volume = 1.0f;
  float maxDistance = 500.0f;
  bool playOnStart = false;
};

class AudioSource : public Component {
 public:
  explicit AudioSource(AudioSourceDef def = {});
  ~AudioSource() override;

  std::shared_ptr<const AudioClip> clip() const { return clip_; }
  /// Changing the clip stops what is playing.
  void setClip(std::shared_ptr<const AudioClip> clip);
  /// Plays the clip from its start.
  void Play();
  /// Plays the clip from its start after `seconds`.
  void PlayDelayed(float seconds);
  void Stop();
  /// True from Play until the clip's length has passed (for ever while looping).
  bool isPlaying() const { return playing_; }
  bool loop() const { return def_.loop; }
  void setLoop(bool loop) { def_.loop = loop; }
  float volume() const { return def_.volume; }
  void setVolume(float v) { def_.volume = v; }
  float maxDistance() const { return def_.maxDistance; }
  void setMaxDistance(float d) { def_.maxDistance = d; }
  const AudioSourceDef& def() const { return def_; }
  /// The volume heard at a distance from the listener.
  float volumeAt(float distance) const;

  /// Engine internal: takes the clip its definition names, as it joins a scene.
  void loadClip(Resources& resources);
  /// Engine internal: one frame of time passes (frame step 7). The distance to the engine's
  /// listener is measured only while the source is heard.
  void advance(float dt, const Engine& engine);
  /// Engine internal: whether the coming frames have anything to do for it: it plays, or a start
  /// waits. The scene visits only such sources: most are silent most frames.
  bool busy() const { return playing_ || delay_ >= 0.0f || autoPlayPending_; }
  void onDestroy() override { Stop(); }

 private:
  friend class Engine;
  friend class Scene;
  void startNow();
  /// Joins the scene's list of busy sources once it has something to do.
  void wake();
  AudioSourceDef def_;
  std::shared_ptr<const AudioClip> clip_;
  int channel_;
  bool playing_ = false;
  float remaining_ = 0.0f;
  float delay_ = -1.0f;  // < 0: no delayed start pending
  float sentVolume_ = -1.0f;
  AudioBackend* device_ = nullptr;
  bool autoPlayPending_;  // played on start, in the first frame it is in the scene
  bool listed_ = false;   // in the scene's list of busy sources
  std::uint64_t joined_ = 0;  // its place among the scene's sources, which the list keeps
};

/// Marks where sounds are heard from (the room camera carries it): the first active object with an
/// enabled listener.
class AudioListener : public Component {
 public:
  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled) { enabled_ = enabled; }

 private:
  bool enabled_ = true;
};

}  // namespace orv
