/*
 * Reads and replaces whole files on POSIX, and tests beforehand whether a place can be written.
 * Writes go through a FileLayer, by default the system one, while reads and probes call the system
 * directly. writeFileAtomically resolves links, fills and syncs a temporary file, renames it over
 * the target and syncs the folder; when the temporary file cannot be opened and the target exists,
 * writeInPlace overwrites the target instead. The active layer and the chosen data directory are
 * process-wide variables with no locking, so set them before other threads use these functions.
 */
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

// Reads errno as it stands, so call it straight after the failed call, before another one can
// overwrite the reason.
std::string describeErrno(const std::string& what, const std::string& path) {
  return what + " " + path + ": " + std::strerror(errno);
}

// Closes a descriptor that is only read from, whichever way the reading ends. It opens without
// waiting, so that a named pipe with no writer cannot hang the game.
class ReadDescriptor {
 public:
  // O_NOCTTY keeps a terminal device opened by mistake from becoming the controlling terminal;
  // O_CLOEXEC keeps the descriptor out of programs started later.
  explicit ReadDescriptor(const std::string& path)
      : fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY)) {}
  ~ReadDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  ReadDescriptor(const ReadDescriptor&) = delete;
  ReadDescriptor& operator=(const ReadDescriptor&) = delete;

  int fd() const { return fd_; }

 private:
  int fd_;
};

// Null stands for the system layer, which activeFileLayer makes on first use.
FileLayer* activeLayer = nullptr;
std::string chosenDataDirectory;

// "/a/b//" becomes "/a/b", and "/" becomes an empty string, which still gives a valid path once
// "/name" is appended.
std::string withoutTrailingSlashes(std::string path) {
  while (!path.empty() && path.back() == '/') path.pop_back();
  return path;
}

// Without SDL's pref path (no home directory known) the saves go to the working directory, so the
// game still runs and the player sees them beside the program.
std::string perUserDirectory() {
  // SDL allocates this string and expects it back through SDL_free.
  const std::unique_ptr<char, decltype(&SDL_free)> pref(SDL_GetPrefPath("Orvane", "Orvane"), SDL_free);
  if (!pref) return ".";
  return withoutTrailingSlashes(pref.get());
}

// "/a/save" gives "/a"; a bare "save" has no parent part and gives ".", the working directory.
std::string directoryOf(const std::string& path) {
  const std::string parent = std::filesystem::path(path).parent_path().string();
  return parent.empty() ? "." : parent;
}

// Whether a new file can be made in `directory`: one is made there and removed again.
FileStatus probeNewFile(const std::string& directory) {
  const std::string probe = directory + "/.orvane-probe-" + std::to_string(::getpid());
  // O_EXCL makes the open fail if the name is taken, so the unlink below removes just the file
  // made here. The process id keeps two running copies from meeting on one name.
  const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return FileStatus::failure(describeErrno("new files cannot be made in", directory));
  ::close(fd);
  ::unlink(probe.c_str());
  return FileStatus::success();
}

// Opens for writing without waiting (a named pipe without a reader fails at once), then refuses
// anything but a regular file before a byte is written.
FileStatus openForWriting(const std::string& path, int flags, const char* what, int& handle) {
  // The callers' flags decide between making or emptying a file and leaving its contents alone.
  // The mode 0644 counts just when a file is created, and the umask narrows it.
  handle = ::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY | flags, 0644);
  if (handle < 0) return FileStatus::failure(describeErrno(what, path));
  struct stat info {};
  // fstat looks at the file that was opened, so a path swapped after the open cannot mislead the
  // check. O_NONBLOCK has done its work by then and is taken off for the writes.
  if (::fstat(handle, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(handle);
    handle = -1;
    return FileStatus::failure(std::string(what) + " " + path + ": it is not a regular file");
  }
  ::fcntl(handle, F_SETFL, ::fcntl(handle, F_GETFL) & ~O_NONBLOCK);
  return FileStatus::success();
}

