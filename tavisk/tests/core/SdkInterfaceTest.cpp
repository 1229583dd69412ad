/*
 * Exercises the library-wide calls of the C interface: version text, data directory, log sink,
 * start and end of use, and hardware encoding queries. The data directory and the log callback
 * belong to the process, not to a test, so tests that change the directory set it back with null.
 * LogCapture collects the log lines written while it is in place, and its position in a test
 * decides which lines are counted.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "core/DataDirectory.h"
#include "core/Log.h"
#include "tavisk/tavisk.h"

namespace {

using tavisk::testing::LogCapture;
using tavisk::testing::LogLine;

// The text is compared exactly, so a new version number has to be entered here and in the messages
// expected by the life cycle test.
const char kVersionText[] = "TAVISK Version: 2.0.0, Platform: Linux, Architecture: x64";

// The buffer must also hold the terminating zero. The text has 57 characters, so size 57 is
// refused with -2 and 58 succeeds. Negative sizes count as too small, while a null buffer is a
// separate error, -1.
TEST(Version, StatusByBufferSize) {
  const int textLength = static_cast<int>(std::strlen(kVersionText));
  struct Case {
    int size;
    int status;
  } cases[] = {{5, -2}, {1, -2}, {-3, -2}, {textLength, -2}, {textLength + 1, 0}, {4096, 0}};
  for (const Case& c : cases) {
    // A negative size still gets a real 8-byte buffer, so that the untouched contents can be
    // checked.
    std::vector<char> buffer(c.size > 0 ? c.size : 8, 'x');
    EXPECT_EQ(tavisk_get_version(buffer.data(), c.size), c.status) << "size " << c.size;
    if (c.status == 0) {
      EXPECT_STREQ(buffer.data(), kVersionText);
    } else {
      EXPECT_EQ(std::string(buffer.begin(), buffer.end()), std::string(buffer.size(), 'x'))
          << "a refused buffer is left untouched";
    }
  }
  EXPECT_EQ(tavisk_get_version(nullptr, 100), -1);
}

// Slashes and backslashes are both trimmed from the end, in any mix, but a path made only of
// slashes keeps one, since the root would otherwise become the empty default. The folder has to
// exist first because the call refuses missing ones.
TEST(DataDirectory, TrimsTrailingSeparatorsAndLogs) {
  const std::string folder = ::testing::TempDir() + "tavisk_data_" + std::to_string(getpid());
  std::filesystem::create_directories(folder);
  LogCapture capture;
  const struct {
    std::string given;
    std::string stored;
  } cases[] = {{folder + "//", folder},
               {folder, folder},
               {folder + "\\", folder},
               {folder + "/\\/", folder},
               {"/", "/"},
               {"//", "/"},
               {"", ""}};
  for (const auto& c : cases) {
    EXPECT_EQ(tavisk_set_data_directory(c.given.c_str()), 0) << c.given;
    EXPECT_EQ(tavisk::dataDirectory(), c.stored) << c.given;
  }
  EXPECT_EQ(tavisk_set_data_directory(nullptr), 0);
  EXPECT_EQ(tavisk::dataDirectory(), "");
  // The last call passed null, so the last line must say (default). The first line shows the path
  // as it was given, with its slashes, although the stored one is trimmed.
  ASSERT_FALSE(capture.lines().empty());
  EXPECT_EQ(capture.lines().back().message, "[tavisk_set_data_directory] (default)");
  EXPECT_EQ(capture.lines().back().module, "core");
  EXPECT_EQ(capture.lines().back().level, TAVISK_LOG_INFO);
  EXPECT_EQ(capture.lines().front().message, "[tavisk_set_data_directory] " + folder + "//");
  std::filesystem::remove_all(folder);
}

// What cannot be a folder is refused and the folder in use stays.
TEST(DataDirectory, RefusesWhatIsNotAnExistingFolder) {
  const std::string folder = ::testing::TempDir() + "tavisk_data_" + std::to_string(getpid());
  std::filesystem::create_directories(folder);
  // The temporary stream closes at the end of this statement, so the file exists before the paths
  // below are tried.
  std::ofstream(folder + "/file") << "x";
  ASSERT_EQ(tavisk_set_data_directory(folder.c_str()), 0);
  // Trailing separators are trimmed before the check, so they make nothing a folder.
  const std::string refused[] = {folder + "/missing", folder + "/file\\",
                                 "/" + std::string(20000, 'd') + "/", folder + "/missing//"};
  // Starts after the successful call above, so the capture holds only refusals: four paths, four
  // lines.
  LogCapture capture;
  for (const std::string& path : refused) {
    // Cutting the path to 80 characters keeps the 20,000-character one from flooding the failure
    // output.
    EXPECT_EQ(tavisk_set_data_directory(path.c_str()), -1) << path.substr(0, 80);
    EXPECT_EQ(tavisk::dataDirectory(), folder);
  }
  ASSERT_EQ(capture.lines().size(), 4u);
  EXPECT_EQ(capture.lines()[0].message,
            "[tavisk_set_data_directory] not a folder: " + folder + "/missing");
  EXPECT_EQ(capture.lines()[0].level, TAVISK_LOG_ERROR);
  // Goes back to the default before the folder is deleted, so later tests do not inherit a
  // directory that is gone.
  EXPECT_EQ(tavisk_set_data_directory(nullptr), 0);
  std::filesystem::remove_all(folder);
}

// A message of 2000 characters is cut to its first 1023 and still delivered as one line, with its
// level kept.
TEST(LogSink, CutsLongMessagesAt1023Characters) {
  LogCapture capture;
  const std::string longText(2000, 'a');
  tavisk::writeLog(TAVISK_LOG_WARN, "core", "%s", longText.c_str());
  ASSERT_EQ(capture.lines().size(), 1u);
  EXPECT_EQ(capture.lines()[0].message, longText.substr(0, 1023));
  EXPECT_EQ(capture.lines()[0].level, TAVISK_LOG_WARN);
}

TEST(LogSink, WithoutCallbackNothingIsFormatted) {
  tavisk_set_log_callback(nullptr, nullptr);
  // Formatting this would read through a wild pointer; the sink must return before that.
  tavisk::writeLog(TAVISK_LOG_INFO, "core", "%s", reinterpret_cast<const char*>(16));
  // Nor is it held back: a sink set afterwards receives only what is written after it.
  LogCapture capture;
  tavisk::writeLog(TAVISK_LOG_INFO, "core", "%s", "after");
  ASSERT_EQ(capture.lines().size(), 1u);
  EXPECT_EQ(capture.lines()[0].message, "after");
}

// Calls need not be balanced: uninitialising first and initialising twice both return 0, and every
// call leaves its own line.
TEST(LifeCycle, InitializeAndUninitializeLogAndReturnZero) {
  LogCapture capture;
  EXPECT_EQ(tavisk_uninitialize(), 0) << "uninitialise without initialise copes";
  EXPECT_EQ(tavisk_initialize(), 0);
  EXPECT_EQ(tavisk_initialize(), 0);
  EXPECT_EQ(tavisk_uninitialize(), 0);
  std::vector<std::string> messages;
  for (const LogLine& line : capture.lines()) {
    // Only lines of the core module are compared, so what other modules log does not disturb the
    // expected order.
    if (line.module == "core") messages.push_back(line.message);
  }
  EXPECT_EQ(messages, (std::vector<std::string>{
                          "[tavisk_uninitialize]", "[tavisk_initialize] v2.0.0 Linux x64",
                          "[tavisk_initialize] v2.0.0 Linux x64", "[tavisk_uninitialize]"}));
}

TEST(HardwareAcceleration, AnswersByKind) {
  tavisk_hw_accel_caps caps;
  // Filling the struct with a non-zero pattern first proves that the call writes the fields
  // checked below, zeros included.
  std::memset(&caps, 0x5a, sizeof caps);
  EXPECT_EQ(tavisk_get_hw_accel_caps(nullptr), -1);
  ASSERT_EQ(tavisk_get_hw_accel_caps(&caps), 0);
  // Callers that bind to the library by name lay this struct out themselves, so its size is part
  // of the interface.
  EXPECT_EQ(sizeof caps, 276u);
  // This machine (and CI) has no video-encoding hardware: FFmpeg lists the encoders, none opens.
  EXPECT_EQ(caps.h264_available, 0);
  EXPECT_EQ(caps.hevc_available, 0);
  EXPECT_EQ(caps.accel_type, 0);
  EXPECT_EQ(caps.max_width, 0);
  EXPECT_EQ(caps.max_height, 0);
  EXPECT_STREQ(caps.name, "");
  EXPECT_EQ(tavisk_is_hw_accel_available(0), 1);  // software encoding
  // No encoding hardware here, and kinds that name no encoder have none either.
  for (int kind : {1, 2, 3, 4, 5, 6, 7, 8, 9, 42, 999, -1, INT32_MIN}) {
    EXPECT_EQ(tavisk_is_hw_accel_available(kind), 0) << kind;
  }
}

}  // namespace
