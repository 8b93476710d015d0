#pragma once
// Runs a program as a shell command and collects what it says and its exit status.

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <memory>
#include <string>

#include "support/TempDirectory.h"

namespace orv::test {

struct ProgramRun {
  int status = -1;  ///< the exit status; -1 when the program did not exit by itself
  std::string out;  ///< standard output
  std::string err;  ///< standard error
};

/// Runs `command` through the shell (words separated by spaces; quote what holds one).
inline ProgramRun runProgram(const std::string& command) {
  const TempDirectory dir;
  const std::string errFile = dir.file("stderr.txt");
  ProgramRun run;
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen((command + " 2>" + errFile).c_str(), "r"), pclose);
  if (!pipe) return run;
  std::array<char, 4096> buffer{};
  std::size_t n;
  while ((n = fread(buffer.data(), 1, buffer.size(), pipe.get())) > 0) run.out.append(buffer.data(), n);
  const int raw = pclose(pipe.release());
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  run.err = readFile(errFile);
  return run;
}

}  // namespace orv::test
