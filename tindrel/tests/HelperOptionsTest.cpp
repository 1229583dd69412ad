/*
 * Runs parseOptions over made-up command lines and compares the process id, mode and target it
 * stores. Each case lists the arguments after the program name and the three expected values, and
 * one parameterised test builds the argument vector from them. Together the cases fix how names
 * pair with values, which repetition counts and where long values are cut.
 */
#include <gtest/gtest.h>

#include "HelperOptions.h"

namespace tindrel {
namespace {

struct OptionsCase {
  const char* name;
  friend void PrintTo(const OptionsCase& c, std::ostream* os) { *os << c.name; }
  std::vector<std::string> arguments;  // after the program name
  long pid;
  std::string mode;
  std::string target;
};

class HelperOptionsTest : public ::testing::TestWithParam<OptionsCase> {};

TEST_P(HelperOptionsTest, ParsesNameValuePairs) {
  // Holds pointers into the case's own strings, which stay alive for the whole call.
  std::vector<const char*> argv{"tindrel"};
  for (const auto& argument : GetParam().arguments) argv.push_back(argument.c_str());
  HelperOptions options;
  // A stale value shows that parsing resets the options first: cases without --target expect an
  // empty target, not this text.
  options.target = "left over";
  parseOptions(static_cast<int>(argv.size()), argv.data(), options);
  EXPECT_EQ(options.pid, GetParam().pid);
  EXPECT_EQ(options.mode, GetParam().mode);
  EXPECT_EQ(options.target, GetParam().target);
}

// Longer than the 2047 characters kept of a path, so the cut is visible.
const std::string kLongPath(3000, 'p');

// Arguments are read strictly two by two. In UnknownPairSkipped, "--colour" takes the first
// "--mode" as its value, and the second "--mode" then pairs with "prepare-full". A name without a
// value, as in LonePidIgnored, changes nothing. Overlong values are shortened without an error: 30
// characters of mode become 23.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, HelperOptionsTest,
    ::testing::Values(
        OptionsCase{"LonePidIgnored", {"--mode", "apply", "--pid"}, 0, "apply", ""},
        OptionsCase{"TooFewArguments", {"--mode"}, 0, "", ""},
        OptionsCase{"ModeCutTo23", {"--mode", std::string(30, 'm')}, 0, std::string(23, 'm'), ""},
        OptionsCase{"UnknownPairSkipped",
                    {"--colour", "--mode", "--mode", "prepare-full"},
                    0,
                    "prepare-full",
                    ""},
        OptionsCase{"LaterRepetitionWins", {"--pid", "12", "--pid", "345"}, 345, "", ""},
        OptionsCase{"PathCutTo2047", {"--target", kLongPath}, 0, "", kLongPath.substr(0, 2047)},
        OptionsCase{"PathWithBlanksAndQuotes",
                    {"--target", "/opt/My \"Apps\" & 100%"},
                    0,
                    "",
                    "/opt/My \"Apps\" & 100%"},
        OptionsCase{"NamesAreCaseSensitive", {"--Mode", "apply"}, 0, "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tindrel
