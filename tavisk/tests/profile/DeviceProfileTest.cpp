#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "ProfileFileWriter.h"
#include "core/DataDirectory.h"
#include "core/DeviceProfile.h"
#include "core/ProgramFolders.h"
#include "tavisk/tavisk.h"

namespace {

namespace fs = std::filesystem;
using tavisk::DeviceProfile;
using tavisk::ResolutionPair;
using Resolutions = std::vector<ResolutionPair>;
using tavisk::testing::LogCapture;
using tavisk::testing::LogLine;

// A folder of its own per test, removed afterwards.
class ProfileFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    folder = fs::temp_directory_path() /
             ("tavisk_profile_" + std::string(info->name()) + "_" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
  }
  void TearDown() override {
    tavisk::setDataDirectory("");
    unsetenv("TAVISK_PROFILE_KEY");
    fs::remove_all(folder);
  }
  std::string write(const std::vector<uint8_t>& bytes, const std::string& name = "profile") {
    const fs::path path = folder / name;
    profiletest::writeFile(path, bytes);
    return path.string();
  }

  fs::path folder;
};

const char kOneRule[] =
    R"({"virtual_resolution_enabled": true, "rules": [{"resolutions": [[3840, 2160]]}]})";

std::vector<uint8_t> withPlainLength(std::vector<uint8_t> bytes, uint32_t plainLength) {
  for (int i = 0; i < 4; ++i) bytes[8 + i] = static_cast<uint8_t>(plainLength >> (8 * i));
  return bytes;
}

TEST_F(ProfileFolder, LoadsAWellFormedFileAndLogsItsPath) {
  LogCapture capture;
  DeviceProfile profile;
  const std::string path = write(profiletest::profileBytes(kOneRule));
  ASSERT_TRUE(profile.load(path));
  EXPECT_TRUE(profile.virtualResolutionEnabled());
  EXPECT_EQ(profile.allowedResolutions("0001", "0C45", 1920, 1080), (Resolutions{{3840, 2160}}));
  ASSERT_EQ(capture.lines().size(), 1u);
  EXPECT_EQ(capture.lines()[0].message, "[load] " + path);
  EXPECT_EQ(capture.lines()[0].module, "profile");
  EXPECT_EQ(capture.lines()[0].level, TAVISK_LOG_INFO);
}

TEST_F(ProfileFolder, DamagedFilesFailWithTheirWarnings) {
  const std::vector<uint8_t> good = profiletest::profileBytes(kOneRule);
  std::vector<uint8_t> badMagic = good;
  badMagic[0] = 'T';  // the letters in reading order are not the stored order
  badMagic[1] = 'V';
  badMagic[2] = 'D';
  badMagic[3] = 'F';
  std::vector<uint8_t> ragged = good;
  ragged.push_back(0);
  std::vector<uint8_t> flipped = good;
  flipped.back() ^= 0x5a;  // spoils the padding of the last block

  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    std::vector<std::string> warnings;  // what the load itself logs
  } cases[] = {
      {"27 bytes",
       std::vector<uint8_t>(good.begin(), good.begin() + 27),
       {"[load] file too small: 27 bytes"}},
      {"empty file", {}, {"[load] file too small: 0 bytes"}},
      {"header only", std::vector<uint8_t>(good.begin(), good.begin() + 28), {}},
      {"bad magic", badMagic, {"[load] bad magic: 0x46445654"}},
      {"version 2", profiletest::headerBytes({.version = 2}), {"[load] unsupported version: 2"}},
      {"cipher text not whole blocks", ragged, {}},
      {"bad padding", flipped, {}},
      {"plain length beyond the text", withPlainLength(good, sizeof kOneRule), {}},
      {"plain length cuts the JSON", withPlainLength(good, 20), {}},
      {"wrong key", profiletest::profileBytes(kOneRule, "abcdefghijklmnopqrstuvwxyz012345"), {}},
  };
  for (const Case& c : cases) {
    DeviceProfile profile;
    ASSERT_TRUE(profile.load(write(good, "good")));
    LogCapture capture;
    EXPECT_FALSE(profile.load(write(c.bytes))) << c.name;
    EXPECT_FALSE(profile.virtualResolutionEnabled()) << c.name;
    EXPECT_TRUE(profile.allowedResolutions("0001", "0C45", 1920, 1080).empty()) << c.name;
    std::vector<std::string> warnings;
    for (const LogLine& line : capture.lines()) {
      if (line.level == TAVISK_LOG_WARN) warnings.push_back(line.message);
    }
    EXPECT_EQ(warnings, c.warnings) << c.name;
  }
}

