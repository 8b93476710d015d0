// The file facility: whole-file reads with a size limit, atomic writes that never lose the previous
// file, and the data directory.

#include "platform/support/Files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "support/AsOrdinaryUser.h"
#include "support/FaultyFileLayer.h"
#include "support/TempDirectory.h"

namespace orv {
namespace {

using test::FaultyFileLayer;
using test::FileStep;
using test::readFile;
using test::TempDirectory;
using test::writeFile;

// Exercises whole-file writes and reads against real temporary directories, with a recording,
// fault-injecting layer standing in for the system calls where a step must fail. A write normally
// goes to a temporary file beside the target, which is synced and renamed over it; where no
// temporary file can be made, an existing file is written in place after a safety copy. Most
// failure tests check both the returned status and what is left on disk, since the two can differ.
// The last tests change process-wide state, the data directory and an environment variable, and
// put it back.
TEST(AtomicWrite, CreatesTheFileWithExactlyTheBytes) {
  const TempDirectory dir;
  const std::string path = dir.file("save.xml");
  const std::string bytes("a\r\nb\0c\xff", 7);

  ASSERT_TRUE(writeFileAtomically(path, bytes));

  EXPECT_EQ(readFile(path), bytes);
  EXPECT_FALSE(fileExists(temporaryPathFor(path)));
}

TEST(AtomicWrite, ReplacesAnExistingFileAsAWhole) {
  const TempDirectory dir;
  const std::string path = dir.file("save.xml");
  // The old contents are far longer than the new, so bytes left over from them would show in the
  // comparison.
  writeFile(path, std::string(10000, 'o'));

  ASSERT_TRUE(writeFileAtomically(path, "new"));

  EXPECT_EQ(readFile(path), "new");
}

TEST(AtomicWrite, OverwritesATemporaryFileLeftBehindByACrash) {
  const TempDirectory dir;
  const std::string path = dir.file("save.xml");
  // The temporary name is derived from the path alone, so a leftover sits exactly where the next
  // write needs its own file. It must be replaced, not appended to or refused.
  writeFile(temporaryPathFor(path), "stale half-written bytes from an earlier crash");

  ASSERT_TRUE(writeFileAtomically(path, "fresh"));

  EXPECT_EQ(readFile(path), "fresh");
  EXPECT_FALSE(fileExists(temporaryPathFor(path)));
}

// The order is what makes the write safe: the bytes are on the device before the name points at them.
TEST(AtomicWrite, SyncsTheTemporaryFileBeforeRenamingItAndThenSyncsTheDirectory) {
  const TempDirectory dir;
  const std::string path = dir.file("save.xml");
  const std::string temporary = temporaryPathFor(path);
  FaultyFileLayer layer;

  ASSERT_TRUE(writeFileAtomically(path, "bytes", layer));

  // The comparison covers order and count, so an extra call fails too. The directory sync comes
  // last because the rename is a change to the directory and has to reach the device as well.
  const std::vector<std::string> expected = {
      "open " + temporary,
      "write " + temporary,
      "sync " + temporary,
      "close " + temporary,
      "rename " + temporary + " " + path,
      "syncDirectory " + dir.path(),
  };
  EXPECT_EQ(layer.calls(), expected);
}

TEST(AtomicWrite, GoesThroughTheActiveLayerWhileAScopedLayerLives) {
  const TempDirectory dir;
  FaultyFileLayer layer;
  layer.failAt(FileStep::Open);
  {
    // Installs the layer for calls that name none, until the end of this block.
    const ScopedFileLayer scoped(layer);
    EXPECT_FALSE(writeFileAtomically(dir.file("a"), "x"));
  }
  EXPECT_TRUE(writeFileAtomically(dir.file("a"), "x"));
  // The one recorded call is the failed open. The second write added nothing, so the layer was out
  // of use once the scope ended.
  EXPECT_EQ(layer.calls().size(), 1u);
}

struct FailureCase {
  FileStep step;
  const char* messagePart;  // what the failure's message must say
};

// Found by GoogleTest through the namespace of FailureCase, so it must stay in that namespace;
// without it, a failing case would be printed as raw bytes.
void PrintTo(const FailureCase& c, std::ostream* os) { *os << test::stepName(c.step); }

class AtomicWriteFailure : public ::testing::TestWithParam<FailureCase> {};

TEST_P(AtomicWriteFailure, LeavesThePreviousFileUntouchedAndCleansUp) {
  const TempDirectory dir;
  const std::string path = dir.file("save.xml");
  writeFile(path, "the last good save");
  FaultyFileLayer layer;
  layer.failAt(GetParam().step);
  // Without a temporary file the write would go in place; here that fails too.
  if (GetParam().step == FileStep::Open) layer.failAt(FileStep::OpenInPlace);

  const FileStatus status = writeFileAtomically(path, "a new save that fails", layer);

  ASSERT_FALSE(status);
  // The message has to name the save the caller asked for; naming just the temporary file's step
  // would not tell the player which file is meant.
  EXPECT_NE(status.message().find(path), std::string::npos) << status.message();
  EXPECT_NE(status.message().find(GetParam().messagePart), std::string::npos) << status.message();
  EXPECT_EQ(readFile(path), "the last good save");
  // Holds for the later steps too: after a failed write, sync, close or rename the temporary file
  // already exists and has to be removed.
  EXPECT_FALSE(fileExists(temporaryPathFor(path)));
}

// SyncDirectory is left out because it fails after the rename, when the previous file is already
// gone. The generator names each case after its step, so the step names must be unique and valid
// in a test name.
INSTANTIATE_TEST_SUITE_P(EachStep, AtomicWriteFailure,
                         ::testing::Values(FailureCase{FileStep::Open, "cannot create"},
                                           FailureCase{FileStep::Write, "No space left"},
                                           FailureCase{FileStep::Sync, "cannot sync"},
                                           FailureCase{FileStep::Close, "cannot close"},
                                           FailureCase{FileStep::Rename, "cannot rename"}),
                         [](const auto& info) { return std::string(test::stepName(info.param.step)); });

TEST(AtomicWrite, ReportsAFailedDirectorySyncAlthoughTheNewFileIsInPlace) {
  const TempDirectory dir;
  const std::string path = dir.file("save.xml");
  writeFile(path, "old");
  FaultyFileLayer layer;
  layer.failAt(FileStep::SyncDirectory);

  const FileStatus status = writeFileAtomically(path, "new", layer);

  // A false status therefore does not mean that the old file is still there: here the new contents
  // are in place and just their durability is in doubt. The message says so with "was written".
  EXPECT_FALSE(status);
  EXPECT_NE(status.message().find("was written"), std::string::npos) << status.message();
  EXPECT_EQ(readFile(path), "new");
}

TEST(AtomicWrite, FailsWithTheReasonInAMissingDirectory) {
  const TempDirectory dir;
  const std::string path = dir.file("no/such/dir/save.xml");

  // Missing parent folders are not created by the write, and the system's own reason is passed on.
  const FileStatus status = writeFileAtomically(path, "x");

  ASSERT_FALSE(status);
  EXPECT_NE(status.message().find("No such file or directory"), std::string::npos) << status.message();
}

// A folder that takes no new files: the file itself is written where it is, with a safety copy
// first; a file that cannot be written either keeps its contents.
TEST(AtomicWrite, InAReadOnlyFolderWritesAWritableFileInPlace) {
  const TempDirectory dir;
  const std::string path = dir.file("save.xml");
  const std::string copy = dir.file("copy.xml");
  // Permission bits do not hold back root, so the body runs through asOrdinaryUser. It reports by
  // its returned string, where empty means that all checks passed.
  const std::string failed = test::asOrdinaryUser(dir.path(), [&]() -> std::string {
    writeFile(path, "an old save that is longer than the new one");
    // The copy has to exist beforehand: it lies in the same folder, which is about to refuse new
    // files.
    writeFile(copy, "old copy");
    // Read and execute let existing files be opened but none be created, renamed or removed, which
    // rules out the temporary file.
    std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    const FileStatus status = writeFileAtomically(path, "new", copy);
    // Restored before the checks, so that no early return leaves behind a folder whose contents
    // cannot be removed.
    std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_all);
    if (!status) return "the write failed: " + status.message();
    if (readFile(path) != "new") return "the file holds: " + readFile(path);
    if (readFile(copy) != "new") return "the safety copy holds: " + readFile(copy);
    return {};
  });
  EXPECT_EQ(failed, "");
}

TEST(AtomicWrite, InAReadOnlyFolderKeepsAReadOnlyFile) {
  const TempDirectory dir;
  const std::string path = dir.file("save.xml");
  const std::string failed = test::asOrdinaryUser(dir.path(), [&]() -> std::string {
    writeFile(path, "old");
    // With the file read-only as well, both routes are closed: no temporary file can be made and
    // the file cannot be opened for writing.
    std::filesystem::permissions(path, std::filesystem::perms::owner_read);
    std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    const FileStatus status = writeFileAtomically(path, "new");
    std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_all);
    if (status) return "the write was reported as done";
    if (status.message().find("Permission denied") == std::string::npos) return "the message says: " + status.message();
    if (readFile(path) != "old") return "the previous file was changed";
    return {};
  });
  EXPECT_EQ(failed, "");
}

