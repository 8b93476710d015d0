// The soak: every shipped room played by random input (keys, touches, tilt, the mouse button and the
// interface's buttons by name) for many frames, wherever the exits lead. Nothing may crash, no
// scene may fail, no object may reach a NaN or run away, and memory stays flat.
//
// ORVANE_SOAK_FRAMES sets the frames per room (a few thousand by default, for every test run); the
// long soak of docs/RELIABILITY.md runs 100,000 per room under the sanitizers. The input comes from
// a fixed seed per room, so a failure repeats.

#include <gtest/gtest.h>

#if defined(__SANITIZE_ADDRESS__)
#define ORVANE_UNDER_ASAN
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ORVANE_UNDER_ASAN
#endif
#endif
#if defined(ORVANE_UNDER_ASAN)
// The sanitizer runtime's count of the bytes allocated and not freed (GCC ships no header for it).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

#include <cmath>
#include <cstdlib>
#include <random>
#include <set>

#include "app/GameSetup.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/UIButton.h"
#include "platform/support/Files.h"
#include "state/Statics.h"
#include "support/TempDirectory.h"

namespace orv {
namespace {

const std::filesystem::path kAssets = std::filesystem::path(ORVANE_SOURCE_DIR) / "assets";
// Rooms span 18 by 10 units around the origin; a body this far off has run away. (The interface's
// labels stand in screen pixels.)
constexpr float kFarAway = 1000.0f;
// The shipped rooms build a few hundred objects; more would be objects left behind frame by frame.
constexpr std::size_t kMaxObjectsSeen = 2000;

std::int64_t soakFrames() {
  const char* set = std::getenv("ORVANE_SOAK_FRAMES");
  return set && *set ? std::atoll(set) : 5000;
}

// The heap in use, in MiB: what is allocated and not freed (under ASan without its quarantine of
// freed blocks, which would look like growth).
double heapInUseMiB() {
#if defined(ORVANE_UNDER_ASAN)
  const double bytes = static_cast<double>(__sanitizer_get_current_allocated_bytes());
#else
  const double bytes = static_cast<double>(mallinfo2().uordblks);
#endif
  return bytes / (1024.0 * 1024.0);
}

std::vector<std::string> shippedRooms() {
  std::vector<std::string> rooms;
  for (const auto& entry : std::filesystem::directory_iterator(kAssets / "rooms"))
    if (entry.path().extension() == ".tmx") rooms.push_back(entry.path().stem().string());
  std::sort(rooms.begin(), rooms.end());
  return rooms;
}

// A restless player: keys go down and up, fingers rest, drag and lift, the device tilts, the mouse
// button is held and let go, and the interface's buttons are clicked by name.
class RandomPlayer {
 public:
  explicit RandomPlayer(unsigned seed) : random_(seed) {}

  InputFrame next(const Scene* scene, ScreenSize screen) {
    InputFrame frame;
    if (chance(0.06)) {
      const auto key = static_cast<Key>(pick(static_cast<int>(Key::Count)));
      (held_.count(key) ? frame.released : frame.pressed).push_back(key);
      if (!held_.erase(key)) held_.insert(key);
    }
    if (touching_ && chance(0.03)) {
      touching_ = false;
      frame.touches.push_back(touch(chance(0.2) ? TouchPhase::Canceled : TouchPhase::Ended, {0, 0}));
    } else if (touching_) {
      const Vec2 move = chance(0.5) ? Vec2{} : Vec2{uniform(-40, 40), uniform(-40, 40)};
      finger_ = {std::clamp(finger_.x + move.x, 0.0f, static_cast<float>(screen.width - 1)),
                 std::clamp(finger_.y + move.y, 0.0f, static_cast<float>(screen.height - 1))};
      frame.touches.push_back(touch(move == Vec2{} ? TouchPhase::Stationary : TouchPhase::Moved, move));
    } else if (chance(0.03)) {
      touching_ = true;
      finger_ = {uniform(0, static_cast<float>(screen.width - 1)), uniform(0, static_cast<float>(screen.height - 1))};
      frame.touches.push_back(touch(TouchPhase::Began, {0, 0}));
    }
    if (chance(0.01)) tilt_ = {uniform(-1.2f, 1.2f), uniform(-1.2f, 1.2f), -1.0f};
    if (chance(0.01)) mouse_ = !mouse_;
    frame.acceleration = tilt_;
    frame.mouseButton = mouse_;
    if (scene && chance(0.01)) {
      std::vector<std::string> buttons;
      scene->forEachActiveObject([&](const GameObject& o) {
        if (o.getComponent<UIButton>()) buttons.push_back(o.name());
      });
      if (!buttons.empty()) frame.clicks.push_back(buttons[static_cast<std::size_t>(pick(static_cast<int>(buttons.size())))]);
    }
    return frame;
  }

