#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>

#include "log/WiaLog.h"

namespace {

namespace fs = std::filesystem;

std::string contents(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

unsigned mode(const fs::path& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

// A state folder of the test's own.
class WiaLogTest : public testing::Test {
 protected:
  void SetUp() override {
    state_ = fs::path(testing::TempDir()) /
             ("wia-log-" + std::to_string(::getpid()) + "-" +
              testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(state_);
    fs::create_directories(state_);
    setenv("XDG_STATE_HOME", state_.c_str(), 1);
    log_ = state_ / "Quendal" / "Wia" / "wia.log";
  }
  void TearDown() override {
    unsetenv("XDG_STATE_HOME");
    fs::remove_all(state_);
  }

  fs::path state_;
  fs::path log_;
};

TEST_F(WiaLogTest, LinesGoToTheUsersOwnPrivateLog) {
  EXPECT_EQ(WiaLog::logFilePath(), log_.string());
  WiaLog::write("broker", "Listening on /run/user/1000/Folivox.Wia.v1");
  WiaLog::write(nullptr, "second");
  const std::regex lines(
      "\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d \\[broker\\] Listening on "
      "/run/user/1000/Folivox.Wia.v1\r\n"
      "\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d \\[unknown\\] second\r\n");
  EXPECT_TRUE(std::regex_match(contents(log_), lines)) << contents(log_);
  EXPECT_EQ(mode(state_ / "Quendal"), 0700u);
  EXPECT_EQ(mode(state_ / "Quendal" / "Wia"), 0700u);
  EXPECT_EQ(mode(log_), 0600u);
}

TEST_F(WiaLogTest, NeverWritesThroughALinkOrIntoAnotherUsersFolder) {
  const fs::path victim = state_ / "victim.txt";
  const fs::path elsewhere = state_ / "elsewhere";
  struct Case {
    const char* what;
    bool needsRoot;
    std::function<void()> plant;
  } cases[] = {
      {"the log file is a symbolic link", false,
       [&] { fs::create_symlink(victim, WiaLog::logFilePath()); }},
      {"the log file is a second name of another file", false,
       [&] { fs::create_hard_link(victim, WiaLog::logFilePath()); }},
      {"the log's folder is a symbolic link", false,
       [&] {
         fs::create_directories(state_ / "Quendal");
         fs::create_symlink(elsewhere, state_ / "Quendal" / "Wia");
       }},
      {"the log's folder belongs to another user", true,
       [&] {
         fs::create_directories(log_.parent_path());
         ASSERT_EQ(::chown(log_.parent_path().c_str(), 65534, 65534), 0);
       }},
  };
  for (const Case& c : cases) {
    if (c.needsRoot && ::geteuid() != 0) continue;
    fs::remove_all(state_ / "Quendal");
    fs::remove_all(elsewhere);
    fs::create_directories(elsewhere);
    std::ofstream(victim, std::ios::trunc) << "precious\n";
    c.plant();
    WiaLog::write("microdriver", "planted");
    EXPECT_EQ(contents(victim), "precious\n") << c.what;
    EXPECT_FALSE(fs::exists(elsewhere / "wia.log")) << c.what;
    if (!fs::is_symlink(log_) && fs::exists(log_)) {
      EXPECT_EQ(contents(log_).find("planted"), std::string::npos) << c.what;
    }
  }
}

}  // namespace
