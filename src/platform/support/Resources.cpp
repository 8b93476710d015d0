/*
 * Turns resource paths into files under the assets folder and loads sounds and animations from
 * them, each kept by path so that later calls share one object. isResourcePath is the gate: file()
 * gives an empty path when it refuses, and exists, clip and animation test for that before they
 * touch the disk. clip answers trouble with a silent clip and a log line, animation with an
 * exception.
 */
#include "platform/support/Resources.h"

#include <algorithm>
#include <stdexcept>

#include <SDL.h>
#include <nlohmann/json.hpp>

#include "platform/support/Files.h"
#include "platform/support/JsonText.h"
#include "platform/support/Log.h"

namespace orv {

bool isResourcePath(std::string_view path) {
  if (path.empty() || path.front() == '/' || path.back() == '/') return false;
  for (const char c : path)
    if (c == '\\' || c == ':' || static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return false;
  std::size_t start = 0;
  while (start <= path.size()) {
    // Clamping to the size lets the last part, which has no slash after it, be checked too: "a/b"
    // has size 3, its second part runs from 2 to 3, and start becomes 4, which ends the loop.
    const std::size_t slash = std::min(path.find('/', start), path.size());
    const std::string_view part = path.substr(start, slash - start);
    if (part.empty() || part == "..") return false;
    start = slash + 1;
  }
  return true;
}

std::filesystem::path resourceFile(const std::filesystem::path& root, std::string_view path, std::string_view extension) {
  if (!isResourcePath(path)) return {};
  return root / (std::string(path) + std::string(extension));
}

std::filesystem::path Resources::file(const std::string& path, const std::string& extension) const {
  return resourceFile(root_, path, extension);
}

bool Resources::exists(const std::string& path, const std::string& extension) const {
  const std::filesystem::path found = file(path, extension);
  std::error_code ec;
  return !found.empty() && std::filesystem::is_regular_file(found, ec);
}

std::shared_ptr<const AudioClip> Resources::clip(const std::string& path) {
  if (const auto it = clips_.find(path); it != clips_.end()) return it->second;
  auto clip = std::make_shared<AudioClip>();
  clip->path = path;
  const std::string wav = file(path, ".wav").string();
  if (wav.empty()) {
    logOnce("sound \"" + path + "\" is not a path inside the assets folder; it stays silent");
    clips_.emplace(path, clip);
    return clip;
  }
  SDL_AudioSpec spec;
  Uint8* data = nullptr;
  Uint32 bytes = 0;
  if (SDL_LoadWAV(wav.c_str(), &spec, &data, &bytes)) {
    // One frame holds a sample for each channel: 16-bit stereo has 4 bytes, so 176400 bytes at
    // 44100 Hz last 1 second.
    const int frameBytes = SDL_AUDIO_BITSIZE(spec.format) / 8 * spec.channels;
    if (frameBytes > 0 && spec.freq > 0)
      clip->length = static_cast<float>(bytes / static_cast<Uint32>(frameBytes)) / static_cast<float>(spec.freq);
    SDL_FreeWAV(data);
    // A clip loaded before setAudioBackend is cached without device data, and a later call does
    // not add it.
    if (backend_) clip->deviceData = backend_->load(wav);
  } else {
    logOnce("sound " + wav + " cannot be read: " + SDL_GetError());
  }
  // Failures are stored too, so a bad file is tried once and stays silent for this object's life.
  clips_.emplace(path, clip);
  return clip;
}

std::shared_ptr<const AnimatorController> Resources::animation(const std::string& path) {
  if (const auto it = animations_.find(path); it != animations_.end()) return it->second;
  const auto f = file(path, ".json");
  if (f.empty())
    throw std::runtime_error("\"" + path + "\" is not a path inside the assets folder (no \"..\", no absolute path, no backslash)");
  std::string text;
  if (const FileStatus read = readWholeFile(f.string(), text); !read)
    throw std::runtime_error(fileExists(f.string()) ? read.message() : f.string() + ": cannot be opened");
  JsonTextError error;
  const std::optional<nlohmann::json> data = parseJsonText(text, error);
  if (!data) throw std::runtime_error(f.string() + ": " + jsonLineAndColumn(text, error.byte) + ": " + error.problem);
  std::shared_ptr<const AnimatorController> controller;
  try {
    controller = std::make_shared<const AnimatorController>(AnimatorController::fromJson(*data));
  } catch (const std::exception& e) {
    throw std::runtime_error(f.string() + ": " + e.what());
  }
  // Reached only on success, so a failed load is tried again on the next call.
  animations_.emplace(path, controller);
  return controller;
}

}  // namespace orv
