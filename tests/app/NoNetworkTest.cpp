// The game opens no network connection of its own: the real program plays through two rooms,
// saving, under a filter that ends it the moment it asks for an internet socket (IPv4 or IPv6).

#include <gtest/gtest.h>

#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstddef>
#include <string>
#include <vector>

#include "support/TempDirectory.h"

namespace orv {
namespace {

#if defined(__x86_64__)

// Runs the program with its arguments under the filter; its exit status, or -SIGNAL when a signal
// (SIGSYS: it asked for a socket) ended it.
int runWithoutNetwork(const std::vector<std::string>& command) {
  const pid_t child = fork();
  if (child == 0) {
    sock_filter rules[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, AUDIT_ARCH_X86_64, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_KILL_PROCESS),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_socket, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args[0])),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, AF_INET, 2, 0),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, AF_INET6, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_KILL_PROCESS),
    };
    const sock_fprog program{static_cast<unsigned short>(sizeof rules / sizeof rules[0]), rules};
    if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 || prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) != 0)
      _exit(120);
    std::vector<char*> argv;
    for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(121);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

TEST(NoNetwork, TheFilterEndsAProgramThatAsksForAnInternetSocket) {
  if (access("/bin/bash", X_OK) != 0) GTEST_SKIP() << "no bash to try the filter with";
  EXPECT_EQ(runWithoutNetwork({"/bin/bash", "-c", "exec 3<>/dev/tcp/127.0.0.1/9; true"}), -SIGSYS);
  EXPECT_EQ(runWithoutNetwork({"/bin/bash", "-c", "true"}), 0);
}

TEST(NoNetwork, APlayThroughTwoRoomsOpensNoNetworkConnection) {
  const test::TempDirectory saves;
  const int status = runWithoutNetwork({ORVANE_BINARY, "--headless", "--data-dir", saves.path(), "--scene", "001",
                                        "--input", ORVANE_FIXTURES "/replays/there_and_back.txt", "--dump-state",
                                        saves.file("state.json")});
  EXPECT_EQ(status, 0) << (status == -SIGSYS ? "the game asked for a network socket" : "the run failed");
}

#endif

}  // namespace
}  // namespace orv
