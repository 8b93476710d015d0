// Sound through SDL_mixer on SDL's dummy device (no sound card needed): every source on a channel of
// its own, channels added as needed and passed on once free, and no device meaning silence.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>

#include "platform/media/AudioSource.h"
#include "platform/media/MixerAudio.h"
#include "platform/scene/Scene.h"
#include "render/RenderSupport.h"

namespace orv::test {
namespace {

// A WAV file of silence: 16-bit mono at 22050 Hz.
void writeWav(const std::string& file, float seconds) {
  // Ten seconds make 220,500 samples and 441,000 bytes. The fraction is cut off, so 0.05 s gives
  // 1102 samples.
  const std::uint32_t samples = static_cast<std::uint32_t>(seconds * 22050.0f);
  const std::uint32_t bytes = samples * 2;
  std::ofstream out(file, std::ios::binary);
  // Numbers go out in the machine's own byte order. WAV wants the low byte first, so these helpers
  // rely on a little-endian machine.
  auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out << "RIFF";
  // The RIFF size counts what follows its own field: 36 bytes of headers, then the samples.
  u32(36 + bytes);
  out << "WAVEfmt ";
  u32(16);
  // In order: plain PCM, one channel, samples a second, bytes a second (22050 times 2), bytes per
  // sample frame, bits per sample.
  u16(1), u16(1), u32(22050), u32(44100), u16(2), u16(16);
  out << "data";
  u32(bytes);
  const std::string silence(bytes, '\0');
  out << silence;
}

class MixerAudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The constant's initialiser puts the dummy driver into the environment. That has to happen
    // before the device is opened below, because SDL looks there when it picks a driver.
    ASSERT_TRUE(kSilentSoundDevice);
    std::filesystem::create_directories(std::filesystem::path(assets.path()) / "Sounds");
    writeWav(assets.file("Sounds/Long.wav"), 10.0f);
    writeWav(assets.file("Sounds/Blip.wav"), 0.05f);
    audio = MixerAudio::open();
    ASSERT_TRUE(audio) << "the dummy sound device opens";
    // The clip is filled in by hand, with no engine involved. Its length matches the file written
    // above, and ten seconds are long enough that no sound ends by itself while a test looks at
    // it.
    longClip.path = "Sounds/Long";
    longClip.length = 10.0f;
    longClip.deviceData = audio->load(assets.file("Sounds/Long.wav"));
    ASSERT_TRUE(longClip.deviceData);
  }

  TempDirectory assets;
  std::unique_ptr<MixerAudio> audio;
  AudioClip longClip;
};

TEST_F(MixerAudioTest, EverySourcePlaysOnItsOwnChannel) {
  constexpr int kSources = 40;  // more than the channels there are at first
  // The numbers from 1000 up name sources, not mixer channels. The device has to map them, so they
  // can be larger than any channel count.
  for (int source = 0; source < kSources; ++source) audio->play(1000 + source, longClip, false, 1.0f);
  for (int source = 0; source < kSources; ++source) EXPECT_TRUE(audio->isPlaying(1000 + source)) << source;
  EXPECT_GE(audio->mixerChannels(), kSources);
  audio->stop(1007);
  EXPECT_FALSE(audio->isPlaying(1007));
  EXPECT_TRUE(audio->isPlaying(1006)) << "stopping one leaves the others";
  EXPECT_TRUE(audio->isPlaying(1008));
}

TEST_F(MixerAudioTest, PlayingAgainRestartsOnTheSameChannel) {
  audio->play(1, longClip, false, 1.0f);
  // The count after the first play is the baseline. If each of the 50 repeats took a channel of
  // its own, the mixer would have to grow past it.
  const int channels = audio->mixerChannels();
  for (int i = 0; i < 50; ++i) audio->play(1, longClip, false, 1.0f);
  EXPECT_EQ(audio->mixerChannels(), channels);
  EXPECT_TRUE(audio->isPlaying(1));
}

TEST_F(MixerAudioTest, AFreedChannelGoesToTheNextSourceAndTheOldOneCannotStopIt) {
  for (int source = 0; source < 16; ++source) audio->play(source, longClip, false, 1.0f);
  const int channels = audio->mixerChannels();
  // Source 3 gives up its channel here and source 99 takes it over. What follows checks that the
  // device no longer links source 3 to that channel, although it once played there.
  audio->stop(3);
  audio->play(99, longClip, false, 1.0f);
  EXPECT_EQ(audio->mixerChannels(), channels) << "the stopped source's channel was reused";
  audio->stop(3);
  audio->setVolume(3, 0.0f);
  EXPECT_TRUE(audio->isPlaying(99)) << "a source that gave up its channel leaves the new owner alone";
  EXPECT_EQ(audio->mixerVolume(99), 128);
  // A source without a channel has no volume to report, and -1 stands apart from the 0 of a silent
  // one.
  EXPECT_EQ(audio->mixerVolume(3), -1);
}

