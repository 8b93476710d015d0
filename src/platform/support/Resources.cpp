#include "platform/support/Resources.h"

#include <fstream>
#include <stdexcept>

#include <SDL.h>
#include <nlohmann/json.hpp>

#include "platform/support/Log.h"

namespace orv {

std::filesystem::path Resources::file(const std::string& path, const std::string& extension) const {
  return root_ / (path + extension);
}

bool Resources::exists(const std::string& path, const std::string& extension) const {
  if (path.empty()) return false;
  const std::filesystem::path relative = std::filesystem::path(path + extension).lexically_normal();
  if (relative.is_absolute() || relative.empty() || *relative.begin() == "..") return false;
  std::error_code ec;
  return std::filesystem::is_regular_file(root_ / relative, ec);
}

std::shared_ptr<const AudioClip> Resources::clip(const std::string& path) {
  if (const auto it = clips_.find(path); it != clips_.end()) return it->second;
  auto clip = std::make_shared<AudioClip>();
  clip->path = path;
  const std::string wav = file(path, ".wav").string();
  SDL_AudioSpec spec;
  Uint8* data = nullptr;
  Uint32 bytes = 0;
  if (SDL_LoadWAV(wav.c_str(), &spec, &data, &bytes)) {
    const int frameBytes = SDL_AUDIO_BITSIZE(spec.format) / 8 * spec.channels;
    if (frameBytes > 0 && spec.freq > 0)
      clip->length = static_cast<float>(bytes / static_cast<Uint32>(frameBytes)) / static_cast<float>(spec.freq);
    SDL_FreeWAV(data);
    if (backend_) clip->deviceData = backend_->load(wav);
  } else {
    logOnce("sound " + wav + " cannot be read: " + SDL_GetError());
  }
  clips_.emplace(path, clip);
  return clip;
}

std::shared_ptr<const AnimatorController> Resources::animation(const std::string& path) {
  if (const auto it = animations_.find(path); it != animations_.end()) return it->second;
  const auto f = file(path, ".json");
  std::ifstream in(f);
  if (!in) throw std::runtime_error(f.string() + ": cannot be opened");
  std::shared_ptr<const AnimatorController> controller;
  try {
    controller = std::make_shared<const AnimatorController>(AnimatorController::fromJson(nlohmann::json::parse(in)));
  } catch (const std::exception& e) {
    throw std::runtime_error(f.string() + ": " + e.what());
  }
  animations_.emplace(path, controller);
  return controller;
}

}  // namespace orv
