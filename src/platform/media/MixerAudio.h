#pragma once
// The sound device through SDL_mixer. Each audio source gets a mixer channel of its own while it
// plays; channels are added when every one is busy, and a channel whose sound has ended goes to the
// next source that needs one.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/media/Audio.h"

namespace orv {

class MixerAudio : public AudioBackend {
 public:
  /// Opens the default sound device (SDL_AUDIODRIVER chooses another); null, with one line in the
  /// log, when no device opens, and the game then runs silently. The sound libraries' own
  /// complaints (ALSA's many lines on a machine without a sound card) are kept off the terminal.
  static std::unique_ptr<MixerAudio> open();
  ~MixerAudio() override;
  MixerAudio(const MixerAudio&) = delete;
  MixerAudio& operator=(const MixerAudio&) = delete;

  std::shared_ptr<void> load(const std::string& file) override;
  void play(int channel, const AudioClip& clip, bool loop, float volume) override;
  void stop(int channel) override;
  void setVolume(int channel, float volume) override;
  void setPaused(bool paused) override;

  /// True while the source's sound is audible on its mixer channel.
  bool isPlaying(int channel) const;
  /// The source's mixer volume, 0 to 128; -1 when it holds no channel.
  int mixerVolume(int channel) const;
  /// How many mixer channels are held by `setPaused`.
  int pausedChannels() const;
  /// Mixer channels allocated so far.
  int mixerChannels() const { return static_cast<int>(owner_.size()); }

 private:
  struct Device;
  explicit MixerAudio(std::shared_ptr<Device> device);
  /// The mixer channel the source holds, or -1.
  int held(int channel) const;
  int claim(int channel);

  std::shared_ptr<Device> device_;  // chunks keep it open until the last is freed
  std::map<int, int> mixerChannelOf_;
  std::vector<int> owner_;  // per mixer channel: the source holding it, or -1
};

}  // namespace orv