TEST_F(MixerAudioTest, VolumeGoesToTheMixerInItsSteps) {
  struct Case {
    float volume;
    int mixer;
  } cases[] = {{1.0f, 128}, {0.5f, 64}, {0.0f, 0}, {2.0f, 128}, {-1.0f, 0}};
  for (const Case& c : cases) {
    // Playing again at full volume gives each case the same start, so the result comes from
    // setVolume and not from the case before.
    audio->play(5, longClip, true, 1.0f);
    audio->setVolume(5, c.volume);
    EXPECT_EQ(audio->mixerVolume(5), c.mixer) << c.volume;
  }
}

TEST_F(MixerAudioTest, AClipTheDeviceCouldNotReadPlaysNothing) {
  testing::internal::CaptureStderr();
  EXPECT_FALSE(audio->load(assets.file("Sounds/Missing.wav")));
  EXPECT_NE(testing::internal::GetCapturedStderr().find("Missing.wav"), std::string::npos);
  // This clip has a length but no deviceData, the state a failed load leaves behind. Playing it
  // must be harmless and must not mark the source as playing.
  AudioClip broken;
  broken.length = 1.0f;
  audio->play(7, broken, false, 1.0f);
  EXPECT_FALSE(audio->isPlaying(7));
}

TEST_F(MixerAudioTest, SourcesInAScenePlayThroughTheDeviceAndFadeWithDistance) {
  Engine engine(assets.path());
  // The engine takes ownership in the next statement and leaves audio empty. This plain pointer
  // keeps the device within reach, and is good only while the engine lives.
  MixerAudio* device = audio.get();
  engine.setAudioBackend(std::move(audio));
  engine.setSceneSource([](const std::string&) { return true; },
                        [](Scene& scene, std::string&) {
                          scene.createObject("Listener").addComponent<AudioListener>();
                          GameObject& rock = scene.createObject("Rock");
                          rock.setLocalPosition({5.0f, 0.0f, 0.0f});
                          AudioSourceDef def;
                          def.clip = "Sounds/Long";
                          def.maxDistance = 10.0f;
                          def.loop = true;
                          rock.addComponent<AudioSource>(def);
                          return true;
                        });
  engine.loadScene("Room");
  // The scene is built in this frame, so the rock can be looked up only after it.
  engine.runFrame({});
  GameObject* rock = engine.scene()->find("Rock");
  AudioSource* source = rock->getComponent<AudioSource>();
  source->setClip(engine.resources().clip("Sounds/Long"));
  source->Play();
  engine.runFrame({});
  ASSERT_TRUE(source->isPlaying());
  // The engine's channel numbers are its own; the device plays exactly one sound, at half volume.
  int playing = 0, volume = -1;
  // The scan stops at the second playing channel, since two are already enough to fail the check
  // for exactly one.
  for (int channel = 0; channel < 100000 && playing < 2; ++channel)
    if (device->isPlaying(channel)) ++playing, volume = device->mixerVolume(channel);
  EXPECT_EQ(playing, 1);
  EXPECT_EQ(volume, 64) << "5 of 10 units away";
  rock->setLocalPosition({9.0f, 0.0f, 0.0f});
  engine.runFrame({});
  for (int channel = 0; channel < 100000; ++channel)
    if (device->isPlaying(channel)) volume = device->mixerVolume(channel);
  // Loudness falls evenly to nothing at maxDistance: 5 of 10 units leaves 0.5, or 64 steps, and 9
  // of 10 leaves 0.1, or 12.8, rounded to 13.
  EXPECT_EQ(volume, 13) << "9 of 10 units away";
  source->Stop();
  // No frame runs after Stop, so the sound must end on the device at once and not at the next
  // update.
  for (int channel = 0; channel < 100000; ++channel) EXPECT_FALSE(device->isPlaying(channel));
}

TEST(MixerAudioWithoutDeviceTest, NoDeviceMeansSilenceAndOneLineSayingSo) {
  const char* before = std::getenv("SDL_AUDIODRIVER");
  // The value is copied because setenv may change or free the text that getenv pointed to.
  const std::string saved = before ? before : "";
  // ALSA on a machine without a sound card prints a page of its own unless it is kept quiet.
  for (const char* driver : {"no-such-driver", "alsa"}) {
    setenv("SDL_AUDIODRIVER", driver, 1);
    testing::internal::CaptureStderr();
    const auto audio = MixerAudio::open();
    const std::string log = testing::internal::GetCapturedStderr();
    if (audio) continue;  // this machine has a sound card for that driver
    EXPECT_NE(log.find("no sound device"), std::string::npos) << driver << ": " << log;
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << driver << ": " << log;
  }
  // Other tests in this program open devices too, so the last driver tried here must not stay in
  // the environment.
  setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
}

TEST_F(MixerAudioTest, PausingHoldsEverySoundUntilResumed) {
  audio->play(1, longClip, true, 1.0f);
  audio->play(2, longClip, false, 1.0f);
  audio->setPaused(true);
  // Pausing covers looping and single sounds alike, and the count shows that the mixer itself
  // holds them. A held sound keeps its channel, so isPlaying still says true.
  EXPECT_EQ(audio->pausedChannels(), 2) << "both sounds held";
  EXPECT_TRUE(audio->isPlaying(1)) << "a held sound is still the source's";
  audio->setPaused(false);
  EXPECT_EQ(audio->pausedChannels(), 0);
  EXPECT_TRUE(audio->isPlaying(2));
}

}  // namespace
}  // namespace orv::test