// The in-place write cut short (a full disk): the safety copy already holds the whole new file.
TEST(AtomicWrite, AnInPlaceWriteThatFailsLeavesTheSafetyCopy) {
  const TempDirectory dir;
  const std::string path = dir.file("save.xml");
  const std::string copy = dir.file("copy.xml");
  writeFile(path, "old");
  writeFile(copy, "old copy");
  FaultyFileLayer layer;
  // Failing Open forces the in-place route. The Write fault is limited to save.xml, so writing
  // copy.xml still succeeds; nothing is asserted about save.xml itself, which may be cut short.
  layer.failAt(FileStep::Open);
  layer.failAt(FileStep::Write, "save.xml");

  EXPECT_FALSE(writeFileAtomically(path, "the new save", layer, copy));
  EXPECT_EQ(readFile(copy), "the new save");
}

// A link to the save is followed: the file it leads to is replaced, the link stays a link.
TEST(AtomicWrite, WritesThroughASymbolicLink) {
  const TempDirectory dir;
  std::filesystem::create_directory(dir.file("real"));
  const std::string target = dir.file("real/save.xml");
  const std::string link = dir.file("save.xml");
  writeFile(target, "old");
  // The link's target is relative, so it has to be resolved from the folder of the link, not from
  // the working directory.
  std::filesystem::create_symlink("real/save.xml", link);

  ASSERT_TRUE(writeFileAtomically(link, "new"));

  // Renaming onto the link's own name would have replaced the link with a regular file and left
  // the old contents in real/save.xml.
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(readFile(target), "new");
  // The temporary file belongs beside the real target, so that is where a leftover would be.
  EXPECT_FALSE(fileExists(target + ".tmp"));
}

