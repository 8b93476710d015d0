#pragma once
// A file layer that does the real work but fails at the steps a test chooses, and notes each call.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/support/Files.h"

namespace orv::test {

/// The steps of an atomic write, in the order they run.
/// `OpenInPlace` is the open of a write that goes in place (when no temporary file can be made).
enum class FileStep { Open, Write, Sync, Close, Rename, SyncDirectory, OpenInPlace };

inline const char* stepName(FileStep step) {
  switch (step) {
    case FileStep::Open:
      return "open";
    case FileStep::Write:
      return "write";
    case FileStep::Sync:
      return "sync";
    case FileStep::Close:
      return "close";
    case FileStep::Rename:
      return "rename";
    case FileStep::SyncDirectory:
      return "syncDirectory";
    case FileStep::OpenInPlace:
      return "openInPlace";
  }
  return "?";
}

class FaultyFileLayer : public SystemFileLayer {
 public:
  /// Makes `step` fail for every path that contains `pathPart` (every path when it is empty). A failing
  /// write first writes half of its bytes, as a full disk does.
  void failAt(FileStep step, std::string pathPart = "") { rules_.push_back({step, std::move(pathPart)}); }

  /// Every call so far, as "step path".
  const std::vector<std::string>& calls() const { return calls_; }

  FileStatus open(const std::string& path, Handle& handle) override {
    note(FileStep::Open, path);
    if (fails(FileStep::Open, path))
      return FileStatus::failure("cannot create " + path + ": Permission denied");
    FileStatus opened = SystemFileLayer::open(path, handle);
    if (opened) paths_[handle] = path;
    return opened;
  }
  FileStatus openInPlace(const std::string& path, Handle& handle) override {
    note(FileStep::OpenInPlace, path);
    if (fails(FileStep::OpenInPlace, path)) return FileStatus::failure("cannot write " + path + ": Permission denied");
    FileStatus opened = SystemFileLayer::openInPlace(path, handle);
    if (opened) paths_[handle] = path;
    return opened;
  }
  FileStatus write(Handle handle, std::string_view bytes) override {
    note(FileStep::Write, paths_[handle]);
    if (fails(FileStep::Write, paths_[handle])) {
      SystemFileLayer::write(handle, bytes.substr(0, bytes.size() / 2));
      return FileStatus::failure("cannot write: No space left on device");
    }
    return SystemFileLayer::write(handle, bytes);
  }
  FileStatus sync(Handle handle) override {
    note(FileStep::Sync, paths_[handle]);
    if (fails(FileStep::Sync, paths_[handle])) return FileStatus::failure("cannot sync: Input/output error");
    return SystemFileLayer::sync(handle);
  }
  FileStatus close(Handle handle) override {
    const std::string path = paths_[handle];
    paths_.erase(handle);
    note(FileStep::Close, path);
    const FileStatus closed = SystemFileLayer::close(handle);
    if (fails(FileStep::Close, path)) return FileStatus::failure("cannot close: Input/output error");
    return closed;
  }
  FileStatus rename(const std::string& from, const std::string& to) override {
    note(FileStep::Rename, from + " " + to);
    if (fails(FileStep::Rename, from) || fails(FileStep::Rename, to)) {
      return FileStatus::failure("cannot rename " + from + " to " + to + ": Read-only file system");
    }
    return SystemFileLayer::rename(from, to);
  }
  FileStatus syncDirectory(const std::string& directory) override {
    note(FileStep::SyncDirectory, directory);
    if (fails(FileStep::SyncDirectory, directory))
      return FileStatus::failure("cannot sync directory " + directory);
    return SystemFileLayer::syncDirectory(directory);
  }

 private:
  struct Rule {
    FileStep step;
    std::string pathPart;
  };

  bool fails(FileStep step, const std::string& path) const {
    for (const Rule& rule : rules_) {
      if (rule.step == step && path.find(rule.pathPart) != std::string::npos) return true;
    }
    return false;
  }
  void note(FileStep step, const std::string& path) {
    calls_.push_back(std::string(stepName(step)) + " " + path);
  }

  std::vector<Rule> rules_;
  std::map<Handle, std::string> paths_;
  std::vector<std::string> calls_;
};

}  // namespace orv::test
