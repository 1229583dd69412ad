// The platform pieces the helper restarts the application with when pkexec elevated it: the
// user's account and a program started as that user.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "process/ProcessSpawner.h"
#include "users/UserAccounts.h"

namespace tindrel {
namespace {

constexpr uid_t kNoSuchUser = 3999999999u;
constexpr uid_t kNobody = 65534;

TEST(UserAccounts, TheRunningUserHasANameAHomeAndAGroup) {
  EXPECT_EQ(platform::users::effectiveUserId(), ::geteuid());
  EXPECT_EQ(platform::users::realUserId(), ::getuid());
  const auto account = platform::users::userAccount(::geteuid());
  ASSERT_TRUE(account);
  EXPECT_FALSE(account->name.empty());
  EXPECT_EQ(account->group, ::getegid());
  EXPECT_EQ(account->home.rfind('/', 0), 0u) << account->home;
  EXPECT_FALSE(platform::users::userAccount(kNoSuchUser));
}

TEST(SpawnProgramAsUser, RefusesAnUnknownAccountAndAnEmptyArgumentVector) {
  std::string error;
  EXPECT_EQ(platform::process::spawnProgramAsUser(kNoSuchUser, {"/bin/true"}, &error), -1);
  EXPECT_EQ(error, "no account for user " + std::to_string(kNoSuchUser));
  EXPECT_EQ(platform::process::spawnProgramAsUser(::geteuid(), {}, &error), -1);
  EXPECT_EQ(error, "empty argument vector");
}

// As the administrator the program runs as the account, its rights dropped; without those rights
// the account's groups cannot be taken, and the child ends with 127 and never runs the program.
TEST(SpawnProgramAsUser, TheProgramRunsAsTheAccountOrNotAtAll) {
  const std::filesystem::path folder =
      std::filesystem::path(::testing::TempDir()) / ("user-launch-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  std::filesystem::permissions(folder, std::filesystem::perms::all);
  const std::string written = (folder / "uid").string();
  const uid_t user = ::geteuid() == 0 ? kNobody : ::geteuid();
  ASSERT_TRUE(platform::users::userAccount(user));
  const pid_t child =
      platform::process::spawnProgramAsUser(user, {"/bin/sh", "-c", "id -u > " + written});
  ASSERT_GT(child, 0);
  if (::geteuid() == 0) {
    EXPECT_EQ(platform::process::waitForChild(child), 0);
    std::ifstream in(written);
    std::string uid;
    in >> uid;
    EXPECT_EQ(uid, std::to_string(kNobody));
  } else {
    EXPECT_EQ(platform::process::waitForChild(child), 127);
    EXPECT_FALSE(std::filesystem::exists(written));
  }
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace tindrel
