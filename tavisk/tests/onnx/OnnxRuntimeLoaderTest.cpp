#include <dlfcn.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "core/ProgramFolders.h"
#include "core/onnx/OnnxRuntimeLoader.h"

namespace {

namespace fs = std::filesystem;
using tavisk::OnnxRuntimeLoader;

// A fresh folder per test that may hold a file named like the runtime.
class LoaderFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() /
              ("tavisk-loader-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  fs::path runtimePath() const { return folder_ / tavisk::kOnnxRuntimeLibraryName; }
  void placeRuntime(const fs::path& library) const { fs::copy_file(library, runtimePath()); }

  fs::path folder_;
};

OnnxRuntimeLoader productionLoader() {
  return OnnxRuntimeLoader(OnnxRuntimeLoader::VersionQuery(), &tavisk::loadLibraryQuietly);
}

TEST_F(LoaderFolder, MissingRuntimeReportsCode126AndIsNotRetried) {
  int loads = 0;
  OnnxRuntimeLoader loader(OnnxRuntimeLoader::VersionQuery(), [&](const fs::path& path) {
    ++loads;
    return tavisk::loadLibraryQuietly(path);
  });
  std::string status;
  EXPECT_FALSE(loader.load(folder_, status));
  EXPECT_EQ(status, "onnxruntime-load-failed:126");
  // A runtime placed later is not used: one attempt per loader.
  placeRuntime(TAVISK_ONNXRUNTIME_LIBRARY);
  std::string again;
  EXPECT_FALSE(loader.load(folder_, again));
  EXPECT_EQ(again, "onnxruntime-load-failed:126");
  EXPECT_EQ(loads, 1);
  EXPECT_EQ(loader.api(), nullptr);
}

TEST_F(LoaderFolder, UnloadableFileReportsTheErrorNumber) {
  std::ofstream(runtimePath()) << "not a library";
  OnnxRuntimeLoader loader = productionLoader();
  std::string status;
  EXPECT_FALSE(loader.load(folder_, status));
  ASSERT_EQ(status.rfind("onnxruntime-load-failed:", 0), 0u) << status;
  const int code = std::stoi(status.substr(std::string("onnxruntime-load-failed:").size()));
  EXPECT_GT(code, 0);
  EXPECT_NE(code, 126);
}

TEST_F(LoaderFolder, LibraryWithoutTheApiIsRefusedAndUnloaded) {
  for (const char* fake : {TAVISK_FAKE_RUNTIME_NO_ENTRY, TAVISK_FAKE_RUNTIME_NO_API}) {
    fs::remove(runtimePath());
    placeRuntime(fake);
    OnnxRuntimeLoader loader = productionLoader();
    std::string status;
    EXPECT_FALSE(loader.load(folder_, status)) << fake;
    EXPECT_EQ(status, "onnxruntime-api-unavailable:required=23") << fake;
    EXPECT_EQ(dlopen(runtimePath().c_str(), RTLD_NOW | RTLD_NOLOAD), nullptr) << fake;
  }
}

TEST_F(LoaderFolder, EmptySdkFolderIsReported) {
  OnnxRuntimeLoader loader = productionLoader();
  std::string status;
  EXPECT_FALSE(loader.load(fs::path(), status));
  EXPECT_EQ(status, "onnxruntime-sdk-directory-unavailable");
}

TEST_F(LoaderFolder, VersionGateTextsAndNoLoadOnAnOldSystem) {
  struct Case {
    std::optional<tavisk::PlatformVersion> version;
    const char* status;
  } cases[] = {{std::nullopt, "windows-version-query-failed;legacy-crop"},
               {tavisk::PlatformVersion{6, 3}, "windows-version-unsupported-for-onnxruntime:6.3"},
               {tavisk::PlatformVersion{10, 0}, "onnxruntime-load-failed:126"}};
  for (const Case& c : cases) {
    int loads = 0;
    OnnxRuntimeLoader loader([&] { return c.version; },
                             [&](const fs::path& path) {
                               ++loads;
                               return tavisk::loadLibraryQuietly(path);
                             });
    std::string status;
    EXPECT_FALSE(loader.load(folder_, status));
    EXPECT_EQ(status, c.status);
    EXPECT_EQ(loads, c.version && c.version->major >= 10 ? 1 : 0) << c.status;
  }
}

TEST_F(LoaderFolder, RealRuntimeIsReady) {
  placeRuntime(TAVISK_ONNXRUNTIME_LIBRARY);
  OnnxRuntimeLoader loader = productionLoader();
  std::string status;
  EXPECT_TRUE(loader.load(folder_, status));
  EXPECT_EQ(status, "CPU-ONNX-runtime-ready");
  EXPECT_NE(loader.api(), nullptr);
}

// The test program carries the SDK's code and has the runtime beside it.
TEST(ProcessLoader, ConcurrentFirstCallsShareOneOutcome) {
  std::vector<std::string> statuses(4);
  std::vector<int> ready(4);
  std::vector<std::thread> threads;
  for (size_t i = 0; i < statuses.size(); ++i) {
    threads.emplace_back([&, i] { ready[i] = tavisk::ensureOnnxRuntime(statuses[i]); });
  }
  for (std::thread& thread : threads) thread.join();
  for (size_t i = 0; i < statuses.size(); ++i) {
    EXPECT_EQ(ready[i], 1);
    EXPECT_EQ(statuses[i], "CPU-ONNX-runtime-ready");
  }
  EXPECT_NE(tavisk::onnxRuntimeApi(), nullptr);
  EXPECT_EQ(tavisk::moduleDirectory(), tavisk::executableDirectory());
}

}  // namespace
