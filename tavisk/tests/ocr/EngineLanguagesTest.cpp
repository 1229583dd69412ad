/*
 * Checks how a text of language names becomes a script mask and a list of names, each from a table
 * of inputs and results.
 */
#include <gtest/gtest.h>

#include "ocr/EngineLanguages.h"

namespace {

TEST(EngineLanguagesTest, ScriptMaskCombinesTheNamedScripts) {
  // Scripts are joined bit by bit: English is 32, and ChinesePRC adds 16 to make 48. Names sharing
  // a script add nothing twice, and text without a known name gives 2; matching heeds case.
  const std::pair<const char*, int32_t> cases[] = {
      {"ChinesePRC,English", 48},
      {"English", 32},
      {"Russian", 2},
      {"Thai,Japanese", 576},
      {"Arabic Hebrew", 132},
      {"French,German,Spanish", 32},
      {"Korean", 256},
      {"", 2},
      {"english", 2},
  };
  for (const auto& [languages, mask] : cases) {
    EXPECT_EQ(tavisk::scriptMaskForLanguages(languages), mask) << languages;
  }
}

TEST(EngineLanguagesTest, SplitTrimsSpacesAndDropsEmptyPieces) {
  using List = std::vector<std::string>;
  // Only spaces are trimmed; a tab stays part of its piece.
  const std::pair<const char*, List> cases[] = {
      {"ChinesePRC,English", {"ChinesePRC", "English"}},
      {" English ", {"English"}},
      {",, a ,\tb,", {"a", "\tb"}},
      {"", {}},
  };
  for (const auto& [languages, pieces] : cases) {
    EXPECT_EQ(tavisk::splitLanguages(languages), pieces) << languages;
  }
}

}  // namespace
