#pragma once
// Runs a check as an ordinary user, for whom file permissions hold: as the test itself when it is
// one; when the test runs as root (CI does), in a child process that becomes "nobody" and is given
// the directory the check works in.

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

namespace orv::test {

/// Runs `check`, which returns "" when it passed and else what failed; gives that back.
inline std::string asOrdinaryUser(const std::string& directory, const std::function<std::string()>& check) {
  if (geteuid() != 0) return check();
  constexpr uid_t kNobody = 65534;
  if (chown(directory.c_str(), kNobody, kNobody) != 0) return "cannot give " + directory + " to nobody";
  int channel[2];
  if (pipe(channel) != 0) return "cannot make a pipe";
  const pid_t child = fork();
  if (child < 0) return "cannot fork";
  if (child == 0) {
    close(channel[0]);
    const std::string result = setgid(kNobody) == 0 && setuid(kNobody) == 0 ? check() : "cannot become nobody";
    const ssize_t written = write(channel[1], result.data(), result.size());
    _exit(written == static_cast<ssize_t>(result.size()) ? 0 : 1);
  }
  close(channel[1]);
  std::string result;
  char buffer[256];
  for (ssize_t n; (n = read(channel[0], buffer, sizeof buffer)) > 0;) result.append(buffer, static_cast<std::size_t>(n));
  close(channel[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "the check's process failed: " + result;
  return result;
}

}  // namespace orv::test
