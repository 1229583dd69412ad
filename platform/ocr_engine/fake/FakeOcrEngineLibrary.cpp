// A scriptable engine library for tests: the real object model over a backend that
// "recognises" a scripted text and fails the methods it is told to.

#include <map>
#include <mutex>
#include <sstream>
#include <string>

#include "engine/EngineEntries.h"
#include "engine/EngineError.h"
#include "fake/FakeOcrEngineControl.h"

namespace {

constexpr const char* kDefaultLanguages =
    "English=eng;ChinesePRC=chi_sim;ChineseTaiwan=chi_tra;Russian=rus";

// One scripted answer of an object method: gate() throws a negative code with the description and
// returns other codes as they are.
struct Failure {
  int32_t code;
  std::string description;
};

struct Script {
  std::string languages = kDefaultLanguages;
  std::string text = "fake text";
  std::map<std::string, Failure> failures;
  int32_t initializeCode = 0;
  bool giveEngine = true;
  std::string calls;
};

std::mutex scriptMutex;
Script script;  // guarded by scriptMutex

// Empty parts in the middle are kept, but a trailing separator adds none: "a;;b" gives "a", "" and
// "b", "a;" gives just "a", and an empty text gives no parts.
std::vector<std::string> split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::string part;
  std::istringstream stream(text);
  while (std::getline(stream, part, separator)) parts.push_back(part);
  return parts;
}

class ScriptedBackend final : public ocr_engine::RecognitionBackend {
 public:
  std::vector<ocr_engine::LanguageInfo> languages() const override {
    std::lock_guard lock(scriptMutex);
    std::vector<ocr_engine::LanguageInfo> offered;
    for (const std::string& entry : split(script.languages, ';')) {
      const size_t equals = entry.find('=');
      // An entry without '=' is dropped. "English=eng,deu" becomes the name "English" with the
      // bases "eng" and "deu".
      if (equals == std::string::npos) continue;
      offered.push_back({entry.substr(0, equals), split(entry.substr(equals + 1), ',')});
    }
    return offered;
  }

  std::vector<ocr_engine::RecognisedPage> recognise(const std::vector<std::string>& imageFiles,
                                                    const std::vector<std::string>& bases,
                                                    int32_t scriptMask) override {
    std::lock_guard lock(scriptMutex);
    std::string joined;
    // Bases are joined by plus signs for the record, so "eng" and "rus" are logged as "eng+rus".
    for (const std::string& base : bases) joined += (joined.empty() ? "" : "+") + base;
    script.calls += "recognise files=" + std::to_string(imageFiles.size()) + " bases=" + joined +
                    " mask=" + std::to_string(scriptMask) + "\n";
    ocr_engine::RecognisedPage page;
    for (const std::string& line : split(script.text, '\n')) {
      ocr_engine::RecognisedLine recognised;
      for (const std::string& word : split(line, ' ')) {
        // Repeated spaces make empty parts, which are not words. Every word gets confidence 90 and
        // an empty box.
        if (!word.empty()) recognised.words.push_back({word, 90.0f, 0, 0, 0, 0});
      }
      // A blank line of the script stays as a line without words, so its line feed survives when
      // the page is turned back into text.
      page.lines.push_back(std::move(recognised));
    }
    if (script.text.empty()) page.lines.clear();
    // Each image gets its own copy of the one scripted page; the image files themselves are not
    // opened.
    return std::vector<ocr_engine::RecognisedPage>(imageFiles.size(), page);
  }

  ocr_engine::Result gate(const char* operation) override {
    std::lock_guard lock(scriptMutex);
    // Recorded before the failure lookup, so a method that is told to fail still shows in the
    // calls.
    script.calls += std::string(operation) + "\n";
    const auto found = script.failures.find(operation);
    if (found == script.failures.end()) return ocr_engine::kOk;
    if (found->second.code < 0) {
      // The description can only travel with an exception, so negative codes are thrown rather
      // than returned. The lock is released as the stack unwinds.
      throw ocr_engine::EngineError(found->second.code, found->second.description);
    }
    return found->second.code;
  }
};

}  // namespace

OCR_ENGINE_EXPORT ocr_engine::Result InitializeEngine(ocr_engine::IEngine** engine) {
  int32_t code;
  bool give;
  {
    // The backend's methods take this same non-recursive mutex, so the settings are copied out and
    // the lock is dropped before an engine is built over that backend.
    std::lock_guard lock(scriptMutex);
    script.calls += "InitializeEngine\n";
    code = script.initializeCode;
    give = script.giveEngine;
  }
  // Without an engine the scripted code is returned as it stands, even a success code, and the
  // caller's pointer is cleared.
  if (!give) {
    if (engine != nullptr) *engine = nullptr;
    return code;
  }
  const ocr_engine::Result result =
      ocr_engine::initializeEngineOver(std::make_shared<ScriptedBackend>(), engine);
  // A real failure to build the engine wins over the scripted code. Otherwise the scripted code is
  // returned, even a negative one beside an engine that was handed out.
  return result < 0 ? result : code;
}

OCR_ENGINE_EXPORT ocr_engine::Result DeinitializeEngine() {
  std::lock_guard lock(scriptMutex);
  script.calls += "DeinitializeEngine\n";
  return ocr_engine::kOk;
}

OCR_ENGINE_EXPORT void fake_ocr_reset() {
  std::lock_guard lock(scriptMutex);
  // Assigning a fresh Script restores the member defaults and drops the failures and recorded
  // calls together.
  script = Script{};
}

OCR_ENGINE_EXPORT void fake_ocr_set_languages(const char* languages) {
  std::lock_guard lock(scriptMutex);
  script.languages = languages == nullptr ? "" : languages;
}

OCR_ENGINE_EXPORT void fake_ocr_set_text(const char* text) {
  std::lock_guard lock(scriptMutex);
  script.text = text == nullptr ? "" : text;
}

OCR_ENGINE_EXPORT void fake_ocr_fail(const char* operation, int32_t code, const char* description) {
  std::lock_guard lock(scriptMutex);
  // Naming the same operation again replaces its earlier answer.
  script.failures[operation] = {code, description == nullptr ? "" : description};
}

OCR_ENGINE_EXPORT void fake_ocr_set_initialize(int32_t code, int32_t give_engine) {
  std::lock_guard lock(scriptMutex);
  script.initializeCode = code;
  script.giveEngine = give_engine != 0;
}

OCR_ENGINE_EXPORT const char* fake_ocr_calls() {
  std::lock_guard lock(scriptMutex);
  // The static copy keeps the returned pointer valid after the lock is gone. The next call
  // overwrites it, so a test must take the text before asking again.
  static std::string copy;
  copy = script.calls;
  return copy.c_str();
}
