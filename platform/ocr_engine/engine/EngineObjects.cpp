/*
 * Implements the engine's object interface over a shared RecognitionBackend. A caller gets a
 * document and a parameter tree from the engine, sets languages and script mask in the tree, adds
 * image files and runs process, which reads the settings from the concrete parameter objects and
 * keeps the pages for exportTo. Most methods pass the backend's gate first, and exceptions become
 * result codes before they reach the caller. Parents hold their children by Ref and hand them out
 * with an extra reference, so what a caller changes in a child is seen by the parent.
 */
#include "engine/EngineObjects.h"

#include <filesystem>
#include <string>
#include <vector>

#include "RefObject.h"
#include "engine/DocumentExport.h"
#include "engine/EngineError.h"

namespace ocr_engine {
namespace {

using Backend = std::shared_ptr<RecognitionBackend>;

// The backend's gate for one method, then its body; a creating method hands out nothing when
// the gate answers kFalse.
template <class Body>
Result gated(RecognitionBackend& backend, const char* operation, Body&& body) noexcept {
  // The guard encloses the gate call as well, so an exception thrown by the gate also becomes a
  // result code.
  return guarded([&]() -> Result {
    const Result gate = backend.gate(operation);
    // The empty description wipes an older one, so the thread does not read a stale text for this
    // failure.
    if (gate < 0) return recordFailure(gate, "");
    // A positive code skips the body and is returned as it is. The out pointer then reads null
    // only because clearOut ran before gated.
    if (gate != kOk) return gate;
    return body();
  });
}

// Runs ahead of the gate and the index checks, so a failed call leaves null instead of a stale
// pointer. A null `out` is let through here and reported later by handOut.
template <class T>
void clearOut(T** out) {
  if (out != nullptr) *out = nullptr;
}

// Hands a new reference to `object` through `out`.
template <class I, class T>
Result handOut(T* object, I** out) {
  // Throws, so handOut may be called only inside guarded or gated.
  if (out == nullptr) throw EngineError(kInvalidArgument, "null out pointer");
  // A new object held in a local Ref goes from one reference to two here and back to one when the
  // Ref ends, which leaves the caller as sole owner. For a child the parent's reference remains.
  object->addRef();
  *out = object;
  return kOk;
}

class BaseLanguage final : public RefObject<IBaseLanguage> {
 public:
  BaseLanguage(Backend backend, std::string name)
      : backend_(std::move(backend)), name_(std::move(name)) {}
  // The text belongs to this object: the pointer is good until copyFrom replaces the name or the
  // object is destroyed.
  Result name(const char** out) override {
    // The plain getters skip the gate and only return the code; the thread's recorded description
    // stays as it was.
    if (out == nullptr) return kInvalidArgument;
    *out = name_.c_str();
    return kOk;
  }
  Result copyFrom(IBaseLanguage* other) override {
    return gated(*backend_, "copyFrom", [&] {
      const char* name = nullptr;
      // Reads the other object through the interface alone, so it need not be a BaseLanguage of
      // this engine.
      if (other == nullptr || !succeeded(other->name(&name)) || name == nullptr) {
        throw EngineError(kInvalidArgument, "copyFrom: no base language to copy");
      }
      name_ = name;
      return kOk;
    });
  }
  const std::string& baseName() const { return name_; }

 private:
  // A share of the backend per object keeps it alive for objects that outlive the engine they came
  // from.
  Backend backend_;
  std::string name_;
};

class BaseLanguages final : public RefObject<IBaseLanguages> {
 public:
  explicit BaseLanguages(Backend backend) : backend_(std::move(backend)) {}
  Result count(int32_t* out) override {
    if (out == nullptr) return kInvalidArgument;
    *out = static_cast<int32_t>(items_.size());
    return kOk;
  }
  Result item(int32_t index, IBaseLanguage** out) override {
    clearOut(out);
    return guarded([&] {
      // The sign is tested before the cast, since -1 as size_t would be a huge index. With three
      // items, 0 to 2 pass.
      if (index < 0 || index >= static_cast<int32_t>(items_.size())) {
        throw EngineError(kInvalidArgument, "base language index out of range");
      }
      return handOut<IBaseLanguage>(items_[static_cast<size_t>(index)].get(), out);
    });
  }
  Result addNew(IBaseLanguage** out) override {
    clearOut(out);
    return gated(*backend_, "addNew", [&] {
      // The new base stays in the list while the caller holds a second reference, so a later
      // copyFrom on it fills the entry in place.
      items_.emplace_back(new BaseLanguage(backend_, ""));
      return handOut<IBaseLanguage>(items_.back().get(), out);
    });
  }
  // Does not pass the gate: it serves PredefinedLanguage while it builds its own list.
  void add(std::string name) { items_.emplace_back(new BaseLanguage(backend_, std::move(name))); }
  // The named bases in order; a base added but never filled names nothing.
  std::vector<std::string> names() const {
    std::vector<std::string> result;
    for (const Ref<BaseLanguage>& base : items_) {
      // Entries "eng", "" and "fra" give just "eng" and "fra".
      if (!base->baseName().empty()) result.push_back(base->baseName());
    }
    return result;
  }

