// The declaration checks of a grid model over scripted metadata: refusal texts, which keys are
// read (a later key only after the earlier ones matched), the ready text and the file facts.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "bookscan/gridpass/UVDocModelContract.h"

namespace quendal::bookscan {
namespace {

using ContractMetadata = std::map<std::string, std::string>;

// The smallest v1 declaration that passes; the cases below each change it in one place to show
// what that key decides.
const ContractMetadata kDeclaredV1 = {{"quendal.contract", "uvdoc-grid-v1"},
                                      {"quendal.color", "BGR"},
                                      {"quendal.range", "0,1"},
                                      {"quendal.align_corners", "true"}};

// Takes the map by value, so the shared base stays as it is. An empty value looks to the checker
// just like a missing key, because the lookup answers "" for both.
ContractMetadata withKey(ContractMetadata metadata, const std::string& key,
                         const std::string& value) {
  metadata[key] = value;
  return metadata;
}

// Version 2 keeps the native keys of version 1 and adds the network colour and the adapter.
ContractMetadata declaredV2() {
  ContractMetadata metadata = withKey(kDeclaredV1, "quendal.contract", "uvdoc-grid-v2");
  metadata["quendal.network_color"] = "RGB";
  metadata["quendal.adapter"] = "graph-bgr-to-rgb";
  return metadata;
}

// A lookup over the map that notes every key asked for.
struct RecordingLookup {
  ContractMetadata metadata;
  std::vector<std::string> asked;

