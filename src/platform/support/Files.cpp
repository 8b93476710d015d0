#include "platform/support/Files.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <system_error>

namespace orv {

namespace {

std::string describeErrno(const std::string& what, const std::string& path) {
  return what + " " + path + ": " + std::strerror(errno);
}

// Closes a descriptor that is only read from, whichever way the reading ends.
class ReadDescriptor {
 public:
  explicit ReadDescriptor(const std::string& path) : fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {}
  ~ReadDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  ReadDescriptor(const ReadDescriptor&) = delete;
  ReadDescriptor& operator=(const ReadDescriptor&) = delete;

  int fd() const { return fd_; }

 private:
  int fd_;
};

FileLayer* activeLayer = nullptr;
std::string chosenDataDirectory;

std::string withoutTrailingSlashes(std::string path) {
  while (!path.empty() && path.back() == '/') path.pop_back();
  return path;
}

// Without SDL's pref path (no home directory known) the saves go to the working directory, so the
// game still runs and the player sees them beside the program.
std::string perUserDirectory() {
  const std::unique_ptr<char, decltype(&SDL_free)> pref(SDL_GetPrefPath("Orvane", "Orvane"), SDL_free);
  if (!pref) return ".";
  return withoutTrailingSlashes(pref.get());
}

std::string directoryOf(const std::string& path) {
  const std::string parent = std::filesystem::path(path).parent_path().string();
  return parent.empty() ? "." : parent;
}

}  // namespace

FileStatus SystemFileLayer::open(const std::string& path, Handle& handle) {
  handle = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (handle < 0) return FileStatus::failure(describeErrno("cannot create", path));
  return FileStatus::success();
}

FileStatus SystemFileLayer::write(Handle handle, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(handle, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return FileStatus::failure(std::string("cannot write: ") + std::strerror(errno));
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return FileStatus::success();
}

FileStatus SystemFileLayer::sync(Handle handle) {
  if (::fsync(handle) != 0) return FileStatus::failure(std::string("cannot sync: ") + std::strerror(errno));
  return FileStatus::success();
}

FileStatus SystemFileLayer::close(Handle handle) {
  if (::close(handle) != 0) return FileStatus::failure(std::string("cannot close: ") + std::strerror(errno));
  return FileStatus::success();
}

FileStatus SystemFileLayer::rename(const std::string& from, const std::string& to) {
  if (std::rename(from.c_str(), to.c_str()) != 0) {
    return FileStatus::failure(describeErrno("cannot rename " + from + " to", to));
  }
  return FileStatus::success();
}

FileStatus SystemFileLayer::syncDirectory(const std::string& directory) {
  const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return FileStatus::failure(describeErrno("cannot open directory", directory));
  const bool synced = ::fsync(fd) == 0;
  const FileStatus result =
      synced ? FileStatus::success() : FileStatus::failure(describeErrno("cannot sync directory", directory));
  ::close(fd);
  return result;
}

FileStatus SystemFileLayer::remove(const std::string& path) {
  if (std::remove(path.c_str()) != 0) return FileStatus::failure(describeErrno("cannot remove", path));
  return FileStatus::success();
}

FileLayer& activeFileLayer() {
  static SystemFileLayer system;
  return activeLayer ? *activeLayer : system;
}

ScopedFileLayer::ScopedFileLayer(FileLayer& layer) : previous_(activeLayer) { activeLayer = &layer; }

ScopedFileLayer::~ScopedFileLayer() { activeLayer = previous_; }

void setDataDirectory(std::string path) { chosenDataDirectory = std::move(path); }

std::string dataDirectory() {
  if (chosenDataDirectory.empty()) return perUserDirectory();
  const std::string directory = withoutTrailingSlashes(chosenDataDirectory);
  std::error_code ignored;
  std::filesystem::create_directories(directory.empty() ? "/" : directory, ignored);
  return directory;
}

bool fileExists(const std::string& path) {
  std::error_code error;
  return std::filesystem::exists(path, error);
}

FileStatus readWholeFile(const std::string& path, std::string& contents, std::size_t limit) {
  const ReadDescriptor file(path);
  const int fd = file.fd();
  if (fd < 0) return FileStatus::failure(describeErrno("cannot open", path));

  struct stat info {};
  if (::fstat(fd, &info) != 0) return FileStatus::failure(describeErrno("cannot read", path));
  if (S_ISDIR(info.st_mode)) return FileStatus::failure("cannot read " + path + ": it is a directory");
  const auto tooLarge = [&](const std::string& size) {
    return FileStatus::failure(path + " is " + size + " bytes, larger than the limit of " +
                               std::to_string(limit) + " bytes");
  };
  if (static_cast<std::uintmax_t>(info.st_size) > limit) return tooLarge(std::to_string(info.st_size));

  // The size is checked again while reading, since the file may grow after fstat.
  std::string buffer(static_cast<std::size_t>(info.st_size), '\0');
  std::size_t filled = 0;
  for (;;) {
    if (filled == buffer.size()) {
      if (buffer.size() > limit) return tooLarge("more than " + std::to_string(limit));
      buffer.resize(std::min(limit + 1, buffer.size() + 4096));
    }
    const ssize_t got = ::read(fd, buffer.data() + filled, buffer.size() - filled);
    if (got < 0) {
      if (errno == EINTR) continue;
      return FileStatus::failure(describeErrno("cannot read", path));
    }
    if (got == 0) break;
    filled += static_cast<std::size_t>(got);
  }
  buffer.resize(filled);
  contents = std::move(buffer);
  return FileStatus::success();
}

std::string temporaryPathFor(const std::string& path) { return path + ".tmp"; }

FileStatus writeFileAtomically(const std::string& path, std::string_view contents) {
  return writeFileAtomically(path, contents, activeFileLayer());
}

FileStatus writeFileAtomically(const std::string& path, std::string_view contents, FileLayer& layer) {
  const std::string temporary = temporaryPathFor(path);
  const auto giveUp = [&](const FileStatus& failure) {
    layer.remove(temporary);
    return FileStatus::failure("cannot save " + path + ": " + failure.message());
  };

  FileLayer::Handle handle = -1;
  if (FileStatus opened = layer.open(temporary, handle); !opened) return giveUp(opened);
  FileStatus written = layer.write(handle, contents);
  if (written) written = layer.sync(handle);
  const FileStatus closed = layer.close(handle);
  if (!written) return giveUp(written);
  if (!closed) return giveUp(closed);
  if (FileStatus renamed = layer.rename(temporary, path); !renamed) return giveUp(renamed);
  if (FileStatus synced = layer.syncDirectory(directoryOf(path)); !synced) {
    return FileStatus::failure(path + " was written, but " + synced.message());
  }
  return FileStatus::success();
}

}  // namespace orv