// Whether the existing regular file `path` can be opened for writing (nothing is changed).
FileStatus probeInPlace(const std::string& path) {
  int fd = -1;
  // Flags of 0 leave out O_TRUNC, so probing a save does not empty it.
  const FileStatus opened = openForWriting(path, 0, "cannot write", fd);
  if (opened) ::close(fd);
  return opened;
}

}  // namespace

FileStatus SystemFileLayer::open(const std::string& path, Handle& handle) {
  // The caller has already resolved links in the target, so a link found at the temporary name is
  // unexpected; failing here spares the file it leads to.
  return openForWriting(path, O_CREAT | O_TRUNC | O_NOFOLLOW, "cannot create", handle);
}

FileStatus SystemFileLayer::openInPlace(const std::string& path, Handle& handle) {
  return openForWriting(path, 0, "cannot write", handle);
}

FileStatus SystemFileLayer::setMode(Handle handle, unsigned mode) {
  if (::fchmod(handle, static_cast<mode_t>(mode)) != 0)
    return FileStatus::failure(std::string("cannot set the permissions: ") + std::strerror(errno));
  return FileStatus::success();
}

FileStatus SystemFileLayer::truncate(Handle handle, std::size_t size) {
  if (::ftruncate(handle, static_cast<off_t>(size)) != 0)
    return FileStatus::failure(std::string("cannot cut the file to size: ") + std::strerror(errno));
  return FileStatus::success();
}