 private:
  Backend backend_;
  std::vector<Ref<BaseLanguage>> items_;
};

// Owns one list of bases for its whole life; repeated baseLanguages calls hand out the same list,
// not copies.
class TextLanguage final : public RefObject<ITextLanguage> {
 public:
  explicit TextLanguage(Backend backend) : backend_(backend), bases_(new BaseLanguages(backend)) {}
  Result baseLanguages(IBaseLanguages** out) override {
    clearOut(out);
    return gated(*backend_, "baseLanguages",
                 [&] { return handOut<IBaseLanguages>(bases_.get(), out); });
  }
  // Direct access for the classes here: PredefinedLanguage fills the list and RecognizerParams
  // reads it.
  BaseLanguages& bases() { return *bases_; }

 private:
  Backend backend_;
  Ref<BaseLanguages> bases_;
};

class PredefinedLanguage final : public RefObject<IPredefinedLanguage> {
 public:
  PredefinedLanguage(Backend backend, const LanguageInfo& info)
      : name_(info.name), language_(new TextLanguage(backend)) {
    for (const std::string& base : info.bases) language_->bases().add(base);
  }
  Result name(const char** out) override {
    if (out == nullptr) return kInvalidArgument;
    *out = name_.c_str();
    return kOk;
  }
  Result textLanguage(ITextLanguage** out) override {
    clearOut(out);
    return guarded([&] { return handOut<ITextLanguage>(language_.get(), out); });
  }

 private:
  std::string name_;
  Ref<TextLanguage> language_;
};

// A snapshot: the backend is asked once, in the constructor, so count and indexes stay fixed while
// the object lives. Bases a caller adds to one of its text languages stay in this snapshot.
class PredefinedLanguages final : public RefObject<IPredefinedLanguages> {
 public:
  explicit PredefinedLanguages(const Backend& backend) {
    for (const LanguageInfo& info : backend->languages()) {
      items_.emplace_back(new PredefinedLanguage(backend, info));
    }
  }
  Result count(int32_t* out) override {
    if (out == nullptr) return kInvalidArgument;
    *out = static_cast<int32_t>(items_.size());
    return kOk;
  }
  Result item(int32_t index, IPredefinedLanguage** out) override {
    clearOut(out);
    return guarded([&] {
      if (index < 0 || index >= static_cast<int32_t>(items_.size())) {
        throw EngineError(kInvalidArgument, "language index out of range");
      }
      return handOut<IPredefinedLanguage>(items_[static_cast<size_t>(index)].get(), out);
    });
  }

 private:
  std::vector<Ref<PredefinedLanguage>> items_;
};

class LanguageDatabase final : public RefObject<ILanguageDatabase> {
 public:
  explicit LanguageDatabase(Backend backend) : backend_(std::move(backend)) {}
  Result createTextLanguage(ITextLanguage** out) override {
    clearOut(out);
    return gated(*backend_, "createTextLanguage", [&] {
      Ref<TextLanguage> language(new TextLanguage(backend_));
      return handOut<ITextLanguage>(language.get(), out);
    });
  }

 private:
  Backend backend_;
};

// Holds only the names of the chosen bases. The last successful setter wins, and a failed one
// leaves the earlier choice in place.
class RecognizerParams final : public RefObject<IRecognizerParams> {
 public:
  explicit RecognizerParams(Backend backend) : backend_(std::move(backend)) {}
  Result setPredefinedTextLanguage(const char* name) override {
    return gated(*backend_, "setPredefinedTextLanguage", [&] {
      // Building a std::string from a null pointer is undefined, so null is treated as an empty
      // name.
      const std::string wanted = name == nullptr ? "" : name;
      const std::vector<LanguageInfo> offered = backend_->languages();
      // Offered names are compared exactly and before the model names, so a language name wins
      // when both would match.
      for (const LanguageInfo& info : offered) {
        if (info.name == wanted) {
          bases_ = info.bases;
          return kOk;
        }
      }
      // A recogniser model's own name ("eng") stands for itself.
      for (const LanguageInfo& info : offered) {
        // Only a language with a single base qualifies: for "eng", one with the bases "eng" and
        // "fra" is passed over, one with "eng" alone is taken.
        if (info.bases.size() == 1 && info.bases.front() == wanted) {
          bases_ = info.bases;
          return kOk;
        }
      }
      throw EngineError(kNotFound, "unknown recognition language \"" + wanted + "\"");
    });
  }
  Result setTextLanguage(ITextLanguage* language) override {
    return gated(*backend_, "setTextLanguage", [&] {
      // The cast gives null for a null argument and for another implementation of the interface
      // alike, as bases() exists only on TextLanguage.
      auto* ours = dynamic_cast<TextLanguage*>(language);
      if (ours == nullptr) throw EngineError(kInvalidArgument, "no text language given");
      std::vector<std::string> bases = ours->bases().names();
      if (bases.empty()) throw EngineError(kInvalidArgument, "text language has no base languages");
      // The names are copied, so later changes to the language object have no effect here until it
      // is set again.
      bases_ = std::move(bases);
      return kOk;
    });
  }
  const std::vector<std::string>& bases() const { return bases_; }

