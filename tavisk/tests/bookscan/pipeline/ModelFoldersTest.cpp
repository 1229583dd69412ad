/*
 * Checks where model files are looked for: in the paths named by environment variables first, then
 * in fixed sub-folders of the data directory or a given start folder, then in a limited number of
 * its ancestors. The fixture gives each of its tests an own temporary tree. The variables and the
 * data directory belong to the whole process, so they are reset between tests, or one test would
 * steer the search of the next. The last two tests need no tree and check the path helpers
 * directly.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "bookscan/pipeline/ModelFolders.h"
#include "core/DataDirectory.h"

namespace {

namespace fs = std::filesystem;
using namespace quendal::bookscan;

// A temporary tree; the variables and the data directory are cleared around every test.
class ModelFolders : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and test name keep programs running side by side out of each other's tree.
    root_ = fs::temp_directory_path() /
            ("tavisk-models-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A run that was killed may have left files under a reused process id, and these would be
    // found as models.
    fs::remove_all(root_);
    fs::create_directories(root_);
    clearVariables();
  }
  void TearDown() override {
    clearVariables();
    tavisk::setDataDirectory("");
    fs::remove_all(root_);
  }
  static void clearVariables() {
    for (const char* name : {"TAVISK_BOOKSCAN_MODELS", "QUENDAL_BOOKSCAN_MODEL_DIR",
                             "TAVISK_SEAL_MODEL", "QUENDAL_BOOKSCAN_SEAL_MODEL"}) {
      unsetenv(name);
    }
  }
  fs::path touch(const fs::path& relative) const {
    const fs::path path = root_ / relative;
    fs::create_directories(path.parent_path());
    std::ofstream(path) << "x";
    return path;
  }

  fs::path root_;
};

TEST_F(ModelFolders, VariablesComeFirstAndEmptyMeansUnset) {
  tavisk::setDataDirectory(root_.string());
  touch("bookscan-models/bundle.json");
  // Set but empty, so the search goes on to the data directory, where the bundle just made is
  // found.
  setenv("TAVISK_BOOKSCAN_MODELS", "", 1);
  EXPECT_EQ(bookscanModelDirectory(), root_ / "bookscan-models");
  // Taken as it is, even without a bundle there.
  setenv("QUENDAL_BOOKSCAN_MODEL_DIR", "/no/such/models", 1);
  EXPECT_EQ(bookscanModelDirectory(), fs::path("/no/such/models"));
  setenv("TAVISK_BOOKSCAN_MODELS", "/first", 1);
  EXPECT_EQ(bookscanModelDirectory(), fs::path("/first"));

  setenv("QUENDAL_BOOKSCAN_SEAL_MODEL", "/seal/second.onnx", 1);
  EXPECT_EQ(sealDetectorModelPath(), fs::path("/seal/second.onnx"));
  setenv("TAVISK_SEAL_MODEL", "/seal/first.onnx", 1);
  EXPECT_EQ(sealDetectorModelPath(), fs::path("/seal/first.onnx"));
}

TEST_F(ModelFolders, SubFoldersInOrderAndDirectoriesSkipped) {
  fs::create_directories(root_ / "bundle.json");  // a directory of that name does not count
  touch("Resources/bookscan-models/bundle.json");
  touch("tv_data/models/bundle.json");
  EXPECT_EQ(locateModelFileFrom({root_}, "bundle.json"),
            root_ / "Resources/bookscan-models" / "bundle.json");
  // This folder has the seal model but no bundle. Each file is searched for by itself, so the two
  // lookups below end in different folders.
  touch("bookscan-models/seal_detector.onnx");
  tavisk::setDataDirectory(root_.string());
  EXPECT_EQ(sealDetectorModelPath(), root_ / "bookscan-models" / "seal_detector.onnx");
  EXPECT_EQ(bookscanModelDirectory(), root_ / "Resources/bookscan-models");
}

TEST_F(ModelFolders, WalksUpFiveAncestorsOnly) {
  const fs::path deep = root_ / "a/b/c/d/e/f/g";
  fs::create_directories(deep);
  touch("a/b/model.onnx");  // five levels above g
  EXPECT_EQ(locateModelFileFrom({deep}, "model.onnx"), root_ / "a/b" / "model.onnx");
  fs::remove(root_ / "a/b/model.onnx");
  touch("a/model.onnx");  // six levels above: out of reach
  EXPECT_EQ(locateModelFileFrom({deep}, "model.onnx"), fs::path());
  // The empty start folder is passed over. Six steps up from g lead to a, which holds the file, so
  // no climb is needed. The dots stay in the result, and the expected path must spell them too.
  EXPECT_EQ(locateModelFileFrom({fs::path(), deep / "../../../../../.."}, "model.onnx"),
            deep / "../../../../../.." / "model.onnx");
}

TEST_F(ModelFolders, NothingFoundGivesEmptyPaths) {
  tavisk::setDataDirectory(root_.string());
  EXPECT_EQ(bookscanModelDirectory(), fs::path());
  EXPECT_EQ(sealDetectorModelPath(), fs::path());
}

// A trailing separator does not count as an empty last element: "/a/b/c/" gives "/a/b", where
// std::filesystem's parent_path would give "/a/b/c". The root is its own parent, and a backslash
// separates too.
TEST(ParentFolder, DropsTheLastElementAndItsSeparators) {
  struct Case {
    const char* path;
    const char* parent;
  } cases[] = {{"/a/b/c", "/a/b"}, {"/a/b//c", "/a/b"}, {"/a/b/c/", "/a/b"}, {"/a", "/"},
               {"/", "/"},         {"a\\b", "a"},       {"name", ""},        {"", ""}};
  for (const Case& c : cases) EXPECT_EQ(parentFolder(c.path), fs::path(c.parent)) << c.path;
}

TEST(ModuleDirectory, IsTheProgramHoldingTheSdk) {
  // The tests link the SDK statically, so its code lies in the test program.
  EXPECT_EQ(moduleDirectory(), executableDirectory());
  EXPECT_TRUE(fs::is_directory(executableDirectory()));
  EXPECT_TRUE(fs::exists(executableDirectory() / "tavisk_bookscan_tests"));
}

}  // namespace
