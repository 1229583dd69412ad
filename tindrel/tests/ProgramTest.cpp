// The helper program as its caller sees it: exit codes, stage lines and the log file.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "TestFiles.h"

namespace tindrel {
namespace {

// Returns the stage names in the order they were printed, so "[STAGE] done\n" yields "done". Other
// lines are skipped, and a last line without a newline is not counted.
std::vector<std::string> stageLines(const std::string& output) {
  std::vector<std::string> stages;
  std::size_t start = 0;
  for (std::size_t end; (end = output.find('\n', start)) != std::string::npos; start = end + 1) {
    const std::string line = output.substr(start, end - start);
    // Searching backwards from position 0 can match at the start of the line alone; 8 is the
    // length of the prefix.
    if (line.rfind("[STAGE] ", 0) == 0) stages.push_back(line.substr(8));
  }
  return stages;
}

// Runs the real helper as a child process on a fresh scratch folder per test, holding a zstd
// package and the archive it must unpack to.
class ProgramTest : public ::testing::Test {
 protected:
  // Keeps the archive in memory for comparing with the output. If zstd cannot be run, the
  // assertion fails in SetUp and the test body is skipped.
  void SetUp() override {
    archive_ = test::randomBytes(200000, 9);
    test::writeFile(folder_.file("new.tar"), archive_);
    ASSERT_EQ(test::runTool({"zstd", "-q", "-f", folder_.file("new.tar"), "-o",
                             folder_.file("full.tar.zst")}),
              0);
  }

  // Puts the program path in front of the arguments and returns the exit code. The data and
  // temporary folders point into the scratch folder, so a run does not touch the log of the user
  // who runs the tests. Entries from `environment` come after these two.
  int run(std::vector<std::string> arguments, std::string* output,
          const std::vector<std::string>& environment = {}) {
    arguments.insert(arguments.begin(), TINDREL_PROGRAM);
    std::vector<std::string> env{"XDG_DATA_HOME=" + folder_.file("data"),
                                 "TMPDIR=" + folder_.file("tmp")};
    env.insert(env.end(), environment.begin(), environment.end());
    return test::runTool(arguments, output, env);
  }

  // An empty digest or size leaves its option out entirely, which is how tests ask for a run
  // without that check.
  std::vector<std::string> prepareFull(const std::string& digest,
                                       const std::string& maxOutputSize = {}) {
    std::vector<std::string> arguments{
        "--mode",   "prepare-full",          "--patch",   folder_.file("full.tar.zst"),
        "--output", folder_.file("out.tar"), "--log-dir", folder_.path()};
    if (!digest.empty()) arguments.insert(arguments.end(), {"--result-sha256", digest});
    if (!maxOutputSize.empty()) {
      arguments.insert(arguments.end(), {"--max-output-size", maxOutputSize});
    }
    return arguments;
  }
  // A failed prepare leaves no archive, whole or partial.
  bool noOutput() const {
    // The name with .part is checked too, so that a partial file left beside the output also
    // counts as a failure.
    return !std::filesystem::exists(folder_.file("out.tar")) &&
           !std::filesystem::exists(folder_.file("out.tar.part"));
  }

