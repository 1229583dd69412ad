// The SDK's OCR functions as the application tests see them (through the linker's wrapping,
// like FakeSdk): a scripted engine that is available or not, offers a language list and
// "recognises" by writing a scripted file, recording each request and the thread it ran on.
// The image writing and drawing calls are scripted through FakeSdk::queueStatus (SaveImage,
// Watermark, Rotate). Any thread may script and observe.
#pragma once

#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace folivox::testing {

struct FakeOcrRequest {
  int imageCount = 0;
  std::string language;
  int format = 0;
  std::string path;
  int reserved = 0;
  std::thread::id thread;
};

struct FakeOcrScript {
  bool available = false;
  std::vector<std::string> languages;
  int status = 0;  // what tavisk_ocr_batch_to_file answers
  // Writes the "recognised" file at the path for the format (0 text, 1 Word, 2 Excel); none
  // writes nothing.
  std::function<void(const std::string& path, int format)> write;
};

class FakeOcr {
 public:
  static FakeOcr& instance();
  // Unavailable, no languages, no requests.
  void reset();
  void setScript(FakeOcrScript script);
  std::vector<FakeOcrRequest> requests();
  // Calls of tavisk_get_ocr_languages whose array was not yet freed.
  int languageArraysHeld();

  struct State;

 private:
  FakeOcr();
  State* state_;
  friend struct FakeOcrAccess;
};

}  // namespace folivox::testing