// A save the player made read-only stays read-only (and one shared with the group stays so).
TEST(AtomicWrite, KeepsTheFilesPermissions) {
  const TempDirectory dir;
  for (const auto mode : {std::filesystem::perms::owner_read | std::filesystem::perms::group_read,
                          std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                              std::filesystem::perms::group_read | std::filesystem::perms::group_write}) {
    const std::string path = dir.file("save.xml");
    writeFile(path, "old");
    std::filesystem::permissions(path, mode);

    // Replacing a read-only file works because a rename needs write permission on the folder, not
    // on the file. The replacement is a new file, so the old mode must be carried over to it.
    ASSERT_TRUE(writeFileAtomically(path, "new"));

    EXPECT_EQ(readFile(path), "new");
    EXPECT_EQ(std::filesystem::status(path).permissions(), mode);
    // Cleared for the next round, where writeFile could not open a file that is still read-only.
    std::filesystem::remove(path);
  }
}

// A named pipe (or a device) where the save belongs is refused at once, reading and writing: the
// game never waits on it.
TEST(AtomicWrite, RefusesANamedPipeWithoutWaiting) {
  const TempDirectory dir;
  const std::string pipe = dir.file("save.xml");
  ASSERT_EQ(mkfifo(pipe.c_str(), 0644), 0);

  // Opening a pipe can block until the other end is opened, and here nobody opens it. The file
  // type has to be found out without such a wait, or the test would hang.
  const FileStatus written = writeFileAtomically(pipe, "new");
  std::string contents;
  const FileStatus read = readWholeFile(pipe, contents);

  EXPECT_FALSE(written);
  EXPECT_NE(written.message().find("not a regular file"), std::string::npos) << written.message();
  EXPECT_FALSE(read);
  EXPECT_NE(read.message().find("not a regular file"), std::string::npos) << read.message();
  // A rename would have succeeded and put a regular file in the pipe's place; the refusal must
  // come before that.
  EXPECT_FALSE(std::filesystem::is_regular_file(pipe));
}

