// The OCR function interface: recognition into text and files, languages, availability and
// orientation. Every function but the text writer holds the engine mutex for its whole call.

#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "core/Image.h"
#include "core/Log.h"
#include "export/OcrTextWriter.h"
#include "ocr/IOCREngine.h"
#include "ocr/OCREngineFactory.h"
#include "tavisk/tavisk_imageops.h"
#include "tavisk/tavisk_ocr.h"

namespace {

using tavisk::writeLog;

constexpr const char* kDefaultLanguage = "eng";

// A null language falls back to the default; an empty string is passed on as it stands.
const char* languageOf(const tavisk_ocr_config& config) {
  return config.language != nullptr ? config.language : kDefaultLanguage;
}

// The engine when it exists and is available, else null.
tavisk::IOCREngine* availableEngine() {
  tavisk::IOCREngine* engine = tavisk::getOCREngine();
  return engine != nullptr && engine->isAvailable() ? engine : nullptr;
}

// The copy comes from malloc, so its owner has to release it with free. Null means that the
// allocation failed; an empty text still gives a one-byte string.
char* copyText(const std::string& text) {
  const size_t length = std::strlen(text.c_str());  // up to the first NUL byte
  auto* copy = static_cast<char*>(std::malloc(length + 1));
  if (copy != nullptr) {
    std::memcpy(copy, text.c_str(), length);
    copy[length] = '\0';
  }
  return copy;
}

// Lets a unique_ptr give an image back through the library's own release call on every way out of
// a scope.
struct ImageRelease {
  void operator()(tavisk_image* image) const { tavisk_image_release(image); }
};

}  // namespace