 private:
  Backend backend_;
  std::vector<std::string> bases_;
};

class TextDetectionParams final : public RefObject<ITextDetectionParams> {
 public:
  explicit TextDetectionParams(Backend backend) : backend_(std::move(backend)) {}
  Result setScriptMask(int32_t mask) override {
    return gated(*backend_, "setScriptMask", [&] {
      // Stored as given. Bits are combined by OR: kScriptLatin and kScriptThai together make 32 +
      // 512 = 544.
      mask_ = mask;
      return kOk;
    });
  }
  int32_t mask() const { return mask_; }

 private:
  Backend backend_;
  // Reaches the backend as 0 when setScriptMask was never called.
  int32_t mask_ = 0;
};

class PageAnalysisParams final : public RefObject<IPageAnalysisParams> {
 public:
  explicit PageAnalysisParams(Backend backend)
      : backend_(backend), detection_(new TextDetectionParams(backend)) {}
  Result textDetectionParams(ITextDetectionParams** out) override {
    clearOut(out);
    return gated(*backend_, "textDetectionParams",
                 [&] { return handOut<ITextDetectionParams>(detection_.get(), out); });
  }
  const TextDetectionParams& detection() const { return *detection_; }

 private:
  Backend backend_;
  Ref<TextDetectionParams> detection_;
};

class PageProcessingParams final : public RefObject<IPageProcessingParams> {
 public:
  explicit PageProcessingParams(Backend backend)
      : backend_(backend),
        recognizer_(new RecognizerParams(backend)),
        analysis_(new PageAnalysisParams(backend)) {}
  Result recognizerParams(IRecognizerParams** out) override {
    clearOut(out);
    return gated(*backend_, "recognizerParams",
                 [&] { return handOut<IRecognizerParams>(recognizer_.get(), out); });
  }
  Result pageAnalysisParams(IPageAnalysisParams** out) override {
    clearOut(out);
    return gated(*backend_, "pageAnalysisParams",
                 [&] { return handOut<IPageAnalysisParams>(analysis_.get(), out); });
  }
  // Together with analysis(), lets Document::process read the settings without the gate or
  // reference counting.
  const RecognizerParams& recognizer() const { return *recognizer_; }
  const PageAnalysisParams& analysis() const { return *analysis_; }

 private:
  Backend backend_;
  Ref<RecognizerParams> recognizer_;
  Ref<PageAnalysisParams> analysis_;
};

// Root of the parameter tree: page settings, below them recogniser and analysis, below analysis
// the text detection. The whole tree is built in the constructor, so a getter hands out the same
// child each time.
class DocumentProcessingParams final : public RefObject<IDocumentProcessingParams> {
 public:
  explicit DocumentProcessingParams(Backend backend)
      : backend_(backend), page_(new PageProcessingParams(backend)) {}
  Result pageProcessingParams(IPageProcessingParams** out) override {
    clearOut(out);
    return gated(*backend_, "pageProcessingParams",
                 [&] { return handOut<IPageProcessingParams>(page_.get(), out); });
  }
  const PageProcessingParams& page() const { return *page_; }