TEST_F(ProfileFolder, MissingFileIsNamedInTheWarning) {
  LogCapture capture;
  DeviceProfile profile;
  const std::string path = (folder / "absent").string();
  EXPECT_FALSE(profile.load(path));
  EXPECT_EQ(capture.messages("profile"),
            (std::vector<std::string>{"[load] file not found: " + path}));
}

TEST_F(ProfileFolder, KeyTextComesFromTheSettingWhenWellFormed) {
  const char otherKey[] = "0123456789-abcdefghijklmnopqrstu";
  const std::string path = write(profiletest::profileBytes(kOneRule, otherKey));
  DeviceProfile profile;
  EXPECT_FALSE(profile.load(path)) << "the built-in key cannot read it";
  setenv("TAVISK_PROFILE_KEY", otherKey, 1);
  EXPECT_TRUE(profile.load(path));

  // Only the first 16 characters decrypt.
  std::string sameStart = otherKey;
  sameStart.replace(16, 16, "zzzzzzzzzzzzzzzz");
  setenv("TAVISK_PROFILE_KEY", sameStart.c_str(), 1);
  EXPECT_TRUE(profile.load(path));

  LogCapture capture;
  setenv("TAVISK_PROFILE_KEY", "Not-A-Key", 1);
  EXPECT_TRUE(profile.load(write(profiletest::profileBytes(kOneRule), "default")))
      << "a malformed setting falls back to the built-in key";
  ASSERT_FALSE(capture.lines().empty());
  EXPECT_EQ(capture.lines()[0].level, TAVISK_LOG_WARN);
  EXPECT_EQ(capture.lines()[0].message,
            "[profileKey] TAVISK_PROFILE_KEY ignored: it must be 32 characters of a-z, 0-9 and "
            "'-'");
}

TEST(DeviceProfileParse, RejectsValuesOfTheWrongKind) {
  const char* texts[] = {
      "",
      "not json",
      "[]",
      R"({"virtual_resolution_enabled": 1})",
      R"({"rules": [5]})",
      R"({"rules": [{"area_gt": "100"}]})",
      R"({"rules": [{"area_eq": null}]})",
      R"({"rules": [{"area_lt": 1e12}]})",
      R"({"rules": [{"area_eq": 4294967296}]})",
      R"({"rules": [{"match_pid": "0001"}]})",
      R"({"rules": [{"exclude_vid": ["0c45", 7]}]})",
      R"({"rules": [{"resolutions": [["1920", 1080]]}]})",
      R"({"rules": [{"resolutions": [[1920, 1e300]]}]})",
  };
  for (const char* text : texts) {
    DeviceProfile profile;
    EXPECT_FALSE(profile.parse(text)) << text;
    EXPECT_FALSE(profile.virtualResolutionEnabled()) << text;
  }
}

TEST(DeviceProfileParse, SkipsShortResolutionEntriesAndExtraValues) {
  DeviceProfile profile;
  ASSERT_TRUE(profile.parse(
      R"({"virtual_resolution_enabled": true,
          "rules": [{"resolutions": [[1280], 5, [640, 480, 1], [800.9, 600]]},
                    {"resolutions": "ignored"}]})"));
  EXPECT_EQ(profile.allowedResolutions("", "", 1, 1), (Resolutions{{640, 480}, {800, 600}}));
}

