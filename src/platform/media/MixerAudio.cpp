/*
 * Plays sounds for numbered sources by lending each one an SDL_mixer channel. `open` builds the
 * object once the device is up, `load` makes chunks, and `play` claims a channel that the later
 * calls find again through `held`. `owner_` and `mixerChannelOf_` record the same loan from both
 * sides, so they must change together.
 */
#include "platform/media/MixerAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#ifdef ORVANE_QUIET_ALSA
#include <alsa/asoundlib.h>
#endif

#include "platform/support/Log.h"

namespace orv {

namespace {
constexpr int kFirstChannels = 16;

// Out-of-range volumes are clamped before scaling to SDL_mixer's 0 to 128: 0.3 gives 38.4, rounded
// to 38, and 1.5 gives 128.
int mixerVolumeOf(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }
#ifdef ORVANE_QUIET_ALSA
// ALSA's library prints its own troubles, many lines of them on a machine without a sound card;
// the game says in one line of its own what they come to.
void ignoreAlsa(const char*, int, const char*, int, const char*, ...) {}
#endif

void quietenSoundLibraries() {
#ifdef ORVANE_QUIET_ALSA
  snd_lib_error_set_handler(ignoreAlsa);
#endif
}

}  // namespace

// Made only after both the subsystem and the mixer have opened, so its destructor can undo both,
// in reverse order.
struct MixerAudio::Device {
  Device() = default;
  ~Device() {
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  Device(const Device&) = delete;
  Device& operator=(const Device&) = delete;
};

std::unique_ptr<MixerAudio> MixerAudio::open() {
  // Must come first, since ALSA already complains while the device is being opened.
  quietenSoundLibraries();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    logMessage(std::string("no sound device, the game plays silently (") + SDL_GetError() + ")");
    return nullptr;
  }
  if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    logMessage(std::string("no sound device, the game plays silently (") + Mix_GetError() + ")");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  return std::unique_ptr<MixerAudio>(new MixerAudio(std::make_shared<Device>()));
}

MixerAudio::MixerAudio(std::shared_ptr<Device> device) : device_(std::move(device)) {
  owner_.assign(static_cast<std::size_t>(Mix_AllocateChannels(kFirstChannels)), -1);
}

// Loaded chunks may keep the device open after this object is gone, so the sounds have to be
// halted here.
MixerAudio::~MixerAudio() { Mix_HaltChannel(-1); }

std::shared_ptr<void> MixerAudio::load(const std::string& file) {
  Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
  if (!chunk) {
    logOnce("sound " + file + " cannot be played: " + Mix_GetError());
    return nullptr;
  }
  // The deleter's copy of `device_` keeps the mixer open until after the chunk is freed, even if
  // the MixerAudio went first.
  return std::shared_ptr<void>(chunk, [device = device_](void* c) { Mix_FreeChunk(static_cast<Mix_Chunk*>(c)); });
}

int MixerAudio::held(int channel) const {
  const auto it = mixerChannelOf_.find(channel);
  if (it == mixerChannelOf_.end() || owner_[static_cast<std::size_t>(it->second)] != channel) return -1;
  return it->second;
}

// A source keeps its channel after its sound ends, until another source takes it. With all 16
// busy, the count doubles to 32 and the newcomer gets index 16; -1 means no channel could be
// added.
int MixerAudio::claim(int channel) {
  if (const int mine = held(channel); mine >= 0) return mine;
  for (std::size_t i = 0; i < owner_.size(); ++i) {
    if (owner_[i] < 0 || Mix_Playing(static_cast<int>(i)) == 0) {
      // The former owner's entry goes too, so that it no longer finds this channel.
      if (owner_[i] >= 0) mixerChannelOf_.erase(owner_[i]);
      owner_[i] = channel;
      return mixerChannelOf_[channel] = static_cast<int>(i);
    }
  }
  const std::size_t first = owner_.size();
  owner_.resize(static_cast<std::size_t>(Mix_AllocateChannels(static_cast<int>(first * 2))), -1);
  if (owner_.size() <= first) return -1;
  owner_[first] = channel;
  return mixerChannelOf_[channel] = static_cast<int>(first);
}

void MixerAudio::play(int channel, const AudioClip& clip, bool loop, float volume) {
  auto* chunk = static_cast<Mix_Chunk*>(clip.deviceData.get());
  if (!chunk) return;
  const int mixer = claim(channel);
  if (mixer < 0) return;
  // Set before playing, because the channel still has the volume of its last use.
  Mix_Volume(mixer, mixerVolumeOf(volume));
  if (Mix_PlayChannel(mixer, chunk, loop ? -1 : 0) < 0) logOnce("sound " + clip.path + " does not play: " + Mix_GetError());
}

void MixerAudio::stop(int channel) {
  if (const int mixer = held(channel); mixer >= 0) Mix_HaltChannel(mixer);
}

void MixerAudio::setVolume(int channel, float volume) {
  if (const int mixer = held(channel); mixer >= 0) Mix_Volume(mixer, mixerVolumeOf(volume));
}

void MixerAudio::setPaused(bool paused) { paused ? Mix_Pause(-1) : Mix_Resume(-1); }

int MixerAudio::pausedChannels() const { return Mix_Paused(-1); }

bool MixerAudio::isPlaying(int channel) const {
  const int mixer = held(channel);
  return mixer >= 0 && Mix_Playing(mixer) != 0;
}

int MixerAudio::mixerVolume(int channel) const {
  const int mixer = held(channel);
  // Passing -1 to Mix_Volume reads the volume without changing it.
  return mixer >= 0 ? Mix_Volume(mixer, -1) : -1;
}

}  // namespace orv
