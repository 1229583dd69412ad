// The wrapped OCR and image-writing functions; see FakeSdkOutput.h and FakeSdkFunctions.cpp.
#include "FakeSdkOutput.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <mutex>

#include "FakeSdkState.h"
#include "tavisk/tavisk_image_export.h"
#include "tavisk/tavisk_imageops.h"
#include "tavisk/tavisk_ocr.h"
#include "tavisk/tavisk_watermark.h"

namespace folivox::testing {

// Replaces the OCR functions with a scripted fake and passes image writing, watermarking and
// rotation to the real SDK unless a test scripts a failure. OCR calls read their script and log
// their requests in this state, under its own mutex. The image calls use FakeSdk's journal and
// queued statuses instead, under that state's mutex. Neither mutex is held while the real SDK or
// the test's write function runs.
struct FakeOcr::State {
  std::mutex mutex;  // guards everything below
  FakeOcrScript script;
  std::vector<FakeOcrRequest> requests;
  int heldArrays = 0;
};

// The way for the C functions below to reach the OCR state. The reference comes back unlocked, so
// each of them locks the mutex itself.
struct FakeOcrAccess {
  static FakeOcr::State& state() { return *FakeOcr::instance().state_; }
};

FakeOcr::FakeOcr() : state_(new State) {}

FakeOcr& FakeOcr::instance() {
  static FakeOcr* ocr = new FakeOcr;  // never destroyed: wrapped calls may come at exit
  return *ocr;
}

void FakeOcr::reset() {
  std::lock_guard lock(state_->mutex);
  state_->script = {};
  state_->requests.clear();
  // Arrays should be freed before a reset; one freed afterwards takes the count to -1.
  state_->heldArrays = 0;
}

void FakeOcr::setScript(FakeOcrScript script) {
  std::lock_guard lock(state_->mutex);
  state_->script = std::move(script);
}

std::vector<FakeOcrRequest> FakeOcr::requests() {
  std::lock_guard lock(state_->mutex);
  // Returns a copy, so a test can go through it while further OCR calls arrive.
  return state_->requests;
}

int FakeOcr::languageArraysHeld() {
  std::lock_guard lock(state_->mutex);
  return state_->heldArrays;
}

}  // namespace folivox::testing

using folivox::testing::FakeOcrAccess;
using folivox::testing::FakeSdk;
using folivox::testing::SdkCall;

namespace {

FakeSdk::State& fake() { return FakeSdk::instance().state(); }

// Records the call and answers its queued status, if one is queued.
std::optional<int> scriptedImageCall(SdkCall call) {
  std::lock_guard lock(fake().mutex);
  fake().record(call);
  // An empty result means no status was queued, which is different from a queued 0.
  return fake().scripted(call);
}

}  // namespace

extern "C" {

int __real_tavisk_save_image(const tavisk_image* image, const char* path, int type, int quality);
tavisk_image* __real_tavisk_watermark_image(const tavisk_image* image,
                                            const tavisk_watermark_config* config);
tavisk_image* __real_tavisk_rotate_image(const tavisk_image* image, double angle);

int __wrap_tavisk_save_image(const tavisk_image* image, const char* path, int type, int quality) {
  // Wins over the full disk and writes no file.
  if (auto status = scriptedImageCall(SdkCall::SaveImage)) return *status;
  bool diskFull;
  {
    std::lock_guard lock(fake().mutex);
    diskFull = fake().diskFull;
  }
  // The file is first written in full, since the full disk is imitated by cutting it. A genuine
  // failure keeps its own status.
  const int status = __real_tavisk_save_image(image, path, type, quality);
  if (!diskFull || status != 0) return status;
  // What the disk took before it filled up: the first bytes, and the error of the short write.
  std::error_code ignored;
  std::filesystem::resize_file(path, 16, ignored);
  // Set after the resize, which could change errno itself.
  errno = ENOSPC;
  return -1;
}

tavisk_image* __wrap_tavisk_watermark_image(const tavisk_image* image,
                                            const tavisk_watermark_config* config) {
  // Any queued status gives null, even 0, because only its presence is tested.
  if (scriptedImageCall(SdkCall::Watermark)) return nullptr;
  return __real_tavisk_watermark_image(image, config);
}

tavisk_image* __wrap_tavisk_rotate_image(const tavisk_image* image, double angle) {
  if (scriptedImageCall(SdkCall::Rotate)) return nullptr;
  return __real_tavisk_rotate_image(image, angle);
}

int __wrap_tavisk_is_ocr_available(void) {
  auto& ocr = FakeOcrAccess::state();
  std::lock_guard lock(ocr.mutex);
  return ocr.script.available ? 1 : 0;
}

char** __wrap_tavisk_get_ocr_languages(int* count) {
  auto& ocr = FakeOcrAccess::state();
  std::lock_guard lock(ocr.mutex);
  // Zeroed first, so a null answer goes with a count of 0.
  if (count) *count = 0;
  if (!ocr.script.available || ocr.script.languages.empty()) return nullptr;
  const size_t size = ocr.script.languages.size();
  char** names = new char*[size];
  for (size_t i = 0; i < size; ++i) {
    names[i] = new char[ocr.script.languages[i].size() + 1];
    std::strcpy(names[i], ocr.script.languages[i].c_str());
  }
  // Counts whole arrays, not names: two languages add 1 here, and freeing them takes 1 off.
  ++ocr.heldArrays;
  if (count) *count = static_cast<int>(size);
  return names;
}

void __wrap_tavisk_free_ocr_languages(char** languages, int count) {
  if (languages == nullptr) return;
  // The count must be the one handed out with the array, as it decides how many names are deleted.
  for (int i = 0; i < count; ++i) delete[] languages[i];
  delete[] languages;
  auto& ocr = FakeOcrAccess::state();
  std::lock_guard lock(ocr.mutex);
  --ocr.heldArrays;
}

tavisk_ocr_config* __wrap_tavisk_create_default_ocr_config(tavisk_ocr_config* config) {
  // The language points to a string literal, so nobody has to free it.
  if (config != nullptr) *config = {"eng", 0, 0};
  return config;
}

int __wrap_tavisk_ocr_batch_to_file(const tavisk_image* const* images, int count, const char* path,
                                    const tavisk_ocr_config* config) {
  auto& ocr = FakeOcrAccess::state();
  std::function<void(const std::string&, int)> write;
  int status = -1;
  {
    std::lock_guard lock(ocr.mutex);
    // Calls with unusable arguments are refused without being logged as requests.
    if (images == nullptr || count <= 0 || path == nullptr || config == nullptr) return -1;
    // Logged before the availability check, so a request refused for that reason still shows. A
    // null language is logged as empty text, and the thread id lets a test see where OCR ran.
    ocr.requests.push_back({count, config->language ? config->language : "", config->format, path,
                            config->reserved, std::this_thread::get_id()});
    if (!ocr.script.available) return -1;
    write = ocr.script.write;
    status = ocr.script.status;
  }
  // Runs on a copy taken under the lock, so the function may call FakeOcr itself. It runs whatever
  // the status is, which lets a test leave output behind and still report failure.
  if (write) write(path, config->format);
  return status;
}

}  // extern "C"
