#pragma once
// The engine's small file facility: the persistent data directory, existence checks, size-limited
// whole-file reads and atomic whole-file writes.
//
// A write never leaves a half-written target behind: the bytes go to a temporary file beside the
// target, are synced to the device, and the temporary file is then renamed over the target, so a
// crash or a full disk leaves either the old file or the new one. A target that is a symbolic link
// is written through the link (the link stays), and the new file keeps the old one's permissions.
// Only a folder that refuses new files while the target itself is writable makes a write go in
// place, after a safety copy. The raw steps go through a `FileLayer`, which tests replace with one
// that fails at a chosen step.
//
// Nothing here blocks on a named pipe or a device: such a path is refused as not a regular file.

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

  /// Creates `path` for writing, or empties it if it exists, and gives its handle. A symbolic link
  /// at `path` is not followed (the open fails).
  virtual FileStatus open(const std::string& path, Handle& handle) = 0;
  /// Opens the existing regular file `path` for writing over it, without emptying it.
  virtual FileStatus openInPlace(const std::string& path, Handle& handle) = 0;
  /// Gives the open file the permission bits `mode` (as in chmod).
  virtual FileStatus setMode(Handle handle, unsigned mode) = 0;
  /// Cuts the open file to `size` bytes.
  virtual FileStatus truncate(Handle handle, std::size_t size) = 0;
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
  FileStatus openInPlace(const std::string& path, Handle& handle) override;
  FileStatus setMode(Handle handle, unsigned mode) override;
  FileStatus truncate(Handle handle, std::size_t size) override;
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
/// without being read into memory; so is anything but a regular file (a directory, a named pipe, a
/// device), without waiting on it.
FileStatus readWholeFile(const std::string& path, std::string& contents, std::size_t limit = kMaxReadSize);

/// Replaces the file at `path` with `contents` as a whole, through the active layer: a temporary file
/// beside the file is written, synced and renamed over it, then the directory is synced. A symbolic
/// link at `path` is followed: its target is replaced and the link stays. The new file keeps the
/// permission bits of the file it replaces. A failure before the rename leaves the previous file
/// untouched and removes the temporary file; a failure to sync the directory is reported although the
/// new file is in place. Anything but a regular file at `path` is refused.
///
/// When the temporary file cannot be made (a folder that takes no new files) but the file itself
/// exists and can be written, it is written in place instead: `safetyCopy`, when given, is first
/// written in the same way with the same contents, so that a crash while the file is being
/// overwritten leaves a complete copy there.
FileStatus writeFileAtomically(const std::string& path, std::string_view contents, const std::string& safetyCopy = {});
/// The same through the given layer.
FileStatus writeFileAtomically(const std::string& path, std::string_view contents, FileLayer& layer,
                               const std::string& safetyCopy = {});

/// The name of the temporary file that a write of `path` goes through (beside the file that a
/// symbolic link at `path` leads to).
std::string temporaryPathFor(const std::string& path);
/// Removes a temporary file that a write of `path` left behind when the program was stopped in the
/// middle of it (a crash, a power cut). True when there was one.
bool removeLeftoverTemporary(const std::string& path);
/// The path that symbolic links at `path` lead to, followed one after the other (the path itself
/// when it is no link; a link to a missing file leads to that file's path).
std::string followLinks(const std::string& path);
/// Copies the regular file `from` over `to` as a whole (as writeFileAtomically does), for keeping a
/// copy of a damaged file before it is replaced.
FileStatus copyFile(const std::string& from, const std::string& to);

/// Whether files can be written in `directory`: it exists (or can be made), is a directory, and a new
/// file can be made in it, or else `existingFile` (when given) exists and can be written in place.
/// The failure says plainly what stands in the way.
FileStatus checkWritableDirectory(const std::string& directory, const std::string& existingFile = {});
/// Whether a new file can be written at `path` (an existing regular file that can be written, or a
/// new one in a folder that takes new files), without changing anything there.
FileStatus checkWritableFile(const std::string& path);

}  // namespace orv