TEST(DeviceProfileParse, SwitchedOffOrEmptyProfileAddsNothing) {
  const char* texts[] = {
      R"({"virtual_resolution_enabled": false, "rules": [{"resolutions": [[3840, 2160]]}]})",
      R"({"rules": [{"resolutions": [[3840, 2160]]}]})",
      R"({"virtual_resolution_enabled": true, "rules": {"resolutions": [[3840, 2160]]}})",
      R"({"virtual_resolution_enabled": true})",
  };
  for (const char* text : texts) {
    DeviceProfile profile;
    EXPECT_TRUE(profile.parse(text)) << text;
    EXPECT_TRUE(profile.allowedResolutions("0001", "0C45", 1920, 1080).empty()) << text;
  }
}

DeviceProfile::Rule rule(int32_t gt, int32_t lt, int32_t eq, std::vector<std::string> matchPid = {},
                         std::vector<std::string> matchVid = {},
                         std::vector<std::string> excludePid = {},
                         std::vector<std::string> excludeVid = {}) {
  return {gt,
          lt,
          eq,
          std::move(matchPid),
          std::move(matchVid),
          std::move(excludePid),
          std::move(excludeVid),
          {}};
}

TEST(DeviceProfileRules, MatchByAreaAndIds) {
  constexpr int32_t kFullHd = 1920 * 1080;
  struct Case {
    const char* name;
    DeviceProfile::Rule rule;
    const char* pid;
    const char* vid;
    bool matches;
  } cases[] = {
      {"no condition", rule(-1, -1, -1), "0001", "0C45", true},
      {"no condition, null ids", rule(-1, -1, -1), nullptr, nullptr, true},
      {"area_eq outweighs gt and lt", rule(kFullHd + 5, 10, kFullHd), "0001", "0C45", true},
      {"area_eq differs", rule(-1, -1, kFullHd + 1), "0001", "0C45", false},
      {"area_gt of the area itself", rule(kFullHd, -1, -1), "0001", "0C45", false},
      {"area_gt just below", rule(kFullHd - 1, -1, -1), "0001", "0C45", true},
      {"area_lt of the area itself", rule(-1, kFullHd, -1), "0001", "0C45", false},
      {"area between gt and lt", rule(100, kFullHd + 1, -1), "0001", "0C45", true},
      {"match_vid lower case", rule(-1, -1, -1, {}, {"0c45"}), "0001", "0C45", true},
      {"match_vid second entry", rule(-1, -1, -1, {}, {"0C46", "0c45"}), "0001", "0C45", true},
      {"match_vid prefix only", rule(-1, -1, -1, {}, {"0c4"}), "0001", "0C45", false},
      {"match_vid null vid", rule(-1, -1, -1, {}, {"0c45"}), "0001", nullptr, false},
      {"match_pid", rule(-1, -1, -1, {"00ab"}), "00AB", "0C45", true},
      {"match_pid other", rule(-1, -1, -1, {"00ab"}), "00AC", "0C45", false},
      {"exclude_pid blocks a match", rule(-1, -1, -1, {"00AB"}, {"0c45"}, {"00ab"}), "00AB", "0C45",
       false},
      {"exclude_vid", rule(-1, -1, -1, {}, {}, {}, {"0C45"}), "0001", "0c45", false},
      {"exclude_vid other", rule(-1, -1, -1, {}, {}, {}, {"1111"}), "0001", "0C45", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DeviceProfile::ruleMatches(c.rule, c.pid, c.vid, int64_t{1920} * 1080), c.matches)
        << c.name;
  }
}

TEST(DeviceProfileRules, AllowedResolutionsKeepFirstAppearanceOnce) {
  DeviceProfile profile;
  ASSERT_TRUE(profile.parse(R"({"virtual_resolution_enabled": true, "rules": [
      {"match_vid": ["0c45"], "resolutions": [[2592, 1944], [3840, 2160]]},
      {"match_vid": ["ffff"], "resolutions": [[1, 1]]},
      {"resolutions": [[4000, 3000], [3840, 2160], [2592, 1944]]},
      {"area_gt": 0, "resolutions": [[1, 100000], [0, 200000], [4000, 3000]]}]})"));
  // (0, 200000) and (1, 100000) share the key 200000 and count as one.
  EXPECT_EQ(profile.allowedResolutions("0001", "0C45", 1920, 1080),
            (Resolutions{{2592, 1944}, {3840, 2160}, {4000, 3000}, {1, 100000}}));
  EXPECT_EQ(profile.allowedResolutions("0001", "1234", 0, 0),
            (Resolutions{{4000, 3000}, {3840, 2160}, {2592, 1944}}));
}