FileStatus SystemFileLayer::write(Handle handle, std::string_view bytes) {
  // A write may take fewer bytes than offered: if 4 of 10 are taken, the next round offers the
  // remaining 6. A signal before any byte is written just repeats the call. Empty input succeeds
  // without a call.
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
  // Not repeated after a failure: on Linux the descriptor is released even then, and its number
  // may already belong to another file.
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
  // The message is built before the descriptor is closed, since close may change errno.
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

// Remembering the previous layer lets guards nest: the inner one's end brings back the outer one's
// layer.
ScopedFileLayer::ScopedFileLayer(FileLayer& layer) : previous_(activeLayer) { activeLayer = &layer; }

ScopedFileLayer::~ScopedFileLayer() { activeLayer = previous_; }

void setDataDirectory(std::string path) { chosenDataDirectory = std::move(path); }

std::string dataDirectory() {
  if (chosenDataDirectory.empty()) return perUserDirectory();
  const std::string directory = withoutTrailingSlashes(chosenDataDirectory);
  std::error_code ignored;
  // A chosen "/" was stripped to an empty string above, so the root is put back for this call.
  std::filesystem::create_directories(directory.empty() ? "/" : directory, ignored);
  return directory;
}

bool fileExists(const std::string& path) {
  // An error, such as a parent folder that may not be searched, counts as not existing, and so
  // does a link whose target is missing.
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
  if (!S_ISREG(info.st_mode))
    return FileStatus::failure("cannot read " + path + ": it is not a regular file (a named pipe or a device)");
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  const auto tooLarge = [&](const std::string& size) {
    return FileStatus::failure(path + " is " + size + " bytes, larger than the limit of " +
                               std::to_string(limit) + " bytes");
  };
  // Refused on the reported size, before the buffer is allocated.
  if (static_cast<std::uintmax_t>(info.st_size) > limit) return tooLarge(std::to_string(info.st_size));

  // The size is checked again while reading, since the file may grow after fstat.
  std::string buffer(static_cast<std::size_t>(info.st_size), '\0');
  std::size_t filled = 0;
  for (;;) {
    // A full buffer does not prove the end, so room is added and read again. A 5000-byte file
    // fills its buffer, which grows to 9096; the next read returns 0 and the result is cut back to
    // 5000. Growth stops at limit + 1: with a limit of 100, a 101st byte fills the buffer and the
    // next round refuses the file.
    if (filled == buffer.size()) {
      if (buffer.size() > limit) return tooLarge("more than " + std::to_string(limit));
      buffer.resize(std::min(limit + 1, buffer.size() + 4096));
    }
    const ssize_t got = ::read(fd, buffer.data() + filled, buffer.size() - filled);
    if (got < 0) {
      if (errno == EINTR) continue;
      return FileStatus::failure(describeErrno("cannot read", path));
    }
    // The buffer has at least one free byte at this point, so 0 can mean just the end of the file.
    if (got == 0) break;
    filled += static_cast<std::size_t>(got);
  }
  buffer.resize(filled);
  // The caller's string is replaced here and nowhere earlier, so a failed read leaves it as it
  // was.
  contents = std::move(buffer);
  return FileStatus::success();
}

std::string followLinks(const std::string& path) {
  std::filesystem::path at = path;
  // A loop of links ends here, at a link: opening it then fails with its own reason.
  for (int hops = 0; hops < 40; ++hops) {
    std::error_code ec;
    // False for a missing path as well, which is how a link to a file not made yet yields that
    // file's path.
    if (!std::filesystem::is_symlink(at, ec)) break;
    const std::filesystem::path link = std::filesystem::read_symlink(at, ec);
    if (ec) break;
    // A relative link counts from the folder that holds it: "/a/save" linking to "b/save" leads to
    // "/a/b/save".
    at = link.is_absolute() ? link : at.parent_path() / link;
  }
  return at.string();
}

// Must build the same name as writeFileAtomically does, or leftovers would not be found.
std::string temporaryPathFor(const std::string& path) { return followLinks(path) + ".tmp"; }

bool removeLeftoverTemporary(const std::string& path) {
  const std::string temporary = temporaryPathFor(path);
  struct stat info {};
  // lstat does not follow a link at the temporary name, and anything but a regular file there is
  // left alone.
  return ::lstat(temporary.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::unlink(temporary.c_str()) == 0;
}

FileStatus writeFileAtomically(const std::string& path, std::string_view contents, const std::string& safetyCopy) {
  return writeFileAtomically(path, contents, activeFileLayer(), safetyCopy);
}

namespace {

// Overwrites the existing file `target` with `contents` where it lies, after the safety copy.
FileStatus writeInPlace(const std::string& path, const std::string& target, std::string_view contents,
                        FileLayer& layer, const std::string& safetyCopy, const FileStatus& noTemporary) {
  // This inner call passes no safety copy of its own, so the recursion ends after one level.
  if (!safetyCopy.empty()) writeFileAtomically(safetyCopy, contents, layer);
  FileLayer::Handle handle = -1;
  if (FileStatus opened = layer.openInPlace(target, handle); !opened) {
    return FileStatus::failure("cannot save " + path + ": " + noTemporary.message() + "; " + opened.message());
  }
  FileStatus written = layer.write(handle, contents);
  // The file was opened without being emptied: writing 60 bytes over an old 100 leaves 40 stale
  // ones at the end, which this cuts off. The sync comes after, to cover both changes.
  if (written) written = layer.truncate(handle, contents.size());
  if (written) written = layer.sync(handle);
  // Closed even after a failed step, so the handle does not leak; the earlier failure is reported
  // first.
  const FileStatus closed = layer.close(handle);
  if (!written) return FileStatus::failure("cannot save " + path + " in place: " + written.message());
  if (!closed) return FileStatus::failure("cannot save " + path + " in place: " + closed.message());
  return FileStatus::success();
}

}  // namespace

FileStatus writeFileAtomically(const std::string& path, std::string_view contents, FileLayer& layer,
                               const std::string& safetyCopy) {
  // Renaming over an unresolved link would replace the link itself instead of the file it leads
  // to.
  const std::string target = followLinks(path);
  struct stat info {};
  const bool exists = ::stat(target.c_str(), &info) == 0;
  if (exists && !S_ISREG(info.st_mode)) {
    return FileStatus::failure("cannot save " + path + ": it is not a regular file (a folder, a named pipe or a device)");
  }
  // Being in the target's own folder keeps the rename within one directory. The name is fixed, so
  // opening it also empties a leftover from an interrupted write.
  const std::string temporary = target + ".tmp";
  const auto giveUp = [&](const FileStatus& failure) {
    // The outcome is ignored so that the caller hears of the failure that stopped the save.
    layer.remove(temporary);
    return FileStatus::failure("cannot save " + path + ": " + failure.message());
  };

  FileLayer::Handle handle = -1;
  if (FileStatus opened = layer.open(temporary, handle); !opened) {
    // giveUp is not used when the open fails: this call has no temporary file to clean up, and
    // removing that name could delete something else.
    if (exists) return writeInPlace(path, target, contents, layer, safetyCopy, opened);
    return FileStatus::failure("cannot save " + path + ": " + opened.message());
  }
  // A save the player made read-only stays read-only; a failure here costs the permissions only.
  if (exists) layer.setMode(handle, info.st_mode & 07777);
  // POSIX checks permissions when a file is opened, so this handle can still write after a
  // read-only mode was set on it.
  FileStatus written = layer.write(handle, contents);
  // The data must reach the device before the rename, or a power cut could leave the target's name
  // on an incomplete file.
  if (written) written = layer.sync(handle);
  const FileStatus closed = layer.close(handle);
  if (!written) return giveUp(written);
  if (!closed) return giveUp(closed);
  // This is the step that replaces the old file. Once it succeeds the temporary name is gone, so
  // later failures no longer go through giveUp.
  if (FileStatus renamed = layer.rename(temporary, target); !renamed) return giveUp(renamed);
  if (FileStatus synced = layer.syncDirectory(directoryOf(target)); !synced) {
    return FileStatus::failure(path + " was written, but " + synced.message());
  }
  return FileStatus::success();
}

FileStatus copyFile(const std::string& from, const std::string& to) {
  std::string contents;
  // The source is read completely before the target is touched, and one above kMaxReadSize is
  // refused.
  if (FileStatus read = readWholeFile(from, contents); !read) return read;
  return writeFileAtomically(to, contents);
}

FileStatus checkWritableDirectory(const std::string& directory, const std::string& existingFile) {
  std::error_code ec;
  // The error is left unread because the stat below settles whether the folder is there, made now
  // or earlier.
  std::filesystem::create_directories(directory, ec);
  struct stat info {};
  if (::stat(directory.c_str(), &info) != 0) return FileStatus::failure(describeErrno("cannot make the folder", directory));
  if (!S_ISDIR(info.st_mode)) return FileStatus::failure(directory + " is not a folder");
  const FileStatus probed = probeNewFile(directory);
  // Mirrors the fallback in writeFileAtomically: a folder that takes no new files still passes if
  // the existing file can be overwritten.
  if (probed || (!existingFile.empty() && fileExists(existingFile) && probeInPlace(followLinks(existingFile)))) {
    return FileStatus::success();
  }
  return probed;
}

FileStatus checkWritableFile(const std::string& path) {
  const std::string target = followLinks(path);
  struct stat info {};
  if (::stat(target.c_str(), &info) == 0) {
    if (!S_ISREG(info.st_mode)) return FileStatus::failure(path + " is not a regular file");
    // An existing file is judged by itself, without probing its folder for new files.
    return probeInPlace(target);
  }
  // For a missing file its folder decides; unlike checkWritableDirectory, this does not create the
  // folder.
  const std::string directory = directoryOf(target);
  if (::stat(directory.c_str(), &info) != 0) return FileStatus::failure(describeErrno("cannot write to the folder", directory));
  if (!S_ISDIR(info.st_mode)) return FileStatus::failure(directory + " is not a folder");
  return probeNewFile(directory);
}

}  // namespace orv