 private:
  bool chance(double p) { return std::bernoulli_distribution(p)(random_); }
  int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
  float uniform(float a, float b) { return std::uniform_real_distribution<float>(a, b)(random_); }
  Touch touch(TouchPhase phase, Vec2 move) const { return Touch{0, finger_, move, phase}; }

  std::mt19937 random_;
  std::set<Key> held_;
  bool touching_ = false;
  Vec2 finger_;
  Vec3 tilt_{0.0f, 0.0f, -1.0f};
  bool mouse_ = false;
};

class Soak : public ::testing::TestWithParam<std::string> {};

TEST_P(Soak, RandomPlayNeitherCrashesNorFailsNorRunsAway) {
  const std::string& room = GetParam();
  const test::TempDirectory saves;
  ResetStaticsToStartUp();
  RunOptions options;
  options.headless = true;
  options.scene = room;
  options.assetsDir = kAssets.string();
  setDataDirectory(saves.path());
  Engine engine(kAssets);
  std::string error;
  const auto content = setUpGame(engine, options, error);
  ASSERT_TRUE(content) << error;

  RandomPlayer player(static_cast<unsigned>(std::hash<std::string>{}(room)));
  const std::int64_t frames = soakFrames();
  const std::int64_t settled = std::max<std::int64_t>(frames / 10, 1);
  double memoryWhenSettled = 0.0;
  std::size_t mostObjects = 0;
  std::set<std::string> scenesSeen;
  for (std::int64_t n = 0; n < frames; ++n) {
    engine.runFrame(player.next(engine.scene(), engine.screen()));
    ASSERT_EQ(engine.sceneError(), "") << "frame " << n;
    const Scene& scene = *engine.scene();
    scenesSeen.insert(scene.name());
    mostObjects = std::max(mostObjects, scene.objects().size());
    std::string wrong;
    scene.forEachActiveObject([&](const GameObject& o) {
      const Vec3 p = o.position();
      if (!wrong.empty()) return;
      if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z))
        wrong = o.name() + " is at a position that is no number";
      else if (o.getComponent<Rigidbody2D>() && (std::fabs(p.x) > kFarAway || std::fabs(p.y) > kFarAway))
        wrong = o.name() + " ran away to (" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")";
    });
    ASSERT_EQ(wrong, "") << "frame " << n << " in scene " << scene.name();
    if (n == settled) memoryWhenSettled = heapInUseMiB();
  }
  const double growth = heapInUseMiB() - memoryWhenSettled;
  // Flat: what the first frames loaded (sounds, the prefabs' trees, the log of messages said once)
  // is all there is; rooms built again and again leave nothing behind.
  EXPECT_LT(growth, 1.0) << "the heap grew " << growth << " MiB after frame " << settled;
  EXPECT_LT(mostObjects, kMaxObjectsSeen);
  std::string visited;
  for (const std::string& s : scenesSeen) visited += " " + s;
  std::cout << "soaked " << frames << " frames from room " << room << " through scenes" << visited << "; memory "
            << (growth >= 0 ? "+" : "") << growth << " MiB of heap after frame " << settled << "; at most " << mostObjects
            << " objects\n";
  setDataDirectory("");
}

INSTANTIATE_TEST_SUITE_P(ShippedRooms, Soak, ::testing::ValuesIn(shippedRooms()),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace orv
