/*
 * Gives the drawing tests a display to open windows on, test images, pixel checks and an engine
 * around a scene built in code. The display is settled once per program: a DISPLAY already set
 * wins, else an Xvfb child is started and a static object ends it at exit. The picture helpers
 * share one layout, four bytes a pixel in red, green, blue, alpha order, row by row, matching
 * colours packed as 0xRRGGBBAA.
 */
#include "render/RenderSupport.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

extern char** environ;

namespace orv::test {

namespace {

bool onPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "/usr/bin:/bin";
  std::size_t start = 0;
  while (start <= dirs.size()) {
    // With no colon left, find gives npos and min turns it into the end of the text; start then
    // passes the end and the loop stops. An empty entry leaves the bare program name, which means
    // the current directory.
    const std::size_t end = std::min(dirs.find(':', start), dirs.size());
    const std::filesystem::path candidate = std::filesystem::path(dirs.substr(start, end - start)) / program;
    if (access(candidate.c_str(), X_OK) == 0) return true;
    start = end + 1;
  }
  return false;
}

// An Xvfb started for this test program, stopped when the program ends.
class VirtualDisplay {
 public:
  bool start(std::string& why) {
    int fds[2];
    if (pipe(fds) != 0) {
      why = "no pipe to start Xvfb with";
      return false;
    }
    const std::string fd = std::to_string(fds[1]);
    std::vector<std::string> args{"Xvfb", "-displayfd", fd, "-screen", "0", "1920x1080x24", "-nolisten", "tcp", "-noreset"};
    std::vector<char*> argv;
    // These pointers lead into the strings of args, which must stay unchanged until the spawn.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const int failed = posix_spawnp(&pid_, "Xvfb", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent's write end must be closed before reading. Otherwise the read below would wait
    // forever if Xvfb died without writing.
    close(fds[1]);
    if (failed != 0) {
      close(fds[0]);
      // After a failed spawn the pid is unspecified, and -1 keeps the destructor from signalling a
      // stranger.
      pid_ = -1;
      why = std::string("Xvfb does not start: ") + std::strerror(failed);
      return false;
    }
    // Xvfb writes its display number and a newline once it accepts connections.
    std::string number;
    char c;
    while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    // Empty means the pipe closed before a digit came. pid_ stays set, so the destructor still
    // ends and reaps the child.
    if (number.empty()) {
      why = "Xvfb started but gave no display";
      return false;
    }
    setenv("DISPLAY", (":" + number).c_str(), 1);
    return true;
  }
  ~VirtualDisplay() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }

 private:
  pid_t pid_ = -1;
};

}  // namespace

bool ensureDisplay(std::string& why) {
  static VirtualDisplay display;
  static std::string reason;
  // Runs on the first call only. The outcome and its reason are kept, so later calls answer alike
  // without trying again.
  static const bool ready = [] {
    const char* existing = std::getenv("DISPLAY");
    if (existing && *existing) return true;
    if (!onPath("Xvfb")) {
      reason = "no display: DISPLAY is not set and Xvfb is not installed (apt install xvfb)";
      return false;
    }
    return display.start(reason);
  }();
  why = reason;
  return ready;
}

Image solidImage(int width, int height, std::uint32_t colour) {
  Image image;
  image.width = width;
  image.height = height;
  image.rgba.resize(static_cast<std::size_t>(width * height) * 4);
  for (std::size_t i = 0; i < image.rgba.size(); i += 4) {
    image.rgba[i] = static_cast<std::uint8_t>(colour >> 24);
    image.rgba[i + 1] = static_cast<std::uint8_t>(colour >> 16);
    image.rgba[i + 2] = static_cast<std::uint8_t>(colour >> 8);
    image.rgba[i + 3] = static_cast<std::uint8_t>(colour);
  }
  return image;
}

Image tilesetImage(int pixels, const std::vector<std::uint32_t>& colours) {
  Image image = solidImage(pixels * static_cast<int>(colours.size()), pixels, 0);
  for (int y = 0; y < pixels; ++y)
    for (int x = 0; x < image.width; ++x) {
      // Whole-number division picks the tile: with 32-pixel tiles, x = 40 falls in tile 1.
      const std::uint32_t c = colours[static_cast<std::size_t>(x / pixels)];
      const std::size_t i = static_cast<std::size_t>(y * image.width + x) * 4;
      image.rgba[i] = static_cast<std::uint8_t>(c >> 24);
      image.rgba[i + 1] = static_cast<std::uint8_t>(c >> 16);
      image.rgba[i + 2] = static_cast<std::uint8_t>(c >> 8);
      image.rgba[i + 3] = static_cast<std::uint8_t>(c);
    }
  return image;
}

void putImage(const std::filesystem::path& assets, const std::string& path, const Image& image) {
  const std::filesystem::path file = assets / (path + ".png");
  std::filesystem::create_directories(file.parent_path());
  std::string error;
  // A failed ASSERT leaves only this function; the calling test goes on, marked as failed.
  ASSERT_TRUE(writePng(file.string(), image, error)) << error;
}

int countPixels(const Image& image, int left, int top, int right, int bottom, const std::function<bool(std::uint32_t)>& test) {
  int n = 0;
  // Right and bottom are exclusive. The rectangle is cut to the picture, so one wholly outside
  // counts 0.
  for (int y = std::max(0, top); y < std::min(bottom, image.height); ++y)
    for (int x = std::max(0, left); x < std::min(right, image.width); ++x)
      if (test(image.pixel(x, y))) ++n;
  return n;
}

bool near(std::uint32_t colour, std::uint32_t expected, int tolerance) {
  // Alpha, the lowest byte, is not compared.
  for (int shift : {24, 16, 8}) {
    const int a = static_cast<int>((colour >> shift) & 0xff), b = static_cast<int>((expected >> shift) & 0xff);
    if (std::abs(a - b) > tolerance) return false;
  }
  return true;
}

std::unique_ptr<Engine> engineWithScene(const std::filesystem::path& assets, std::function<void(Scene&)> build) {
  auto engine = std::make_unique<Engine>(assets);
  engine->setSceneSource([](const std::string& name) { return name == "Test"; },
                         [build = std::move(build)](Scene& scene, std::string&) {
                           build(scene);
                           return true;
                         });
  // This only asks for the scene. Callers run a frame before using scene().
  engine->loadScene("Test");
  return engine;
}

}  // namespace orv::test
