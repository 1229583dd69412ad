#include "tesseract/TesseractBackend.h"

#include <leptonica/allheaders.h>
#include <tesseract/baseapi.h>
#include <tesseract/resultiterator.h>

#include <cstdlib>
#include <filesystem>

#include "engine/EngineError.h"

namespace ocr_engine {
namespace {

struct LanguageModel {
  const char* name;
  const char* model;
};

// The engine's language names and the Tesseract model of each; only those whose model is
// installed are offered.
constexpr LanguageModel kLanguageModels[] = {
    {"English", "eng"}, {"ChinesePRC", "chi_sim"}, {"ChineseTaiwan", "chi_tra"},
    {"Russian", "rus"}, {"German", "deu"},         {"French", "fra"},
    {"Spanish", "spa"}, {"Japanese", "jpn"},       {"Korean", "kor"},
    {"Thai", "tha"},    {"Arabic", "ara"},         {"Hebrew", "heb"},
};

// Bitmaps handed over carry no resolution; document cameras deliver about this much.
constexpr int kAssumedResolution = 300;

struct PixFree {
  void operator()(Pix* pix) const { pixDestroy(&pix); }
};

RecognisedPage readWords(tesseract::TessBaseAPI& api) {
  RecognisedPage page;
  std::unique_ptr<tesseract::ResultIterator> it(api.GetIterator());
  if (!it) return page;
  int block = -1;
  int paragraph = -1;
  const auto level = tesseract::RIL_WORD;
  do {
    if (it->Empty(level)) continue;
    if (it->IsAtBeginningOf(tesseract::RIL_BLOCK)) ++block;
    if (it->IsAtBeginningOf(tesseract::RIL_PARA)) ++paragraph;
    if (page.lines.empty() || it->IsAtBeginningOf(tesseract::RIL_TEXTLINE)) {
      page.lines.push_back({block, paragraph, {}});
    }
    std::unique_ptr<char[]> text(it->GetUTF8Text(level));
    RecognisedWord word;
    word.text = text ? text.get() : "";
    word.confidence = it->Confidence(level);
    it->BoundingBox(level, &word.left, &word.top, &word.right, &word.bottom);
    if (!word.text.empty()) page.lines.back().words.push_back(std::move(word));
  } while (it->Next(level));
  return page;
}

}  // namespace

std::string tesseractDataFolder() {
  if (const char* prefix = std::getenv("TESSDATA_PREFIX"); prefix != nullptr && *prefix != '\0') {
    return prefix;
  }
  return OCR_ENGINE_TESSDATA_FOLDER;
}

TesseractBackend::TesseractBackend(std::string dataFolder) : dataFolder_(std::move(dataFolder)) {}

TesseractBackend::~TesseractBackend() = default;

std::vector<LanguageInfo> TesseractBackend::languages() const {
  std::vector<LanguageInfo> offered;
  for (const LanguageModel& language : kLanguageModels) {
    std::error_code error;
    const auto file =
        std::filesystem::path(dataFolder_) / (std::string(language.model) + ".traineddata");
    if (std::filesystem::is_regular_file(file, error)) {
      offered.push_back({language.name, {language.model}});
    }
  }
  return offered;
}

tesseract::TessBaseAPI& TesseractBackend::started(const std::string& models) {
  auto found = started_.find(models);
  if (found != started_.end()) return *found->second;
  auto api = std::make_unique<tesseract::TessBaseAPI>();
  if (api->Init(dataFolder_.c_str(), models.c_str(), tesseract::OEM_DEFAULT) != 0) {
    throw EngineError(kNotFound, "cannot start Tesseract with " + models + " from " + dataFolder_);
  }
  return *started_.emplace(models, std::move(api)).first->second;
}

std::vector<RecognisedPage> TesseractBackend::recognise(const std::vector<std::string>& imageFiles,
                                                        const std::vector<std::string>& bases,
                                                        int32_t /*scriptMask*/) {
  // The bases already name the scripts; Tesseract needs no separate script selection.
  std::string models;
  for (const std::string& base : bases) {
    if (!models.empty()) models += '+';
    models += base;
  }
  tesseract::TessBaseAPI& api = started(models);
  std::vector<RecognisedPage> pages;
  for (const std::string& file : imageFiles) {
    std::unique_ptr<Pix, PixFree> pix(pixRead(file.c_str()));
    if (!pix) throw EngineError(kFailed, "cannot read image " + file);
    // A grey bitmap comes with its colour table. Tesseract would convert such a page itself but
    // keep the table's page as its input image beside its own: a second page for the whole
    // recognition. Converted here the same way, Tesseract keeps one.
    if (pixGetColormap(pix.get()) != nullptr) {
      pix.reset(pixRemoveColormap(pix.get(), REMOVE_CMAP_BASED_ON_SRC));
      if (!pix) throw EngineError(kFailed, "cannot convert image " + file);
    }
    const bool withoutResolution = pixGetXRes(pix.get()) <= 0;
    api.SetImage(pix.get());
    // Tesseract keeps its own copy of the page: ours would only add a page to the peak.
    pix.reset();
    if (withoutResolution) api.SetSourceResolution(kAssumedResolution);
    if (api.Recognize(nullptr) != 0) {
      api.Clear();
      throw EngineError(kFailed, "recognition failed for " + file);
    }
    pages.push_back(readWords(api));
    api.Clear();
  }
  return pages;
}

}  // namespace ocr_engine