TEST(AtomicWrite, ALeftoverTemporaryFileIsRemoved) {
  const TempDirectory dir;
  const std::string path = dir.file("save.xml");
  writeFile(path, "the save");
  writeFile(temporaryPathFor(path), "half a save from a crash");

  EXPECT_TRUE(removeLeftoverTemporary(path));

  EXPECT_FALSE(fileExists(temporaryPathFor(path)));
  EXPECT_EQ(readFile(path), "the save");
  // The result tells whether something was removed, so a second call with nothing left returns
  // false.
  EXPECT_FALSE(removeLeftoverTemporary(path));
}

// What the game says at start when saves cannot be written, and what it does not warn about.
TEST(CheckWritable, SaysPlainlyWhatStandsInTheWay) {
  const TempDirectory dir;
  writeFile(dir.file("a-file"), "x");
  // The directory check creates missing folders, parents included, whereas the file check below
  // fails when the folder is missing.
  EXPECT_TRUE(checkWritableDirectory(dir.file("new/folder")));
  EXPECT_TRUE(std::filesystem::is_directory(dir.file("new/folder")));
  const FileStatus notAFolder = checkWritableDirectory(dir.file("a-file"));
  EXPECT_FALSE(notAFolder);
  EXPECT_NE(notAFolder.message().find("is not a folder"), std::string::npos) << notAFolder.message();
  EXPECT_TRUE(checkWritableFile(dir.file("record.txt")));
  EXPECT_FALSE(checkWritableFile(dir.file("no/such/folder/record.txt")));
  EXPECT_FALSE(checkWritableFile(dir.path()));
  EXPECT_FALSE(fileExists(dir.file("record.txt")));  // a check changes nothing

  const std::string failed = test::asOrdinaryUser(dir.path(), [&]() -> std::string {
    writeFile(dir.file("save.xml"), "x");
    std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    const FileStatus noNewFiles = checkWritableDirectory(dir.path());
    // Naming the save changes the answer: the folder still takes no new files, but a writable
    // existing file can be written in place, and that is enough.
    const FileStatus inPlace = checkWritableDirectory(dir.path(), dir.file("save.xml"));
    std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_all);
    if (noNewFiles) return "a read-only folder passed";
    if (noNewFiles.message().find("new files cannot be made") == std::string::npos) return noNewFiles.message();
    if (!inPlace) return "a writable save in a read-only folder was refused: " + inPlace.message();
    return {};
  });
  EXPECT_EQ(failed, "");
}

TEST(ReadWholeFile, ReadsEveryByte) {
  const TempDirectory dir;
  // The explicit length carries the string past its NUL byte. The byte order mark and the CR LF
  // must come back unchanged, so no text conversion may take place.
  const std::string bytes("\xEF\xBB\xBF<a>\r\n\0</a>", 12);
  writeFile(dir.file("f"), bytes);

  std::string contents;
  ASSERT_TRUE(readWholeFile(dir.file("f"), contents));

  EXPECT_EQ(contents, bytes);
}

TEST(ReadWholeFile, ReadsAnEmptyFile) {
  const TempDirectory dir;
  writeFile(dir.file("f"), "");
  // Starts out filled to show that an empty file replaces the earlier contents instead of leaving
  // them.
  std::string contents = "left over";

  ASSERT_TRUE(readWholeFile(dir.file("f"), contents));

  EXPECT_EQ(contents, "");
}

TEST(ReadWholeFile, TakesAFileOfExactlyTheLimit) {
  const TempDirectory dir;
  writeFile(dir.file("f"), "0123456789");
  std::string contents;

  // The limit is inclusive: ten bytes pass with a limit of 10, while the next test has eleven
  // refused.
  EXPECT_TRUE(readWholeFile(dir.file("f"), contents, 10));
  EXPECT_EQ(contents, "0123456789");
}

