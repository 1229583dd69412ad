/*
 * Runs OCR requests through an engine library loaded at run time, turning images into text or
 * document files. A request first writes its images as bitmaps into a temporary folder, then hands
 * their paths to one shared export routine, which builds a document, sets languages, processes it,
 * exports it and checks the resulting file. Plain-text recognition takes the same route, exporting
 * to a file in that folder and reading it back. The started engine pointer and the open library
 * are the state shared between calls. Initialization has to succeed before a request can, and
 * shutdown releases both.
 */
#include "ocr/AbbyyEngine.h"

#include <cerrno>
#include <fstream>
#include <iterator>

#include "bookscan/pipeline/ModelFolders.h"
#include "core/Log.h"
#include "files/FileAccess.h"
#include "ocr/EngineLanguages.h"
#include "ocr/HandOverBitmap.h"
#include "ocr/OcrTempFolder.h"
#include "ocr_engine/RefObject.h"

namespace tavisk {
namespace {

using ocr_engine::Ref;
using ocr_engine::Result;

// Loader codes the log reports, as the engine's own installers know them.
constexpr unsigned long kFileNotFound = 2;
constexpr unsigned long kBadLibrary = 193;
constexpr unsigned long kEntryNotFound = 127;

// The system's explanation of the engine's common result codes.
const char* systemMessageFor(Result code) {
  switch (code) {
    case ocr_engine::kInvalidArgument:
      return "The parameter is incorrect.";
    case ocr_engine::kNotFound:
      return "The system cannot find the file specified.";
    case ocr_engine::kOutOfMemory:
      return "Not enough memory resources are available.";
    case ocr_engine::kFailed:
      return "Unspecified error";
    case ocr_engine::kWrongState:
      return "Catastrophic failure";
    default:
      return "";
  }
}

// Going through 32 bits first stops sign extension where unsigned long has 64 bits: a code of -1
// prints as 0xffffffff, not as sixteen digits.
unsigned long hr(Result code) { return static_cast<unsigned long>(static_cast<uint32_t>(code)); }

// Text is the fallback as well as the choice for 0, the value recognize passes, so an unknown
// format yields a text export, not an error.
int32_t exportFormatCode(int format) {
  switch (format) {
    case 1:
      return ocr_engine::kFormatWord;
    case 2:
      return ocr_engine::kFormatExcel;
    default:
      return ocr_engine::kFormatText;
  }
}

}  // namespace

AbbyyEngine::~AbbyyEngine() { shutdown(); }

bool AbbyyEngine::initialize() {
  // A repeated call keeps the engine already running, so there is still just one reference for
  // shutdown to release.
  if (startedEngine != nullptr) return true;
  if (!engineLibrary) {
    const std::filesystem::path path =
        quendal::bookscan::moduleDirectory() / ocr_engine::kEngineLibraryRelativePath;
    // The failure branch reads the errno that statusOf left behind, so keep calls that may change
    // errno out from between the two.
    if (!::platform::files::statusOf(path)) {
      writeLog(TAVISK_LOG_ERROR, "ocr", "[abbyy_loadLibrary] failed path=%s err=%lu", path.c_str(),
               errno == ENOENT ? kFileNotFound : static_cast<unsigned long>(errno));
      return false;
    }
    // An absolute path: the library's own dependencies come from its run path, beside it.
    engineLibrary = ::platform::loader::SharedLibrary::open(path);
    if (!engineLibrary) {
      writeLog(TAVISK_LOG_ERROR, "ocr", "[abbyy_loadLibrary] failed path=%s err=%lu", path.c_str(),
               kBadLibrary);
      writeLog(TAVISK_LOG_ERROR, "ocr", "[abbyy_loadLibrary] %s",
               engineLibrary.errorText().c_str());
      return false;
    }
  }
  auto start =
      engineLibrary.function<OcrInitializeEngineFunction>(ocr_engine::kInitializeEngineEntry);
  // Failing here also closes the library, so a later initialize begins again with the file check
  // and the open.
  if (start == nullptr) {
    writeLog(TAVISK_LOG_ERROR, "ocr",
             "[abbyy_initialize] InitializeEngine export not found err=%lu", kEntryNotFound);
    shutdown();
    return false;
  }
  ocr_engine::IEngine* engine = nullptr;
  const Result code = start(&engine);
  // Both tests count: a code of zero or above without an object is still a failed start.
  if (code >= 0 && engine != nullptr) {
    startedEngine = engine;
    writeLog(TAVISK_LOG_INFO, "ocr", "[abbyy_initialize] engine ready");
    return true;
  }
  // A failed start may still have handed over an object. It has to be released before shutdown
  // closes the library that holds its code.
  if (engine != nullptr) engine->release();
  writeLog(TAVISK_LOG_ERROR, "ocr", "[abbyy_initialize] failed hr=0x%08lx", hr(code));
  shutdown();
  return false;
}

void AbbyyEngine::shutdown() {
  // The order matters: release runs code inside the library, so it comes before the library's own
  // stop entry and before close. Clearing the pointer makes isAvailable false and keeps a second
  // shutdown, such as the destructor's, from releasing twice.
  if (startedEngine != nullptr) {
    startedEngine->release();
    startedEngine = nullptr;
  }
  if (engineLibrary) {
    auto stop =
        engineLibrary.function<OcrDeinitializeEngineFunction>(ocr_engine::kDeinitializeEngineEntry);
    // The stop entry is optional; without it the library is closed all the same.
    if (stop != nullptr) stop();
    engineLibrary.close();
  }
}

bool AbbyyEngine::checkStage(const char* stage, Result code) const {
  // Success is any code from zero up, so positive codes pass too.
  if (code >= 0) {
    writeLog(TAVISK_LOG_INFO, "ocr", "[abbyy_stage] %s success hr=0x%08lx", stage, hr(code));
    return true;
  }
  std::string error;
  // The explanation comes from the first source that has one: the engine's own text, then the
  // fixed message for the code, then a placeholder. With no engine text, kFailed logs "Unspecified
  // error", and a code missing from the table logs "(no error information)".
  if (engineLibrary) {
    auto describe =
        engineLibrary.function<OcrErrorDescriptionFunction>(ocr_engine::kErrorDescriptionEntry);
    if (describe != nullptr) {
      if (const char* text = describe(); text != nullptr) error = text;
    }
  }
  if (error.empty()) error = systemMessageFor(code);
  if (error.empty()) error = "(no error information)";
  writeLog(TAVISK_LOG_ERROR, "ocr", "[abbyy_stage] %s failed hr=0x%08lx error=%s", stage, hr(code),
           error.c_str());
  return false;
}

std::vector<std::string> AbbyyEngine::languages() {
  std::vector<std::string> names;
  if (startedEngine == nullptr) return names;
  startedEngine->setMessagesLanguage(0);
  Ref<ocr_engine::IPredefinedLanguages> predefined;
  startedEngine->predefinedLanguages(predefined.out());
  if (!predefined) return names;
  // The result of count is not checked; starting from zero leaves the loop idle if nothing is
  // written.
  int32_t count = 0;
  predefined->count(&count);
  for (int32_t i = 0; i < count; ++i) {
    Ref<ocr_engine::IPredefinedLanguage> language;
    predefined->item(i, language.out());
    const char* name = nullptr;
    if (!language || ocr_engine::succeeded(language->name(&name)) == false || name == nullptr) {
      continue;
    }
    names.emplace_back(name);
  }
  return names;
}

// Needs a started engine, which runExportPipeline has checked. A single language is set by name.
// Several are combined into one new text language that collects the base languages of each
// requested one.
bool AbbyyEngine::chooseLanguage(const std::string& languages,
                                 ocr_engine::IRecognizerParams& recognizer) {
  const std::vector<std::string> pieces = splitLanguages(languages);
  if (pieces.size() <= 1) {
    return checkStage("set_predefined_language",
                      recognizer.setPredefinedTextLanguage(languages.c_str()));
  }
  Ref<ocr_engine::ILanguageDatabase> database;
  startedEngine->createLanguageDatabase(database.out());
  Ref<ocr_engine::ITextLanguage> merged;
  if (database) database->createTextLanguage(merged.out());
  if (!merged) return true;
  Ref<ocr_engine::IBaseLanguages> mergedBases;
  merged->baseLanguages(mergedBases.out());
  Ref<ocr_engine::IPredefinedLanguages> predefined;
  startedEngine->predefinedLanguages(predefined.out());
  int32_t predefinedCount = 0;
  if (predefined) predefined->count(&predefinedCount);

  bool chosen = true;
  int totalBases = 0;
  for (const std::string& piece : pieces) {
    bool matched = false;
    // Without mergedBases the loop never runs, so each piece stays unmatched and the request
    // fails.
    for (int32_t i = 0; mergedBases && i < predefinedCount; ++i) {
      Ref<ocr_engine::IPredefinedLanguage> language;
      predefined->item(i, language.out());
      const char* name = nullptr;
      // Names must match exactly, including case.
      if (!language || language->name(&name) < 0 || name == nullptr || piece != name) continue;
      matched = true;
      Ref<ocr_engine::ITextLanguage> text;
      language->textLanguage(text.out());
      Ref<ocr_engine::IBaseLanguages> bases;
      if (text) text->baseLanguages(bases.out());
      int32_t baseCount = 0;
      if (bases) bases->count(&baseCount);
      for (int32_t b = 0; b < baseCount; ++b) {
        Ref<ocr_engine::IBaseLanguage> base;
        bases->item(b, base.out());
        Ref<ocr_engine::IBaseLanguage> added;
        const Result addCode = mergedBases->addNew(added.out());
        if (addCode >= 0 && !added) continue;
        // When addNew failed there is nothing to copy into, so kOk stands in and the test below
        // turns on addCode alone.
        const Result copyCode = addCode >= 0 ? added->copyFrom(base.get()) : ocr_engine::kOk;
        if (addCode < 0 || copyCode < 0) {
          checkStage("add_merged_base", addCode);
          if (addCode >= 0) checkStage("copy_merged_base", copyCode);
          chosen = false;
        } else {
          ++totalBases;
        }
      }
    }
    // totalBases runs on across the pieces: if the first brings one base and the second two, the
    // log shows 1, then 3.
    writeLog(TAVISK_LOG_INFO, "ocr", "[abbyy_language] requested=%s matched=%d totalBases=%d",
             piece.c_str(), matched ? 1 : 0, totalBases);
    // The loop carries on after a miss, so the log covers every requested piece.
    if (!matched) chosen = false;
  }
  if (!checkStage("set_merged_language", recognizer.setTextLanguage(merged.get()))) chosen = false;
  if (totalBases == 0) {
    writeLog(TAVISK_LOG_ERROR, "ocr", "[abbyy_language] merged language has no base languages");
    chosen = false;
  }
  return chosen;
}

// Each object is reached through the one before it. If a link is missing the mask stays unset, and
// the caller is not told.
void AbbyyEngine::setScriptMask(ocr_engine::IDocumentProcessingParams& params,
                                const std::string& languages) {
  Ref<ocr_engine::IPageProcessingParams> page;
  params.pageProcessingParams(page.out());
  Ref<ocr_engine::IPageAnalysisParams> analysis;
  if (page) page->pageAnalysisParams(analysis.out());
  Ref<ocr_engine::ITextDetectionParams> detection;
  if (analysis) analysis->textDetectionParams(detection.out());
  if (detection) detection->setScriptMask(scriptMaskForLanguages(languages));
}

bool AbbyyEngine::verifyOutput(const std::string& path, int format) const {
  const auto status = ::platform::files::statusOf(path);
  if (!status || status->type == ::platform::files::FileType::Folder) {
    // A folder at the path is reported with error 0, since the status call itself succeeded;
    // otherwise errno tells why it failed.
    const unsigned long error = status ? 0ul : static_cast<unsigned long>(errno);
    writeLog(TAVISK_LOG_ERROR, "ocr", "[abbyy_output] missing path=%s winerr=%lu", path.c_str(),
             error);
    return false;
  }
  // An export can report success and still leave an empty file, so size decides as well.
  if (status->size == 0) {
    writeLog(TAVISK_LOG_ERROR, "ocr", "[abbyy_output] empty file path=%s", path.c_str());
    return false;
  }
  writeLog(TAVISK_LOG_INFO, "ocr", "[abbyy_output] verified format=%d size=%llu path=%s", format,
           static_cast<unsigned long long>(status->size), path.c_str());
  return true;
}

bool AbbyyEngine::runExportPipeline(const std::vector<std::string>& inputFiles,
                                    const std::string& languages, const std::string& outputPath,
                                    int format) {
  if (startedEngine == nullptr || inputFiles.empty() || outputPath.empty()) {
    writeLog(TAVISK_LOG_ERROR, "ocr",
             "[abbyy_export] invalid request engine=%p inputs=%zu outputEmpty=%d",
             static_cast<void*>(startedEngine), inputFiles.size(), outputPath.empty() ? 1 : 0);
    return false;
  }
  if (!checkStage("set_messages_language", startedEngine->setMessagesLanguage(64)) ||
      !checkStage("load_profile",
                  startedEngine->loadPredefinedProfile("DocumentConversion_Accuracy"))) {
    return false;
  }
  Ref<ocr_engine::IDocument> document;
  // A success code with no object also ends the request, even though the log then shows the stage
  // as successful.
  if (!checkStage("create_document", startedEngine->createDocument(document.out())) || !document) {
    return false;
  }
  Ref<ocr_engine::IDocumentProcessingParams> params;
  if (!checkStage("create_processing_params",
                  startedEngine->createDocumentProcessingParams(params.out())) ||
      !params) {
    return false;
  }
  Ref<ocr_engine::IPageProcessingParams> pageParams;
  if (!checkStage("get_page_processing_params", params->pageProcessingParams(pageParams.out())) ||
      !pageParams) {
    return false;
  }
  Ref<ocr_engine::IRecognizerParams> recognizer;
  if (!checkStage("get_recognizer_params", pageParams->recognizerParams(recognizer.out())) ||
      !recognizer) {
    return false;
  }

  // From here on a failure sets the flag and does not return, so that control still reaches the
  // close of the document below.
  bool failed = !chooseLanguage(languages, *recognizer);
  for (const std::string& file : inputFiles) {
    if (failed) break;
    failed = !checkStage("add_image_file", document->addImageFile(file.c_str()));
  }
  // Has to come before process, which receives these parameters.
  setScriptMask(*params, languages);
  bool exported = false;
  if (!failed) failed = !checkStage("process_document", document->process(params.get()));
  if (!failed) {
    exported = checkStage("export_document",
                          document->exportTo(outputPath.c_str(), exportFormatCode(format)));
  }
  // Runs after failures too. A close error is logged but leaves the result alone, and the output
  // is checked only after the close.
  if (const Result closed = document->close(); closed < 0) checkStage("close_document", closed);
  return exported && verifyOutput(outputPath, format);
}

// Binary mode leaves the line ends to the loop: "a\r\nb\rc" becomes "a\nb\rc". A file that cannot
// be opened gives an empty string.
std::string readTextFile(const std::string& path) {
  std::ifstream stream(path, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
  std::string kept;
  kept.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    // The length test comes first so that a carriage return at the very end is kept without
    // looking past it.
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    kept += text[i];
  }
  return kept;
}

// The folder object must live until the text has been read, because bitmap and export both lie in
// it. An empty result can mean a failure or a page without text.
std::string AbbyyEngine::recognize(const tavisk_image& image, const std::string& languages) {
  OcrTempFolder folder;
  const std::string bitmap = writeHandOverBitmap(image, folder.path());
  if (bitmap.empty()) return {};
  const std::string textFile = bitmap + ".txt";
  if (!runExportPipeline({bitmap}, languages, textFile, 0)) return {};
  return readTextFile(textFile);
}

// Only the bitmap is temporary here; the export goes straight to the caller's path.
bool AbbyyEngine::recognizeToFile(const tavisk_image& image, const std::string& languages,
                                  const std::string& path, int format) {
  OcrTempFolder folder;
  const std::string bitmap = writeHandOverBitmap(image, folder.path());
  if (bitmap.empty()) return false;
  return runExportPipeline({bitmap}, languages, path, format);
}

// Bitmaps are added to the document in the order of the images. One null image or failed write
// ends the batch before the engine is called, and an empty list is turned down by
// runExportPipeline.
bool AbbyyEngine::recognizeBatchToFile(const std::vector<const tavisk_image*>& images,
                                       const std::string& languages, const std::string& path,
                                       int format) {
  OcrTempFolder folder;
  std::vector<std::string> bitmaps;
  for (const tavisk_image* image : images) {
    std::string bitmap =
        image != nullptr ? writeHandOverBitmap(*image, folder.path()) : std::string();
    if (bitmap.empty()) return false;
    bitmaps.push_back(std::move(bitmap));
  }
  return runExportPipeline(bitmaps, languages, path, format);
}

int AbbyyEngine::analyzeWords(const tavisk_image&, const std::string&, bool, tavisk_ocr_page&) {
  return -7000;
}

// Leaves rotation and confidence as the caller set them.
bool AbbyyEngine::detectOrientation(const tavisk_image&, int&, float&) { return false; }

}  // namespace tavisk
