#pragma once

// The scripted engine library, loaded by the test itself so that its script outlives the SDK's
// loading and unloading of it, and a private temporary folder for the SDK's hand-over files.

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "LogCapture.h"
#include "fake/FakeOcrEngineControl.h"
#include "ocr/OCREngineFactory.h"

namespace tavisk::testing {

class FakeEngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    library = dlopen(TAVISK_FAKE_OCR_ENGINE, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    reset = entry<fake_ocr_reset_fn>("fake_ocr_reset");
    setLanguages = entry<fake_ocr_set_languages_fn>("fake_ocr_set_languages");
    setText = entry<fake_ocr_set_text_fn>("fake_ocr_set_text");
    fail = entry<fake_ocr_fail_fn>("fake_ocr_fail");
    setInitialize = entry<fake_ocr_set_initialize_fn>("fake_ocr_set_initialize");
    calls = entry<fake_ocr_calls_fn>("fake_ocr_calls");
    reset();
    tempFolder =
        std::filesystem::temp_directory_path() / ("tavisk-ocr-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(tempFolder / "out");
    previousTmp = getenv("TMPDIR") != nullptr ? getenv("TMPDIR") : "";
    setenv("TMPDIR", tempFolder.c_str(), 1);
    // The hand-over folder prefers the user's runtime folder: point it here too.
    previousRuntime = getenv("XDG_RUNTIME_DIR") != nullptr ? getenv("XDG_RUNTIME_DIR") : "";
    setenv("XDG_RUNTIME_DIR", tempFolder.c_str(), 1);
  }
  void TearDown() override {
    releaseOCREngine();
    if (previousTmp.empty()) {
      unsetenv("TMPDIR");
    } else {
      setenv("TMPDIR", previousTmp.c_str(), 1);
    }
    if (previousRuntime.empty()) {
      unsetenv("XDG_RUNTIME_DIR");
    } else {
      setenv("XDG_RUNTIME_DIR", previousRuntime.c_str(), 1);
    }
    std::filesystem::remove_all(tempFolder);
    if (library != nullptr) dlclose(library);
  }
  template <class F>
  F entry(const char* name) {
    auto function = reinterpret_cast<F>(dlsym(library, name));
    EXPECT_NE(function, nullptr) << name;
    return function;
  }
  // Whether the engine saw the call (one line of its call list).
  bool called(const std::string& line) const {
    return ("\n" + std::string(calls())).find("\n" + line + "\n") != std::string::npos;
  }
  // Whether the SDK left nothing in the temporary folder (outputs go to its "out" folder).
  bool tempFolderEmpty() const {
    return std::distance(std::filesystem::directory_iterator(tempFolder),
                         std::filesystem::directory_iterator()) == 1;
  }
  std::filesystem::path output(const char* name) const { return tempFolder / "out" / name; }

  void* library = nullptr;
  fake_ocr_reset_fn reset = nullptr;
  fake_ocr_set_languages_fn setLanguages = nullptr;
  fake_ocr_set_text_fn setText = nullptr;
  fake_ocr_fail_fn fail = nullptr;
  fake_ocr_set_initialize_fn setInitialize = nullptr;
  fake_ocr_calls_fn calls = nullptr;
  std::filesystem::path tempFolder;
  std::string previousTmp;
  std::string previousRuntime;
  LogCapture log;
};

}  // namespace tavisk::testing