  // The returned function points back to this object, which must outlive it and stay in place
  // while it is used.
  UVDocMetadataLookup lookup() {
    return [this](const char* key) {
      // Noted before the search, so that asking for an absent key is recorded too.
      asked.emplace_back(key);
      const auto found = metadata.find(key);
      return found != metadata.end() ? found->second : std::string();
    };
  }
};

// The refusal text, or "" when the declaration is accepted.
std::string contractRefusal(RecordingLookup& recording, bool requireDeclared) {
  // Only std::runtime_error counts as a refusal; an exception of another type passes through and
  // fails the test.
  try {
    checkUVDocModelContract(recording.lookup(), requireDeclared);
    return "";
  } catch (const std::runtime_error& error) {
    return error.what();
  }
}

TEST(UVDocModelContract, RefusesWhatThePagePassCannotTrust) {
  const std::string native =
      "UVDoc native input contract mismatch: requires BGR float [0,1] and corner-aligned grid";
  const std::string v2 = "UVDoc v2 must declare the RGB network and graph-owned BGR adapter";
  const std::string unversioned =
      "Unversioned UVDoc model: input color/adapter contract must be declared before "
      "replacement";
  struct Case {
    ContractMetadata metadata;
    bool requireDeclared;
    std::string refusal;
  };
  // Values are compared exactly: "UVDOC-GRID-V1" is unsupported, and "True" or "true " does not
  // mark a test model. An absent contract is acceptable only if no declaration is required or the
  // test mark is set; a colour key alone does not replace it. Where several checks could apply,
  // the native ones come before those of version 2.
  const Case cases[] = {
      {kDeclaredV1, false, ""},
      {kDeclaredV1, true, ""},
      {declaredV2(), true, ""},
      {{}, false, ""},
      {{}, true, unversioned},
      {{{"test_only", "true"}}, true, ""},
      {{{"test_only", "True"}}, true, unversioned},
      {{{"test_only", "true "}}, true, unversioned},
      {{{"quendal.color", "RGB"}}, true, unversioned},  // colours without a contract
      {withKey(kDeclaredV1, "quendal.contract", "uvdoc-grid-v3"), false,
       "Unsupported UVDoc model input contract: uvdoc-grid-v3"},
      {withKey(kDeclaredV1, "quendal.contract", "UVDOC-GRID-V1"), false,
       "Unsupported UVDoc model input contract: UVDOC-GRID-V1"},
      {withKey(kDeclaredV1, "quendal.color", "RGB"), false, native},
      {withKey(kDeclaredV1, "quendal.color", ""), false, native},
      {withKey(kDeclaredV1, "quendal.range", "0,255"), false, native},
      {withKey(kDeclaredV1, "quendal.range", ""), false, native},
      {withKey(kDeclaredV1, "quendal.align_corners", "false"), false, native},
      {withKey(declaredV2(), "quendal.color", "RGB"), false, native},  // native check first
      {withKey(declaredV2(), "quendal.network_color", "BGR"), false, v2},
      {withKey(declaredV2(), "quendal.network_color", ""), false, v2},
      {withKey(declaredV2(), "quendal.adapter", "caller-bgr-to-rgb"), false, v2},
      {withKey(declaredV2(), "quendal.adapter", ""), false, v2},
      // A v1 model may name a network colour; only v2 must.
      {withKey(kDeclaredV1, "quendal.network_color", "BGR"), false, ""},
  };
  for (const Case& c : cases) {
    // A new recording for each case, since its list of asked keys only grows.
    RecordingLookup recording{c.metadata, {}};
    EXPECT_EQ(contractRefusal(recording, c.requireDeclared), c.refusal)
        << ::testing::PrintToString(c.metadata);
  }
}

TEST(UVDocModelContract, ReadsLaterKeysOnlyAfterEarlierOnesMatched) {
  // These four are read up front in every case, even from empty metadata or when the contract or
  // colour will be refused. A wrong network colour is thus already known, but is reported only
  // after the native keys have matched.
  const std::vector<std::string> declaration = {"quendal.contract", "quendal.color",
                                                "quendal.network_color", "test_only"};
  // Appends to a copy, leaving the common start untouched for the next case.
  const auto then = [&](std::vector<std::string> more) {
    std::vector<std::string> keys = declaration;
    keys.insert(keys.end(), more.begin(), more.end());
    return keys;
  };
  struct Case {
    ContractMetadata metadata;
    std::vector<std::string> asked;
  };
  // A wrong colour stops before the range is read, a wrong range before the corner alignment, and
  // a wrong network colour before the adapter. Only a v2 model that matches so far is asked for
  // its adapter; v1 never is.
  const Case cases[] = {
      {{}, declaration},
      {withKey(kDeclaredV1, "quendal.contract", "uvdoc-grid-v9"), declaration},
      {withKey(kDeclaredV1, "quendal.color", "RGB"), declaration},
      {withKey(kDeclaredV1, "quendal.range", "0,255"), then({"quendal.range"})},
      {kDeclaredV1, then({"quendal.range", "quendal.align_corners"})},
      {withKey(declaredV2(), "quendal.network_color", "BGR"),
       then({"quendal.range", "quendal.align_corners"})},
      {declaredV2(), then({"quendal.range", "quendal.align_corners", "quendal.adapter"})},
  };
  for (const Case& c : cases) {
    RecordingLookup recording{c.metadata, {}};
    // The verdict is ignored here. Declarations are not required, so empty metadata is accepted
    // and its four reads can be compared like the rest.
    contractRefusal(recording, false);
    // Whole lists are compared, so a changed order or a key read twice fails as well.
    EXPECT_EQ(recording.asked, c.asked) << ::testing::PrintToString(c.metadata);
  }
}

TEST(UVDocModelContract, ReadyTextLabelsTheDeclaration) {
  struct Case {
    UVDocModelDeclaration declaration;
    const char* status;
  };
  // Each declaration gives contract, colour, network colour and test mark, in that order. An empty
  // network colour is spelled "legacy unspecified", and the test mark chooses the label only if
  // the contract is empty.
  const Case cases[] = {
      {{"uvdoc-grid-v2", "BGR", "RGB", false},
       "UVDoc CPU grid model ready; input=uvdoc-grid-v2; native=BGR [0,1]; network=RGB"},
      {{"uvdoc-grid-v1", "BGR", "", true},  // a declared contract wins over the test mark
       "UVDoc CPU grid model ready; input=uvdoc-grid-v1; native=BGR [0,1]; "
       "network=legacy unspecified"},
      {{"", "", "", true},
       "UVDoc CPU grid model ready; input=test-only oracle; native=BGR [0,1]; "
       "network=legacy unspecified"},
      {{"", "", "", false},
       "UVDoc CPU grid model ready; input=legacy unversioned; native=BGR [0,1]; "
       "network=legacy unspecified"},
  };
  for (const Case& c : cases) EXPECT_EQ(uvdocReadyStatus(c.declaration), c.status);
}

TEST(UVDocModelContract, IdentityKeepsEmptyFieldsInPlace) {
  // Only the weights digest is present. The empty network colour and adapter leave three bars in a
  // row after BGR, and the absent upstream digest leaves two after w. Dropping empty fields would
  // let different declarations run together into one identity.
  RecordingLookup recording{{{"quendal.weights_sha256", "w"}}, {}};
  EXPECT_EQ(
      uvdocModelIdentity({"uvdoc-grid-v1", "BGR", "", false}, recording.lookup(), {"42", "-7"}),
      "uvdoc-grid-v1|BGR|||w||42|-7|native-bgr-f32-div255-488x712-white04-corner-v1");
}

// Gives each test real files to stat in a folder that is removed afterwards.
class UVDocFileFactsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running at the same time out of each other's folder.
    folder =
        std::filesystem::temp_directory_path() / ("uvdoc-file-facts-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
  }
  void TearDown() override { std::filesystem::remove_all(folder); }