TEST(ReadWholeFile, RefusesAFileOverTheLimitAndSaysHowLargeItIs) {
  const TempDirectory dir;
  writeFile(dir.file("f"), "0123456789!");
  std::string contents = "untouched";

  const FileStatus status = readWholeFile(dir.file("f"), contents, 10);

  ASSERT_FALSE(status);
  EXPECT_NE(status.message().find("11 bytes"), std::string::npos) << status.message();
  // On this refusal the caller's string is left as it was, so it must not be read as the file's
  // contents.
  EXPECT_EQ(contents, "untouched");
}

// A sparse file takes no disk space; reading it into memory would take 4 GiB.
TEST(ReadWholeFile, RefusesAHugeFileWithoutReadingIt) {
  const TempDirectory dir;
  const std::string path = dir.file("huge");
  writeFile(path, "");
  // The type matters: 4 << 30 does not fit a 32-bit int. The size is 2^32, which would come out as
  // 0 if it were cut to 32 bits and then slip under the limit.
  std::filesystem::resize_file(path, std::uintmax_t{4} << 30);
  std::string contents;

  const FileStatus status = readWholeFile(path, contents);

  ASSERT_FALSE(status);
  EXPECT_NE(status.message().find("larger than the limit of 16777216 bytes"), std::string::npos)
      << status.message();
  EXPECT_TRUE(contents.empty());
}

TEST(ReadWholeFile, SaysWhichFileIsMissing) {
  const TempDirectory dir;
  std::string contents;

  const FileStatus status = readWholeFile(dir.file("missing"), contents);

  ASSERT_FALSE(status);
  EXPECT_NE(status.message().find(dir.file("missing")), std::string::npos) << status.message();
  EXPECT_NE(status.message().find("No such file"), std::string::npos) << status.message();
}

TEST(ReadWholeFile, RefusesADirectory) {
  const TempDirectory dir;
  std::string contents;

  // On POSIX systems a directory can be opened for reading, so a successful open does not yet mean
  // there is a file to read.
  const FileStatus status = readWholeFile(dir.path(), contents);

  ASSERT_FALSE(status);
  EXPECT_NE(status.message().find("directory"), std::string::npos) << status.message();
}

TEST(FileExists, SeesFilesAndDirectoriesButNotMissingPaths) {
  const TempDirectory dir;
  writeFile(dir.file("f"), "");

  EXPECT_TRUE(fileExists(dir.file("f")));
  EXPECT_TRUE(fileExists(dir.path()));
  EXPECT_FALSE(fileExists(dir.file("g")));
  EXPECT_FALSE(fileExists(""));
}

class DataDirectory : public ::testing::Test {
 protected:
  // The chosen directory outlasts a test. Left in place, it would point later tests at a folder
  // inside a TempDirectory that has been removed.
  void TearDown() override { setDataDirectory(""); }
};

TEST_F(DataDirectory, IsTheChosenOneWithoutTrailingSlashAndIsCreated) {
  const TempDirectory dir;
  setDataDirectory(dir.path() + "/a/b/");

  EXPECT_EQ(dataDirectory(), dir.path() + "/a/b");
  EXPECT_TRUE(std::filesystem::is_directory(dir.path() + "/a/b"));
}

TEST_F(DataDirectory, IsSdlsPerUserPathWhenNoneIsChosen) {
  const TempDirectory dir;
  const char* previous = std::getenv("XDG_DATA_HOME");
  // Copied before setenv, which may invalidate the pointer that getenv returned.
  const std::string saved = previous ? previous : "";
  setenv("XDG_DATA_HOME", dir.path().c_str(), 1);

  const std::string directory = dataDirectory();

  // Put back before the checks. A variable that was not set is removed again, since an empty value
  // is not the same as none.
  if (previous) {
    setenv("XDG_DATA_HOME", saved.c_str(), 1);
  } else {
    unsetenv("XDG_DATA_HOME");
  }
  EXPECT_EQ(directory, dir.path() + "/Orvane/Orvane");  // SDL: <data home>/<organisation>/<application>
  EXPECT_TRUE(std::filesystem::is_directory(directory));
}

}  // namespace
}  // namespace orv