TEST(LargestRealResolution, SkipsVirtualPairsAndKeepsTheFirstOfATie) {
  const ResolutionPair list[] = {{1920, 1080}, {3840, 2160}, {1080, 1920}};
  const uint8_t flags[] = {0, 1, 0};
  const uint8_t allVirtual[] = {1, 2, 255};
  EXPECT_EQ(tavisk::largestRealResolution(list, flags, 3), (ResolutionPair{1920, 1080}));
  EXPECT_EQ(tavisk::largestRealResolution(list, nullptr, 3), (ResolutionPair{3840, 2160}));
  EXPECT_EQ(tavisk::largestRealResolution(list, allVirtual, 3), (ResolutionPair{0, 0}));
  EXPECT_EQ(tavisk::largestRealResolution(list, flags, 0), (ResolutionPair{0, 0}));
  EXPECT_EQ(tavisk::largestRealResolution(nullptr, nullptr, 3), (ResolutionPair{0, 0}));
  const ResolutionPair empty[] = {{0, 0}, {0, 1080}};
  EXPECT_EQ(tavisk::largestRealResolution(empty, nullptr, 2), (ResolutionPair{0, 0}));
}

TEST_F(ProfileFolder, PathComesOnlyFromTheDataDirectoryWhenOneIsSet) {
  const fs::path besideProgram = tavisk::executableDirectory() / "tv_data" / "profile";
  const bool placedHere = !fs::exists(besideProgram);
  if (placedHere) profiletest::writeFile(besideProgram, profiletest::profileBytes(kOneRule));

  tavisk::setDataDirectory("");
  const std::string found = tavisk::profilePath();
  tavisk::setDataDirectory(folder.string());
  const std::string withEmptyDataDirectory = tavisk::profilePath();
  profiletest::writeFile(folder / "tv_data" / "profile", profiletest::profileBytes(kOneRule));
  const std::string withProfile = tavisk::profilePath();
  if (placedHere) fs::remove_all(besideProgram.parent_path());

  EXPECT_EQ(found, besideProgram.string());
  EXPECT_EQ(withEmptyDataDirectory, "");
  EXPECT_EQ(withProfile, folder.string() + "/tv_data/profile");
}

TEST_F(ProfileFolder, InitializeGoesOnPastADamagedProfile) {
  profiletest::writeFile(folder / "tv_data" / "profile", std::vector<uint8_t>(27, 0x46));
  tavisk::setDataDirectory(folder.string());
  LogCapture capture;
  EXPECT_EQ(tavisk_initialize(), 0);
  const std::string path = folder.string() + "/tv_data/profile";
  EXPECT_EQ(capture.messages("profile"),
            (std::vector<std::string>{"[load] file too small: 27 bytes",
                                      "[tavisk_initialize] profile load failed: " + path}));
  EXPECT_EQ(capture.messages("core"),
            (std::vector<std::string>{"[tavisk_initialize] v2.0.0 Linux x64"}));
  EXPECT_FALSE(DeviceProfile::instance().virtualResolutionEnabled());

  profiletest::writeFile(folder / "tv_data" / "profile", profiletest::profileBytes(kOneRule));
  EXPECT_EQ(tavisk_initialize(), 0);
  EXPECT_TRUE(DeviceProfile::instance().virtualResolutionEnabled()) << "loaded again";

  fs::remove_all(folder / "tv_data");
  capture.clear();
  EXPECT_EQ(tavisk_initialize(), 0);
  EXPECT_EQ(capture.messages("profile"),
            (std::vector<std::string>{"[tavisk_initialize] profile path not resolved"}));
  EXPECT_FALSE(DeviceProfile::instance().virtualResolutionEnabled())
      << "the profile of the earlier initialisation is gone with its file";
  EXPECT_EQ(tavisk_uninitialize(), 0);
}

}  // namespace
