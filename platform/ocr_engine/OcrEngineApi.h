#pragma once

// The object interface of the outside OCR engine library, as the SDK drives it. The library is
// loaded at run time; it exports InitializeEngine, DeinitializeEngine and
// GetEngineErrorDescription with C linkage and hands out reference-counted objects whose methods
// return 32-bit result codes (0 or more: success, negative: failure). Texts are UTF-8. An object
// handed out through an out pointer carries one reference that the receiver releases.

#include <cstdint>

namespace ocr_engine {

using Result = int32_t;

inline constexpr Result kOk = 0;
inline constexpr Result kFalse = 1;                      // success without a value
inline constexpr Result kInvalidArgument = -2147024809;  // 0x80070057
inline constexpr Result kNotFound = -2147024894;         // 0x80070002, a file or name is missing
inline constexpr Result kOutOfMemory = -2147024882;      // 0x8007000E
inline constexpr Result kFailed = -2147467259;           // 0x80004005, see the error description
inline constexpr Result kWrongState = -2147418113;       // 0x8000FFFF

inline constexpr bool succeeded(Result code) { return code >= 0; }

// Export format codes of IDocument::exportTo.
inline constexpr int32_t kFormatText = 6;
inline constexpr int32_t kFormatWord = 8;
inline constexpr int32_t kFormatExcel = 9;

// Script mask bits of ITextDetectionParams::setScriptMask.
inline constexpr int32_t kScriptOther = 2;
inline constexpr int32_t kScriptArabic = 4;
inline constexpr int32_t kScriptChinese = 16;
inline constexpr int32_t kScriptLatin = 32;
inline constexpr int32_t kScriptJapanese = 64;
inline constexpr int32_t kScriptHebrew = 128;
inline constexpr int32_t kScriptKorean = 256;
inline constexpr int32_t kScriptThai = 512;

class IRefCounted {
 public:
  virtual int32_t addRef() = 0;
  virtual int32_t release() = 0;

 protected:
  ~IRefCounted() = default;
};

class IBaseLanguage : public IRefCounted {
 public:
  // The engine's own name of the base (a recognition model).
  virtual Result name(const char** out) = 0;
  virtual Result copyFrom(IBaseLanguage* other) = 0;
};

class IBaseLanguages : public IRefCounted {
 public:
  virtual Result count(int32_t* out) = 0;
  virtual Result item(int32_t index, IBaseLanguage** out) = 0;
  // Appends an empty base language and hands it out.
  virtual Result addNew(IBaseLanguage** out) = 0;
};

class ITextLanguage : public IRefCounted {
 public:
  virtual Result baseLanguages(IBaseLanguages** out) = 0;
};

class IPredefinedLanguage : public IRefCounted {
 public:
  virtual Result name(const char** out) = 0;
  virtual Result textLanguage(ITextLanguage** out) = 0;
};

class IPredefinedLanguages : public IRefCounted {
 public:
  virtual Result count(int32_t* out) = 0;
  virtual Result item(int32_t index, IPredefinedLanguage** out) = 0;
};

class ILanguageDatabase : public IRefCounted {
 public:
  virtual Result createTextLanguage(ITextLanguage** out) = 0;
};

class IRecognizerParams : public IRefCounted {
 public:
  virtual Result setPredefinedTextLanguage(const char* name) = 0;
  virtual Result setTextLanguage(ITextLanguage* language) = 0;
};

class ITextDetectionParams : public IRefCounted {
 public:
  virtual Result setScriptMask(int32_t mask) = 0;
};

class IPageAnalysisParams : public IRefCounted {
 public:
  virtual Result textDetectionParams(ITextDetectionParams** out) = 0;
};

class IPageProcessingParams : public IRefCounted {
 public:
  virtual Result recognizerParams(IRecognizerParams** out) = 0;
  virtual Result pageAnalysisParams(IPageAnalysisParams** out) = 0;
};

class IDocumentProcessingParams : public IRefCounted {
 public:
  virtual Result pageProcessingParams(IPageProcessingParams** out) = 0;
};

class IDocument : public IRefCounted {
 public:
  virtual Result addImageFile(const char* path) = 0;
  virtual Result process(IDocumentProcessingParams* params) = 0;
  virtual Result exportTo(const char* path, int32_t format) = 0;
  virtual Result close() = 0;
};

class IEngine : public IRefCounted {
 public:
  virtual Result setMessagesLanguage(int32_t language) = 0;
  virtual Result loadPredefinedProfile(const char* name) = 0;
  virtual Result createDocument(IDocument** out) = 0;
  virtual Result createDocumentProcessingParams(IDocumentProcessingParams** out) = 0;
  virtual Result predefinedLanguages(IPredefinedLanguages** out) = 0;
  virtual Result createLanguageDatabase(ILanguageDatabase** out) = 0;
};

}  // namespace ocr_engine

// The library's entries, looked up by these names.
extern "C" {
using OcrInitializeEngineFunction = ocr_engine::Result (*)(ocr_engine::IEngine** engine);
using OcrDeinitializeEngineFunction = ocr_engine::Result (*)();
// The description of the calling thread's last failure, or null when there is none.
using OcrErrorDescriptionFunction = const char* (*)();
}

namespace ocr_engine {

inline constexpr const char* kInitializeEngineEntry = "InitializeEngine";
inline constexpr const char* kDeinitializeEngineEntry = "DeinitializeEngine";
inline constexpr const char* kErrorDescriptionEntry = "GetEngineErrorDescription";
// Where the SDK finds the engine library, relative to its own folder.
inline constexpr const char* kEngineLibraryRelativePath = "ocr_engine/libtavisk_ocr_engine.so";

}  // namespace ocr_engine