  std::filesystem::path writeFile(const std::string& name, size_t bytes) {
    const std::filesystem::path path = folder / name;
    // The stream is a temporary that closes at the end of this statement, so the bytes are on file
    // before a test sets the write time.
    std::ofstream(path, std::ios::binary) << std::string(bytes, 'm');
    return path;
  }

  std::filesystem::path folder;
};

TEST_F(UVDocFileFactsTest, SizeAndWriteTimeInNanoseconds) {
  const std::filesystem::path model = writeFile("uvdoc_grid.onnx", 1234);
  // The first entry is the access time, left as it is by UTIME_OMIT; the second is the write time
  // that the test pins.
  const timespec times[2] = {{0, UTIME_OMIT}, {1700000000, 123456789}};
  ASSERT_EQ(::utimensat(AT_FDCWD, model.c_str(), times, 0), 0);
  const UVDocFileFacts facts = readUVDocFileFacts(model.string());
  EXPECT_EQ(facts.size, "1234");
  EXPECT_EQ(facts.writeTime, "1700000000123456789");

  const std::filesystem::path link = folder / "linked.onnx";
  // The link has its own length and a current write time, so getting 1234 and the pinned time
  // proves that it was followed.
  std::filesystem::create_symlink(model, link);
  const UVDocFileFacts linked = readUVDocFileFacts(link.string());  // the target's facts
  EXPECT_EQ(linked.size, "1234");
  EXPECT_EQ(linked.writeTime, "1700000000123456789");
}

TEST_F(UVDocFileFactsTest, BeforeTheEpochIsNegative) {
  const std::filesystem::path model = writeFile("old.onnx", 0);
  // The nanoseconds count forward from the second even before the epoch: -2 s + 0.5 s = -1.5 s, or
  // -1500000000 ns. Joining the two parts as text would go wrong here.
  const timespec times[2] = {{0, UTIME_OMIT}, {-2, 500000000}};
  ASSERT_EQ(::utimensat(AT_FDCWD, model.c_str(), times, 0), 0);
  const UVDocFileFacts facts = readUVDocFileFacts(model.string());
  EXPECT_EQ(facts.size, "0");
  EXPECT_EQ(facts.writeTime, "-1500000000");
}

TEST_F(UVDocFileFactsTest, UnreadableFactsHaveFixedTexts) {
  for (const std::filesystem::path& path :
       {folder / "missing.onnx", folder / "missing" / "below.onnx", std::filesystem::path()}) {
    const UVDocFileFacts facts = readUVDocFileFacts(path.string());
    // This is 2^64 - 1, the value std::filesystem::file_size reports on error. It keeps an
    // unreadable file apart from an empty one, whose size is "0".
    EXPECT_EQ(facts.size, "18446744073709551615") << path;
    EXPECT_EQ(facts.writeTime, "0") << path;
  }
  const std::filesystem::path dangling = folder / "dangling.onnx";
  // The link itself exists but its target does not, which counts as unreadable because links are
  // followed.
  std::filesystem::create_symlink(folder / "gone.onnx", dangling);
  EXPECT_EQ(readUVDocFileFacts(dangling.string()).size, "18446744073709551615");
}

}  // namespace
}  // namespace quendal::bookscan