extern "C" {

TAVISK_API tavisk_ocr_config* tavisk_create_default_ocr_config(tavisk_ocr_config* config) {
  // The default language points to a string constant, so the caller must not free it. A null
  // config is passed back untouched.
  if (config != nullptr) *config = {kDefaultLanguage, 0, 0};
  return config;
}

TAVISK_API int tavisk_is_ocr_available(void) {
  try {
    std::lock_guard lock(tavisk::ocrEngineMutex());
    // Asking may itself create and start the engine, or retry a failed start, so the first call
    // can take much longer than a plain query.
    const int available = availableEngine() != nullptr ? 1 : 0;
    writeLog(TAVISK_LOG_INFO, "ocr", "[tavisk_is_ocr_available] %d", available);
    return available;
  } catch (const std::exception&) {
    return 0;
  }
}

// Gives the caller an array of separately allocated strings, to be released by
// tavisk_free_ocr_languages with the same count. Null with a count of 0 stands for an unavailable
// engine, an empty list, a failed array allocation or an exception.
TAVISK_API char** tavisk_get_ocr_languages(int* count) {
  try {
    std::lock_guard lock(tavisk::ocrEngineMutex());
    if (count == nullptr) return nullptr;
    *count = 0;
    tavisk::IOCREngine* engine = availableEngine();
    if (engine == nullptr) {
      writeLog(TAVISK_LOG_ERROR, "ocr", "[tavisk_get_ocr_languages] engine not available");
      return nullptr;
    }
    const std::vector<std::string> names = engine->languages();
    *count = static_cast<int>(names.size());
    writeLog(TAVISK_LOG_INFO, "ocr", "[tavisk_get_ocr_languages] count=%d", *count);
    if (names.empty()) return nullptr;
    auto** list = static_cast<char**>(std::malloc(names.size() * sizeof(char*)));
    if (list == nullptr) {
      *count = 0;
      return nullptr;
    }
    // An entry is null when its copy could not be allocated. The count still includes it, so
    // readers have to check entries; freeing a null entry does nothing.
    for (size_t i = 0; i < names.size(); ++i) list[i] = copyText(names[i]);
    return list;
  } catch (const std::exception&) {
    if (count != nullptr) *count = 0;
    return nullptr;
  }
}

// The count must be the one tavisk_get_ocr_languages reported: a smaller one leaks strings, a
// larger one reads past the array.
TAVISK_API void tavisk_free_ocr_languages(char** languages, int count) {
  if (languages == nullptr) return;
  for (int i = 0; i < count; ++i) std::free(languages[i]);
  std::free(languages);
}

// Returns null when the request could not be run, else a result that the caller releases with
// tavisk_free_ocr_result. A non-null result does not yet mean that text was found; that is what
// its success field tells.
TAVISK_API tavisk_ocr_result* tavisk_ocr_image(const tavisk_image* image,
                                               const tavisk_ocr_config* config) {
  tavisk_image work;
  // Done before the mutex is taken, so an unusable image is refused without waiting for another
  // thread's OCR call to end.
  if (!tavisk::normalizeImage(image, work)) return nullptr;
  try {
    std::lock_guard lock(tavisk::ocrEngineMutex());
    if (config == nullptr) return nullptr;
    tavisk::IOCREngine* engine = availableEngine();
    if (engine == nullptr) {
      writeLog(TAVISK_LOG_ERROR, "ocr", "[tavisk_ocr_image] engine not available");
      return nullptr;
    }
    const char* language = languageOf(*config);
    writeLog(TAVISK_LOG_INFO, "ocr", "[tavisk_ocr_image] %dx%d lang=%s", work.width, work.height,
             language);
    auto* result = static_cast<tavisk_ocr_result*>(std::calloc(1, sizeof(tavisk_ocr_result)));
    if (result == nullptr) return nullptr;
    const std::string text = engine->recognize(work, language);
    result->text = copyText(text);
    // Judged by the copy, not by the engine's string: a blank page, a failed recognition, a text
    // starting with a NUL byte and a failed copy all give 0.
    result->success = result->text != nullptr && result->text[0] != '\0' ? 1 : 0;
    result->reserved = nullptr;
    return result;
  } catch (const std::exception&) {
    return nullptr;
  }
}

// Frees the text before the struct that points to it. The reserved field is freed too, so anything
// stored there has to come from malloc.
TAVISK_API void tavisk_free_ocr_result(tavisk_ocr_result* result) {
  if (result == nullptr) return;
  std::free(result->text);
  std::free(result->reserved);
  std::free(result);
}

// Returns 0 when the engine reports the file as written and -1 for every failure; the log tells a
// refused argument from a missing engine.
TAVISK_API int tavisk_ocr_to_file(const tavisk_image* image, const char* path,
                                  const tavisk_ocr_config* config) {
  tavisk_image work;
  if (!tavisk::normalizeImage(image, work)) return -1;
  try {
    std::lock_guard lock(tavisk::ocrEngineMutex());
    if (path == nullptr || config == nullptr) {
      writeLog(TAVISK_LOG_ERROR, "ocr",
               "[tavisk_ocr_to_file] invalid args image=%p path=%p config=%p",
               static_cast<const void*>(image), static_cast<const void*>(path),
               static_cast<const void*>(config));
      return -1;
    }
    tavisk::IOCREngine* engine = availableEngine();
    if (engine == nullptr) {
      writeLog(TAVISK_LOG_ERROR, "ocr", "[tavisk_ocr_to_file] engine not available");
      return -1;
    }
    const char* language = languageOf(*config);
    writeLog(TAVISK_LOG_INFO, "ocr", "[tavisk_ocr_to_file] %dx%d lang=%s format=%d path=%s",
             work.width, work.height, language, config->format, path);
    const bool success = engine->recognizeToFile(work, language, path, config->format);
    writeLog(TAVISK_LOG_INFO, "ocr", "[tavisk_ocr_to_file] success=%d", success ? 1 : 0);
    return success ? 0 : -1;
  } catch (const std::exception&) {
    return -1;
  }
}

// Writes several images through one engine call. Every image is checked and normalised before that
// call, so a single bad one fails the whole batch before the engine is handed a page.
TAVISK_API int tavisk_ocr_batch_to_file(const tavisk_image* const* images, int count,
                                        const char* path, const tavisk_ocr_config* config) {
  try {
    std::lock_guard lock(tavisk::ocrEngineMutex());
    if (images == nullptr || count <= 0 || path == nullptr || config == nullptr) {
      writeLog(TAVISK_LOG_ERROR, "ocr",
               "[tavisk_ocr_batch_to_file] invalid args images=%p count=%d path=%p config=%p",
               static_cast<const void*>(images), count, static_cast<const void*>(path),
               static_cast<const void*>(config));
      return -1;
    }
    tavisk::IOCREngine* engine = availableEngine();
    if (engine == nullptr) {
      writeLog(TAVISK_LOG_ERROR, "ocr", "[tavisk_ocr_batch_to_file] engine not available");
      return -1;
    }
    const char* language = languageOf(*config);
    writeLog(TAVISK_LOG_INFO, "ocr",
             "[tavisk_ocr_batch_to_file] count=%d lang=%s format=%d path=%s", count, language,
             config->format, path);
    std::vector<const tavisk_image*> slots(static_cast<size_t>(count));
    if (!tavisk::collectImages(slots, images, false)) return -1;
    // The engine reads BGR; RGB images are handed over as normalised copies.
    std::vector<tavisk_image> works(slots.size());
    // `works` has its full size before this loop, so the addresses stored in `slots` stay valid;
    // growing it here could move the images and leave the slots dangling. It also has to outlive
    // the engine call below.
    for (size_t i = 0; i < slots.size(); ++i) {
      if (!tavisk::normalizeImage(slots[i], works[i])) return -1;
      slots[i] = &works[i];
    }
    const bool success = engine->recognizeBatchToFile(slots, language, path, config->format);
    writeLog(TAVISK_LOG_INFO, "ocr", "[tavisk_ocr_batch_to_file] success=%d", success ? 1 : 0);
    return success ? 0 : -1;
  } catch (const std::bad_alloc&) {
    return -400;
  } catch (const std::exception&) {
    return -1;
  }
}

// Works on texts the caller already has and asks for no engine, so it also runs where none is
// available and does not wait for the engine mutex.
TAVISK_API int tavisk_ocr_text_to_file(const char* const* texts, int count, const char* path,
                                       int format) {
  try {
    if (texts == nullptr || count <= 0 || path == nullptr) {
      writeLog(TAVISK_LOG_ERROR, "ocr",
               "[tavisk_ocr_text_to_file] invalid args texts=%p count=%d path=%p",
               static_cast<const void*>(texts), count, static_cast<const void*>(path));
      return -1;
    }
    std::vector<std::string> pages;
    pages.reserve(static_cast<size_t>(count));
    // A null text becomes an empty page instead of being skipped, so page numbers keep matching
    // the caller's array: {"a", null, "b"} gives three pages.
    for (int i = 0; i < count; ++i) pages.emplace_back(texts[i] != nullptr ? texts[i] : "");
    const bool success = tavisk::ocr_text_writer(pages, path, format);
    writeLog(TAVISK_LOG_INFO, "ocr",
             "[tavisk_ocr_text_to_file] count=%d format=%d success=%d path=%s", count, format,
             success ? 1 : 0, path);
    return success ? 0 : -1;
  } catch (const std::exception&) {
    return -1;
  }
}

// Tries large images at half size first and repeats at full size when that answer is missing or
// too weak. The engine writes straight into the caller's variables, so after a return of -1 their
// contents must not be used.
TAVISK_API int tavisk_ocr_detect_orientation(const tavisk_image* image, int* rotation,
                                             float* confidence) {
  tavisk_image work;
  if (!tavisk::normalizeImage(image, work)) return -1;
  try {
    std::lock_guard lock(tavisk::ocrEngineMutex());
    if (rotation == nullptr || confidence == nullptr) return -1;
    tavisk::IOCREngine* engine = availableEngine();
    if (engine == nullptr) {
      writeLog(TAVISK_LOG_ERROR, "ocr", "[tavisk_ocr_detect_orientation] engine not available");
      return -1;
    }
    // The shorter side decides: 2000x3000 is first tried as 1000x1500, while 1400x3000 goes
    // straight to full size. The angle needs no scaling back, since it does not depend on the
    // image's size.
    if (std::min(work.width, work.height) >= 1500) {
      std::unique_ptr<tavisk_image, ImageRelease> half(tavisk_zoom_image(&work, 0.5f));
      // A failed zoom is no error; the full-size call below then does the work alone.
      if (half) {
        // Copied from `work` so that both tries describe their pixels in the same way.
        half->format = work.format;
        // A half-size answer with confidence 1.9 is dropped and the full image decides, even if
        // its own confidence turns out lower.
        if (engine->detectOrientation(*half, *rotation, *confidence) && *confidence >= 2.0f) {
          return 0;
        }
      }
    }
    // No confidence limit applies here: a weak answer still returns 0, and the caller has to judge
    // it by the confidence.
    return engine->detectOrientation(work, *rotation, *confidence) ? 0 : -1;
  } catch (const std::exception&) {
    return -1;
  }
}

}  // extern "C"