 private:
  Backend backend_;
  Ref<PageProcessingParams> page_;
};

// Moves from collecting files to processed to closed. Closing is final: no method reopens a
// document.
class Document final : public RefObject<IDocument> {
 public:
  explicit Document(Backend backend) : backend_(std::move(backend)) {}
  Result addImageFile(const char* path) override {
    return gated(*backend_, "addImageFile", [&] {
      requireOpen();
      if (path == nullptr || *path == '\0') throw EngineError(kInvalidArgument, "empty image path");
      std::error_code error;
      // The error_code overload does not throw, so a directory, a missing file and an unreachable
      // path all end as kNotFound.
      if (!std::filesystem::is_regular_file(path, error)) {
        throw EngineError(kNotFound, std::string("image file not found: ") + path);
      }
      // Only the path is kept, so the file must still be in place when process passes it on. A
      // path added twice is listed twice.
      files_.emplace_back(path);
      return kOk;
    });
  }
  Result process(IDocumentProcessingParams* params) override {
    return gated(*backend_, "process", [&] {
      requireOpen();
      auto* ours = dynamic_cast<DocumentProcessingParams*>(params);
      if (ours == nullptr) throw EngineError(kInvalidArgument, "no processing parameters");
      if (files_.empty()) throw EngineError(kWrongState, "the document holds no page");
      // A reference into the parameter object, which must therefore stay alive and unchanged until
      // recognise returns.
      const std::vector<std::string>& bases = ours->page().recognizer().bases();
      if (bases.empty()) throw EngineError(kWrongState, "no recognition language set");
      // Covers all files added so far and replaces the earlier pages. If recognise throws, the
      // previous pages and flag remain. Files added afterwards appear in an export only after
      // another run.
      pages_ = backend_->recognise(files_, bases, ours->page().analysis().detection().mask());
      processed_ = true;
      return kOk;
    });
  }
  Result exportTo(const char* path, int32_t format) override {
    return gated(*backend_, "exportTo", [&] {
      requireOpen();
      // Tests the flag, not pages_, so a run that yielded no pages can still be exported.
      if (!processed_) throw EngineError(kWrongState, "the document has not been processed");
      if (path == nullptr || *path == '\0')
        throw EngineError(kInvalidArgument, "empty export path");
      exportDocument(pages_, path, format);
      return kOk;
    });
  }
  Result close() override {
    return gated(*backend_, "close", [&] {
      // There is no requireOpen here, so closing twice succeeds. If the gate holds the call back,
      // the document stays open.
      closed_ = true;
      files_.clear();
      pages_.clear();
      return kOk;
    });
  }

 private:
  // Reports by throwing, so it belongs inside a gated body.
  void requireOpen() const {
    if (closed_) throw EngineError(kWrongState, "the document is closed");
  }

  Backend backend_;
  std::vector<std::string> files_;
  std::vector<RecognisedPage> pages_;
  bool processed_ = false;
  bool closed_ = false;
};

class Engine final : public RefObject<IEngine> {
 public:
  explicit Engine(Backend backend) : backend_(std::move(backend)) {}
  // Any language code is accepted, and the result depends on the gate alone.
  Result setMessagesLanguage(int32_t /*language*/) override {
    return gated(*backend_, "setMessagesLanguage", [] { return kOk; });
  }
  Result loadPredefinedProfile(const char* name) override {
    return gated(*backend_, "loadPredefinedProfile", [&] {
      const std::string wanted = name == nullptr ? "" : name;
      // Compared exactly, including case; a null name counts as empty and ends as kNotFound.
      if (wanted != "DocumentConversion_Accuracy" && wanted != "DocumentConversion_Speed") {
        throw EngineError(kNotFound, "unknown profile \"" + wanted + "\"");
      }
      return kOk;
    });
  }
  Result createDocument(IDocument** out) override {
    clearOut(out);
    return gated(*backend_, "createDocument", [&] {
      // The local Ref owns the creation reference, so the document is freed if handOut throws on a
      // null `out`. The creating methods below work the same way.
      Ref<Document> document(new Document(backend_));
      return handOut<IDocument>(document.get(), out);
    });
  }
  Result createDocumentProcessingParams(IDocumentProcessingParams** out) override {
    clearOut(out);
    return gated(*backend_, "createDocumentProcessingParams", [&] {
      Ref<DocumentProcessingParams> params(new DocumentProcessingParams(backend_));
      return handOut<IDocumentProcessingParams>(params.get(), out);
    });
  }
  Result predefinedLanguages(IPredefinedLanguages** out) override {
    clearOut(out);
    return gated(*backend_, "predefinedLanguages", [&] {
      Ref<PredefinedLanguages> languages(new PredefinedLanguages(backend_));
      return handOut<IPredefinedLanguages>(languages.get(), out);
    });
  }
  Result createLanguageDatabase(ILanguageDatabase** out) override {
    clearOut(out);
    return gated(*backend_, "createLanguageDatabase", [&] {
      Ref<LanguageDatabase> database(new LanguageDatabase(backend_));
      return handOut<ILanguageDatabase>(database.get(), out);
    });
  }

 private:
  Backend backend_;
};

}  // namespace

// The engine starts with one reference, which passes to the caller to release. The backend must
// not be null, as the methods dereference it unchecked; initializeEngineOver tests that first.
IEngine* createEngine(std::shared_ptr<RecognitionBackend> backend) {
  return new Engine(std::move(backend));
}

}  // namespace ocr_engine
