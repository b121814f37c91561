/*
 * Runs a permission probe without root's powers: directly when this process already lacks them,
 * else in a forked child whose exit status carries the verdict back to the parent's expectation.
 */
#include "ordinary_user.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace vardeno::testing {
namespace {

bool BecomeNobody() {
  // The user id goes last, since giving up root first would take away the right to change the
  // groups.
  return ::setgroups(0, nullptr) == 0 && ::setresgid(kNoGroup, kNoGroup, kNoGroup) == 0 &&
         ::setresuid(kNobody, kNobody, kNobody) == 0;
}

}  // namespace

void AsOrdinaryUser(const std::function<void()>& probe) {
  if (::geteuid() != 0) {
    probe();
    return;
  }
  // Output still buffered here would be copied by the fork and could be printed twice.
  std::fflush(nullptr);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0) << std::strerror(errno);
  if (child == 0) {
    if (!BecomeNobody()) {
      std::fprintf(stderr, "could not become user nobody: %s\n", std::strerror(errno));
      std::_Exit(2);
    }
    probe();
    std::fflush(nullptr);
    std::_Exit(::testing::Test::HasFailure() ? 1 : 0);
  }
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
      << "the probe failed as user nobody, as told above";
}

void GiveToOrdinaryUser(const std::filesystem::path& path) {
  if (::geteuid() == 0) {
    EXPECT_EQ(::chown(path.c_str(), kNobody, kNoGroup), 0) << path << ": " << std::strerror(errno);
  }
}

}  // namespace vardeno::testing