  test::ScratchFolder folder_;
  test::Bytes archive_;
};

TEST_F(ProgramTest, PrepareFullReportsExactlyTheFourStages) {
  std::string output;
  ASSERT_EQ(run(prepareFull(""), &output), 0);
  EXPECT_EQ(stageLines(output),
            (std::vector<std::string>{"loading", "decompressing", "verifying", "done"}));
  EXPECT_TRUE(test::readFile(folder_.file("out.tar")) == archive_);
  const std::string log = test::readText(folder_.file("update_helper.log"));
  EXPECT_NE(log.find("=== UpdateHelper started === mode=prepare-full"), std::string::npos);
  EXPECT_NE(log.find("] Stage: verifying\n"), std::string::npos);
  // Without --result-sha256 the verifying stage is still reported, but there is no expected digest
  // to log.
  EXPECT_EQ(log.find("Expected:"), std::string::npos);
}

// Expected digests: either case matches; a wrong one or one that is not 64 hex digits fails.
struct DigestCase {
  const char* name;
  friend void PrintTo(const DigestCase& c, std::ostream* os) { *os << c.name; }
  // Turns the archive's true digest into the one given on the command line, as the archive is made
  // in SetUp and its digest is unknown when the table is built.
  std::string (*digest)(const std::string& actual);
  int exitCode;
  const char* logLine;
};

// ProgramTest already derives from testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class ProgramDigestTest : public ProgramTest, public ::testing::WithParamInterface<DigestCase> {};

TEST_P(ProgramDigestTest, ChecksTheResult) {
  std::string output;
  // Taken from the original new.tar, so the helper's result is measured against its input and not
  // against itself.
  const std::string actual = test::sha256Hex(folder_.file("new.tar"));
  EXPECT_EQ(run(prepareFull(GetParam().digest(actual)), &output), GetParam().exitCode);
  EXPECT_NE(test::readText(folder_.file("update_helper.log")).find(GetParam().logLine),
            std::string::npos);
  const auto stages = stageLines(output);
  // "done" must appear once on success and not at all on failure, since a caller may follow the
  // stage lines.
  EXPECT_EQ(std::count(stages.begin(), stages.end(), "done"), GetParam().exitCode == 0 ? 1 : 0);
  if (GetParam().exitCode != 0) {
    EXPECT_TRUE(noOutput());
  }
}

std::string upperCase(const std::string& text) {
  std::string upper = text;
  std::transform(upper.begin(), upper.end(), upper.begin(), ::toupper);
  return upper;
}

// The reversed digest still has 64 hex digits, so it passes the format check and fails in the
// comparison. NotHex keeps the length at 64 and breaks just the first two digits, while
// SixtyThreeDigits breaks just the length; both are reported as an invalid option and not as a
// mismatch.
INSTANTIATE_TEST_SUITE_P(
    Digests, ProgramDigestTest,
    ::testing::Values(
        DigestCase{"LowerCase", [](const std::string& d) { return d; }, 0, "SHA-256 OK"},
        DigestCase{"UpperCase", [](const std::string& d) { return upperCase(d); }, 0, "SHA-256 OK"},
        DigestCase{"Wrong", [](const std::string& d) { return std::string(d.rbegin(), d.rend()); },
                   1, "ERROR: SHA-256 mismatch!"},
        DigestCase{"SixtyThreeDigits", [](const std::string& d) { return d.substr(1); }, 1,
                   "ERROR: Invalid --result-sha256"},
        DigestCase{"NotHex", [](const std::string& d) { return "zz" + d.substr(2); }, 1,
                   "ERROR: Invalid --result-sha256"}),
    [](const auto& info) { return std::string(info.param.name); });

// The zstd package stands in for the patch: it exists and can be opened, so the missing old
// archive is the one cause of failure.
TEST_F(ProgramTest, MissingOldArchiveFailsBeforeVerifying) {
  std::string output;
  EXPECT_EQ(run({"--mode", "prepare-delta", "--old-archive", folder_.file("none.tar"), "--patch",
                 folder_.file("full.tar.zst"), "--output", folder_.file("out.tar"), "--log-dir",
                 folder_.path()},
                &output),
            1);
  // glibc prints a null pointer as "(nil)", so this text shows that the old archive failed to open
  // while the patch did open.
  EXPECT_NE(output.find("[Patcher] Cannot open files: src=(nil) delta=0x"), std::string::npos);
  EXPECT_NE(output.find("ERROR: Patch/decompress failed (code -1)"), std::string::npos);
  // Ending at "patching" shows that a failed patch never reaches the digest check.
  EXPECT_EQ(stageLines(output), (std::vector<std::string>{"loading", "patching"}));
}

TEST_F(ProgramTest, TruncatedPackageFailsThePrepare) {
  test::Bytes package = test::readFile(folder_.file("full.tar.zst"));
  package.resize(package.size() / 2);
  // Half a package starts as a proper zstd frame and then ends early, so the error appears after
  // decompression has begun.
  test::writeFile(folder_.file("full.tar.zst"), package);
  std::string output;
  EXPECT_EQ(run(prepareFull(""), &output), 1);
  EXPECT_EQ(stageLines(output), (std::vector<std::string>{"loading", "decompressing"}));
  EXPECT_TRUE(noOutput());
}

// A skippable frame is legal zstd that decompresses to nothing. Unless it is refused, the prepare
// phase would report success with an empty archive.
TEST_F(ProgramTest, PackageOfASkippableFrameOnlyFailsThePrepare) {
  test::writeFile(folder_.file("full.tar.zst"), {0x50, 0x2a, 0x4d, 0x18, 2, 0, 0, 0, 'h', 'i'});
  std::string output;
  EXPECT_EQ(run(prepareFull(""), &output), 1);
  EXPECT_NE(output.find("[Patcher] zstd package holds no data frame"), std::string::npos);
  EXPECT_TRUE(noOutput());
}

// The archive may not outgrow the size the manifest declares for it.
struct SizeCase {
  const char* name;
  friend void PrintTo(const SizeCase& c, std::ostream* os) { *os << c.name; }
  // Builds the option's text from the true archive size, as a string so that values that are not
  // numbers can be tried.
  std::string (*size)(std::size_t actual);
  int exitCode;
  // Searched for in the program's output, not in the log file as in DigestCase.
  const char* logLine;
};

class ProgramSizeTest : public ProgramTest, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(ProgramSizeTest, BoundsTheArchive) {
  std::string output;
  EXPECT_EQ(run(prepareFull("", GetParam().size(archive_.size())), &output), GetParam().exitCode);
  // The whole output is printed on a mismatch, because the exit code alone does not tell an
  // invalid option from an archive that is too large.
  EXPECT_NE(output.find(GetParam().logLine), std::string::npos) << output;
  if (GetParam().exitCode == 0) {
    EXPECT_TRUE(test::readFile(folder_.file("out.tar")) == archive_);
  } else {
    EXPECT_TRUE(noOutput());
  }
}

// The limit is inclusive: 200000 passes for an archive of 200000 bytes and 199999 fails during
// decompression. Zero and "200000k" are refused as option values, so zero does not mean unlimited.
INSTANTIATE_TEST_SUITE_P(
    Sizes, ProgramSizeTest,
    ::testing::Values(SizeCase{"Exact", [](std::size_t n) { return std::to_string(n); }, 0,
                               "[STAGE] done"},
                      SizeCase{"OneByteLess", [](std::size_t n) { return std::to_string(n - 1); },
                               1, "[Patcher] zstd output exceeds the declared"},
                      SizeCase{"Zero", [](std::size_t) { return std::string("0"); }, 1,
                               "ERROR: Invalid --max-output-size"},
                      SizeCase{"NotANumber", [](std::size_t n) { return std::to_string(n) + "k"; },
                               1, "ERROR: Invalid --max-output-size"}),
    [](const auto& info) { return std::string(info.param.name); });

// The stop-at-stage hook of the end-to-end run lives only in the test build of the helper.
TEST(ShippedProgram, HasNoTestHook) {
  // Searches the program file's raw bytes for the name of the hook's variable; the program is not
  // run.
  const auto contains = [](const char* program) {
    const test::Bytes bytes = test::readFile(program);
    const std::string hook = "TINDREL_STOP_AT_STAGE";
    return std::search(bytes.begin(), bytes.end(), hook.begin(), hook.end()) != bytes.end();
  };
  // The two checks belong together: finding the name in the test build proves that the search
  // works, without which its absence here would mean little.
  EXPECT_FALSE(contains(TINDREL_PROGRAM));
  EXPECT_TRUE(contains(TINDREL_STAGE_STOPS));
}

TEST_F(ProgramTest, UnknownModesFail) {
  // Covers a mode that is too long, one that differs from a known mode in case, and an empty one.
  for (const std::string& mode : {std::string(30, 'x'), std::string("Apply"), std::string()}) {
    std::string output;
    EXPECT_EQ(run({"--mode", mode, "--log-dir", folder_.path()}, &output), 1) << mode;
    // The message quotes the mode as stored, so 30 characters come back as 23; shorter modes are
    // unchanged by substr.
    EXPECT_NE(output.find("ERROR: Unknown mode '" + mode.substr(0, 23) + "'"), std::string::npos);
  }
}

// The unknown mode makes both runs exit with 1 whatever happens to the log, so the log's location
// is what differs between them.
TEST_F(ProgramTest, MissingLogFolderFallsBackToTheUserDataFolder) {
  std::string output;
  EXPECT_EQ(run({"--mode", "nothing", "--log-dir", folder_.file("absent")}, &output), 1);
  // At this point neither the requested folder nor the one below XDG_DATA_HOME exists, and the run
  // must go on without a log file.
  EXPECT_EQ(output.find("Log file:"), std::string::npos);
  // run() sets XDG_DATA_HOME to the data folder, so this creates the fallback location. The same
  // command now has to write its log there.
  std::filesystem::create_directories(folder_.file("data/Quendal/Folivox/log"));
  EXPECT_EQ(run({"--mode", "nothing", "--log-dir", folder_.file("absent")}, &output), 1);
  EXPECT_NE(test::readText(folder_.file("data/Quendal/Folivox/log/update_helper.log"))
                .find("ERROR: Unknown mode 'nothing'"),
            std::string::npos);
}

}  // namespace
}  // namespace tindrel
