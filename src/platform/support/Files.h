#pragma once
// The engine's small file facility: the persistent data directory, existence checks, size-limited
// whole-file reads and atomic whole-file writes.
//
// A write never leaves a half-written target behind: the bytes go to a temporary file beside the
// target, are synced to the device, and the temporary file is then renamed over the target, so a
// crash or a full disk leaves either the old file or the new one. The raw steps go through a
// `FileLayer`, which tests replace with one that fails at a chosen step.

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

namespace orv {

/// The outcome of a file operation: success, or a message saying what failed and on which path.
class FileStatus {
 public:
  /// A success.
  static FileStatus success() { return FileStatus(); }
  /// A failure with its message (for example "cannot open /a/b: Permission denied").
  static FileStatus failure(std::string message) { return FileStatus(std::move(message)); }

  /// True for a success.
  bool ok() const { return ok_; }
  /// The same as `ok()`, for `if (status)`.
  explicit operator bool() const { return ok_; }
  /// The failure's message; empty for a success.
  const std::string& message() const { return message_; }

 private:
  FileStatus() = default;
  explicit FileStatus(std::string message) : ok_(false), message_(std::move(message)) {}

  bool ok_ = true;
  std::string message_;
};

/// The raw operations behind every write of the file facility, one call per step, so that a test
/// can put in a layer that fails at the step it chooses. Every call reports its own failure.
class FileLayer {
 public:
  /// An open file, as the layer numbers it.
  using Handle = int;

  virtual ~FileLayer() = default;

  /// Creates `path` for writing, or empties it if it exists, and gives its handle.
  virtual FileStatus open(const std::string& path, Handle& handle) = 0;
  /// Writes all of `bytes` to the open file.
  virtual FileStatus write(Handle handle, std::string_view bytes) = 0;
  /// Flushes the file's contents through to the storage device.
  virtual FileStatus sync(Handle handle) = 0;
  /// Closes the file; the handle is gone afterwards even when this fails.
  virtual FileStatus close(Handle handle) = 0;
  /// Renames `from` over `to` in one step; `to` is replaced if it exists.
  virtual FileStatus rename(const std::string& from, const std::string& to) = 0;
  /// Flushes the directory's entries (a rename in it) through to the storage device.
  virtual FileStatus syncDirectory(const std::string& directory) = 0;
  /// Removes the file at `path`.
  virtual FileStatus remove(const std::string& path) = 0;
};

/// The operating system's file calls (POSIX).
class SystemFileLayer : public FileLayer {
 public:
  FileStatus open(const std::string& path, Handle& handle) override;
  FileStatus write(Handle handle, std::string_view bytes) override;
  FileStatus sync(Handle handle) override;
  FileStatus close(Handle handle) override;
  FileStatus rename(const std::string& from, const std::string& to) override;
  FileStatus syncDirectory(const std::string& directory) override;
  FileStatus remove(const std::string& path) override;
};

/// The layer that `writeFileAtomically(path, contents)` uses: the system's unless a test replaced it.
FileLayer& activeFileLayer();

/// Puts another layer in place of the active one for as long as it lives (tests inject faults so).
/// @warning The layer must outlive the guard; guards must end in the reverse order of their making.
class ScopedFileLayer {
 public:
  explicit ScopedFileLayer(FileLayer& layer);
  ~ScopedFileLayer();
  ScopedFileLayer(const ScopedFileLayer&) = delete;
  ScopedFileLayer& operator=(const ScopedFileLayer&) = delete;

 private:
  FileLayer* previous_;
};

/// The largest file `readWholeFile` reads by default: 16 MiB.
inline constexpr std::size_t kMaxReadSize = std::size_t{16} * 1024 * 1024;

/// Sets the persistent data directory for the whole process (from `--data-dir`); an empty path goes
/// back to the per-user default.
void setDataDirectory(std::string path);
/// The persistent data directory without a trailing slash: the one set, else SDL's per-user pref
/// path for "Orvane". It is created if missing (a failure shows later, when a file in it is used).
std::string dataDirectory();

/// True when something (a file or a directory) exists at `path`.
bool fileExists(const std::string& path);

/// Reads the whole file at `path` into `contents`. A file larger than `limit` bytes is refused
/// without being read into memory.
FileStatus readWholeFile(const std::string& path, std::string& contents, std::size_t limit = kMaxReadSize);

/// Replaces the file at `path` with `contents` as a whole, through the active layer: a temporary file
/// in the same directory is written, synced and renamed over `path`, then the directory is synced.
/// A failure before the rename leaves the previous file at `path` untouched and removes the
/// temporary file; a failure to sync the directory is reported although the new file is in place.
FileStatus writeFileAtomically(const std::string& path, std::string_view contents);
/// The same through the given layer.
FileStatus writeFileAtomically(const std::string& path, std::string_view contents, FileLayer& layer);

/// The name of the temporary file that a write of `path` goes through (beside `path`).
std::string temporaryPathFor(const std::string& path);

}  // namespace orv
