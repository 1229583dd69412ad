// The spread entry points over a scripted engine: what reaches the engine, what is refused
// before it, and how its outcomes come back through both families of calls.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "ScriptedSpreadEngine.h"
#include "bookscan/pipeline/ModelFolders.h"
#include "bookscan/pipeline/ProcessingControl.h"
#include "bookscan/pipeline/SpreadResultObject.h"
#include "core/Image.h"
#include "tavisk/tavisk_bookscan_control.h"
#include "tavisk/tavisk_core.h"

namespace {

namespace fs = std::filesystem;
using quendal::bookscan::SpreadEntryPoints;
using quendal::bookscan::testing::scriptedSpread;
using quendal::bookscan::testing::ScriptedSpreadEngine;
using quendal::bookscan::testing::SpreadEngineCall;
using SpreadResult = quendal::bookscan::native_spread::SpreadResult;

// The tests compare whole texts, so these must match the entry points' messages character for
// character. This one answers bad arguments; the next answers a photo whose layout does not fit
// its own fields.
const std::string kInvalidInput = "Invalid book image, model paths, binary scale or result";
const std::string kInvalidLayout = "Invalid book image format, stride or buffer length";

// Lets a unique_ptr free a result through the public release call, so a result is freed even when
// an ASSERT leaves the test early.
struct ReleaseSpreadResult {
  void operator()(qd_bookscan_result* result) const { tavisk_bookscan_release(result); }
};
using OwnedSpreadResult = std::unique_ptr<qd_bookscan_result, ReleaseSpreadResult>;

struct ReleaseRequestImage {
  void operator()(tavisk_image* image) const { tavisk_image_release(image); }
};
using RequestImage = std::unique_ptr<tavisk_image, ReleaseRequestImage>;

// A photo of the given format whose pixel (x, y) channel c holds x + 3 y + c.
RequestImage requestPhoto(int width, int height, int32_t format = TAVISK_IMAGE_BGR) {
  // The channel count follows from the format, and the format is then written over whatever
  // createImage chose, because RGB and BGR share a count.
  const int channels = tavisk::channelsOfFormat(format);
  RequestImage image(tavisk::createImage(width, height, channels));
  // A failed allocation is handed back as a null image instead of being filled.
  if (image == nullptr) return image;
  image->format = format;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width * channels; ++x)
      image->data[static_cast<size_t>(y) * image->stride + x] =
          static_cast<uint8_t>(x / channels + 3 * y + x % channels);
  // For example, pixel (5, 2) of a three-channel photo holds 5 + 6 + 0 = 11, then 12 and 13.
  // Neighbouring channels differ, so a swapped channel order shows. Sums above 255 wrap in the
  // cast.
  return image;
}

// The qd_ call of the plain spread, with its text.
struct SpreadAnswer {
  int32_t status = -1;
  std::string text;
  OwnedSpreadResult result;
};

// Runs the plain entry once and gathers status, text and result. The result is owned by the
// answer, so callers need not release it.
SpreadAnswer processPlainSpread(const SpreadEntryPoints& entries, tavisk_image* image,
                                int32_t scale, const char* models, const char* recognizer,
                                size_t errorSize = 256) {
  SpreadAnswer answer;
  // At least one byte is allocated, so that data() points at real storage even when the entry is
  // told that the buffer has size 0.
  std::vector<char> error(std::max<size_t>(errorSize, 1), 'x');
  // The handle starts as a non-null pointer that is no result. The entry has to overwrite it on
  // refusal as well, or the reset below would adopt it and release an object on this stack. So
  // each refused call also checks that the out-pointer is set to null.
  qd_bookscan_result* handle = reinterpret_cast<qd_bookscan_result*>(&answer);  // overwritten
  answer.status =
      entries.processSpread(image, models, recognizer, scale, &handle, error.data(), errorSize);
  answer.result.reset(handle);
  // With size 0 the buffer holds a lone 'x' and no terminator, so it must not be read as a string.
  if (errorSize != 0) answer.text = error.data();
  return answer;
}

// A model folder with the recogniser, the detector, a folder of finger models and a folder and
// recogniser named in Chinese, all as files (the engine is scripted). Named by the process as
// well: ctest runs each test in a process of its own, and under AddressSanitizer their stacks can
// lie at the same addresses.
class SpreadModelFolder {
 public:
  SpreadModelFolder()
      : path_(fs::temp_directory_path() / ("spread-models-" + std::to_string(::getpid()) + "-" +
                                           std::to_string(reinterpret_cast<uintptr_t>(this)))) {
    // The folders come first because ofstream does not create missing directories; without them
    // the files inside would silently not appear.
    fs::create_directories(path_ / "fingers");
    fs::create_directories(path_ / "书");
    for (const char* name :
         {"bookscan_ctc.onnx", "seal_detector.onnx", "fingers/finger-research.onnx",
          "fingers/mobile_sam.encoder.onnx", "fingers/mobile_sam.decoder.onnx", "书/识别.onnx"})
      std::ofstream(path_ / name) << "model";
  }
  // Removes the whole tree, so links, FIFOs and folders that a test adds under it need no cleanup
  // of their own.
  ~SpreadModelFolder() { fs::remove_all(path_); }
  const fs::path& path() const { return path_; }
  std::string text() const { return path_.string(); }

 private:
  fs::path path_;
};

struct LoggedLines {
  std::vector<std::pair<int, std::string>> lines;
};

// The user pointer is the LoggedLines registered with the callback. Module and message are copied
// into one string, as in "bookscan: Book processing failed: ...", which is the form the tests
// compare.
void collectLogLine(tavisk_log_level level, const char* module, const char* message, void* user) {
  static_cast<LoggedLines*>(user)->lines.emplace_back(level, std::string(module) + ": " + message);
}

class SpreadRequestTest : public ::testing::Test {
 protected:
  // The model folder search finds the test's folder.
  void SetUp() override {
    tavisk_set_log_callback(collectLogLine, &log_);
    // The search variable points at this test's folder, so calls with null options, or with no
    // model directory, still find models.
    setenv("TAVISK_BOOKSCAN_MODELS", models_.text().c_str(), 1);
  }
  void TearDown() override {
    unsetenv("TAVISK_BOOKSCAN_MODELS");
    // The callback holds a pointer to log_, which is destroyed with the fixture soon after this,
    // so it has to be withdrawn first.
    tavisk_set_log_callback(nullptr, nullptr);
  }

  // tavisk_bookscan_process with the folder's models and the given options.
  int32_t processBook(const SpreadEntryPoints& entries, tavisk_image* image,
                      tavisk_bookscan_options* options, OwnedSpreadResult& result) {
    std::string folder = models_.text();
    // Only a record without a folder of its own is filled in. Null options are passed on as null,
    // and the folder then comes from the environment variable set in SetUp.
    if (options != nullptr && options->model_directory == nullptr)
      options->model_directory = folder.c_str();
    // The handle must start as null here, because this entry refuses an out-pointer that already
    // holds something. The plain spread helper can start from a non-null handle because its entry
    // overwrites it.
    qd_bookscan_result* handle = nullptr;
    const int32_t status = entries.processBook(image, options, &handle);
    result.reset(handle);
    return status;
  }

  // The plain spread over the folder's models.
  SpreadAnswer processPlainSpread(const SpreadEntryPoints& entries, tavisk_image* image,
                                  int32_t scale = 0) {
    // The leading colons are needed: inside the fixture the member of the same name hides the free
    // function.
    return ::processPlainSpread(entries, image, scale, m.c_str(), r.c_str());
  }

  tavisk_bookscan_options optionsOf(uint32_t mode, uint32_t selection = 0, uint32_t standard = 0) {
    tavisk_bookscan_options options{};
    // The entry reads the record by this size, so it has to be set in every record. The model
    // directory stays null and is filled in by processBook.
    options.struct_size = sizeof options;
    options.output_mode = mode;
    options.page_selection = selection;
    options.standard_binary = standard;
    return options;
  }

  // Members are initialised in the order they are declared, so the folder has to stand before the
  // path strings built from it. Those strings are const and live as long as the fixture, which
  // lets tests keep their c_str() pointers in options and tables.
  SpreadModelFolder models_;
  LoggedLines log_;
  const std::string m = models_.text();
  const std::string r = (models_.path() / "bookscan_ctc.onnx").string();
  const std::string seal = (models_.path() / "seal_detector.onnx").string();
  const std::string fingers = (models_.path() / "fingers").string();
};

TEST_F(SpreadRequestTest, TheEngineGetsThePhotoAsBgrAndTheRequestAsGiven) {
  ScriptedSpreadEngine engine;
  struct Case {
    const char* name;
    int32_t format;
  };
  for (const Case& c : {Case{"BGR", TAVISK_IMAGE_BGR}, Case{"RGB", TAVISK_IMAGE_RGB},
                        Case{"BGRA", TAVISK_IMAGE_BGRA}, Case{"GRAY8", TAVISK_IMAGE_GRAY8}}) {
    SCOPED_TRACE(c.name);
    RequestImage photo = requestPhoto(40, 30, c.format);
    // Folder and file names outside ASCII have to arrive at the engine unchanged; they are
    // compared as strings below.
    const std::string folder = (models_.path() / "书").string();
    const std::string recognizer = (models_.path() / "书" / "识别.onnx").string();
    const SpreadAnswer answer =
        ::processPlainSpread(engine.entries(), photo.get(), 4, folder.c_str(), recognizer.c_str());
    ASSERT_EQ(answer.status, 0) << answer.text;
    EXPECT_EQ(answer.text, "");
    ASSERT_NE(answer.result, nullptr);
    const SpreadEngineCall& call = engine.calls().back();
    ASSERT_EQ(call.image.type(), CV_8UC3);
    ASSERT_EQ(call.image.size(), cv::Size(40, 30));
    // Pixel (5, 2): x + 3 y + c in the photo's own channel order.
    const cv::Vec3b pixel = call.image.at<cv::Vec3b>(2, 5);
    // The engine always sees blue first. An RGB photo stores 11 as red, so its pixel arrives as
    // 13, 12, 11. Grey has the single value 11, repeated three times. BGRA loses its fourth
    // channel, which held 14.
    const cv::Vec3b expected = c.format == TAVISK_IMAGE_RGB     ? cv::Vec3b(13, 12, 11)
                               : c.format == TAVISK_IMAGE_GRAY8 ? cv::Vec3b(11, 11, 11)
                                                                : cv::Vec3b(11, 12, 13);
    EXPECT_EQ(pixel, expected);
    EXPECT_EQ(call.modelDirectory, folder);
    EXPECT_EQ(call.recognizerModel, recognizer);
    EXPECT_EQ(call.binaryScale, 4);
    EXPECT_TRUE(call.quiet);
    EXPECT_TRUE(call.timed);
    // The plain entry takes no stamp model, picture options or finger model, so the recorded call
    // must show each of them as absent.
    EXPECT_EQ(call.sealModel, "");
    EXPECT_FALSE(call.pictureOptionsGiven);
    EXPECT_EQ(call.fingerModel, "");
    // The engine's result is the result's.
    EXPECT_EQ(answer.result->spread.detection.method, "scripted-detection");
    EXPECT_EQ(answer.result->spread.outputPages[1].statusText, "scripted-page-1");
    EXPECT_EQ(answer.result->outputMode, 0);
  }
}

TEST_F(SpreadRequestTest, InputsOutsideTheirRangesAreRefusedBeforeTheEngine) {
  ScriptedSpreadEngine engine;
  RequestImage photo = requestPhoto(40, 30);
  RequestImage tiny = requestPhoto(1, 1);
  // The two wide photos stand on either side of the limit: a width of 32766 is accepted and 32767
  // is refused. Two rows keep them small in memory.
  RequestImage wide = requestPhoto(32767, 2);
  RequestImage widest = requestPhoto(32766, 2);
  struct Case {
    const char* name;
    tavisk_image* image;
    int32_t scale;
    const char* models;
    const char* recognizer;
    int32_t status;
  };
  // Accepted scales are 0, 2, 4 and 8. The values between them and 16 are refused, so a plain
  // range check would not pass this table.
  const Case cases[] = {
      {"1 x 1", tiny.get(), 0, m.c_str(), r.c_str(), 1},
      {"32767 wide", wide.get(), 0, m.c_str(), r.c_str(), 1},
      {"32766 wide", widest.get(), 0, m.c_str(), r.c_str(), 0},
      {"no image", nullptr, 0, m.c_str(), r.c_str(), 1},
      {"no model folder", photo.get(), 0, nullptr, r.c_str(), 1},
      {"empty model folder", photo.get(), 0, "", r.c_str(), 1},
      {"no recogniser", photo.get(), 0, m.c_str(), nullptr, 1},
      {"scale 0", photo.get(), 0, m.c_str(), r.c_str(), 0},
      {"scale 1", photo.get(), 1, m.c_str(), r.c_str(), 1},
      {"scale 2", photo.get(), 2, m.c_str(), r.c_str(), 0},
      {"scale 3", photo.get(), 3, m.c_str(), r.c_str(), 1},
      {"scale 4", photo.get(), 4, m.c_str(), r.c_str(), 0},
      {"scale 8", photo.get(), 8, m.c_str(), r.c_str(), 0},
      {"scale 16", photo.get(), 16, m.c_str(), r.c_str(), 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The count is taken before each call, so the check at the end of the loop sees this call
    // alone: one more when accepted, none when refused.
    const size_t before = engine.calls().size();
    const SpreadAnswer answer =
        ::processPlainSpread(engine.entries(), c.image, c.scale, c.models, c.recognizer);
    EXPECT_EQ(answer.status, c.status);
    EXPECT_EQ(answer.text, c.status == 0 ? "" : kInvalidInput);
    EXPECT_EQ(answer.result == nullptr, c.status != 0);
    EXPECT_EQ(engine.calls().size(), before + (c.status == 0 ? 1 : 0));
  }
  // No out-pointer at all.
  char error[128];
  // This is the exported function, not the scripted entries. The missing out-pointer is refused
  // before an engine is needed, so the model files, which hold no real model, are not loaded.
  EXPECT_EQ(qd_bookscan_process_spread(photo.get(), m.c_str(), r.c_str(), 0, nullptr, error,
                                       sizeof error),
            1);
  EXPECT_EQ(error, kInvalidInput);
  // The SDK's own entry refuses the same photos as bad arguments.
  for (tavisk_image* image : {tiny.get(), wide.get()}) {
    OwnedSpreadResult result;
    // The flat call answers the same photos with 1 and a text; this entry has no text buffer and
    // answers with -1.
    EXPECT_EQ(processBook(engine.entries(), image, nullptr, result), -1);
    EXPECT_EQ(result, nullptr);
  }
}

TEST_F(SpreadRequestTest, StrideAndBufferLengthAreCheckedAgainstTheRows) {
  ScriptedSpreadEngine engine;
  const int width = 40, height = 30;
  // The buffer has room for 30 rows of 125 bytes, 3750 in all, which covers each layout below.
  // Only the numbers declared in the image are wrong in the refused cases, not the memory behind
  // them.
  std::vector<uint8_t> pixels(static_cast<size_t>(width * 3 + 5) * height, 90);
  struct Case {
    const char* name;
    int32_t stride;
    int32_t size;
    int32_t channels;
    int32_t status;
  };
  // A tight row is 40 * 3 = 120 bytes, and stride 0 stands for exactly that. With a stride of 125
  // the last row needs no padding, so 125 * 29 + 120 = 3745 bytes are enough and 3744 are refused.
  const int32_t tight = width * 3;
  const Case cases[] = {
      {"stride 0", 0, tight * height, 3, 0},
      {"stride one byte short", tight - 1, tight * height, 3, 1},
      {"padded rows, exact length", tight + 5, (tight + 5) * (height - 1) + tight, 3, 0},
      {"padded rows, one byte short", tight + 5, (tight + 5) * (height - 1) + tight - 1, 3, 1},
      {"channels unlike the format", tight, tight * height, 4, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The image lives on the stack and borrows the vector's bytes. Nothing here releases it; the
    // helper owns only the result.
    tavisk_image image;
    image.data = pixels.data();
    image.width = width;
    image.height = height;
    image.channels = c.channels;
    image.format = TAVISK_IMAGE_BGR;
    image.stride = c.stride;
    image.size = c.size;
    const SpreadAnswer answer = processPlainSpread(engine.entries(), &image);
    EXPECT_EQ(answer.status, c.status);
    EXPECT_EQ(answer.text, c.status == 0 ? "" : kInvalidLayout);
    if (c.status == 0) {
      // The bottom right pixel is the last one the layout reaches. With padded rows it ends at
      // byte 29 * 125 + 119 = 3744, the last of the 3745 declared.
      EXPECT_EQ(engine.calls().back().image.at<cv::Vec3b>(height - 1, width - 1),
                cv::Vec3b(90, 90, 90));
    }
  }
}

TEST_F(SpreadRequestTest, ErrorTextsAreCutToTheBuffer) {
  ScriptedSpreadEngine engine;
  RequestImage tiny = requestPhoto(1, 1);
  const SpreadAnswer cut =
      ::processPlainSpread(engine.entries(), tiny.get(), 0, m.c_str(), r.c_str(), 10);
  EXPECT_EQ(cut.status, 1);
  // Ten bytes hold nine characters and the terminator, so the text stops after "Invalid b".
  EXPECT_EQ(cut.text, kInvalidInput.substr(0, 9));
  // A buffer of size 0 is not written.
  char untouched = 'u';
  qd_bookscan_result* handle = nullptr;
  // The pointer is valid but the size is 0, and it is the size that counts: not even a terminator
  // may be written.
  EXPECT_EQ(qd_bookscan_process_spread(tiny.get(), m.c_str(), r.c_str(), 0, &handle, &untouched, 0),
            1);
  EXPECT_EQ(untouched, 'u');
}

TEST_F(SpreadRequestTest, EngineFailuresFreeTheResultAndSayWhy) {
  RequestImage photo = requestPhoto(40, 30);
  struct Case {
    const char* name;
    std::function<void()> raise;
    int32_t status;
    std::string text;
    int32_t sdkStatus;
  };
  // The flat call has two outcomes here, 4 for a stop and 3 for everything else. The SDK's entry
  // divides them further: -404 for a stop, -400 for lack of memory and -403 for the rest,
  // including a thrown value that is not an exception.
  const Case cases[] = {
      {"refused input", [] { throw std::invalid_argument("Bad page"); }, 3, "Bad page", -403},
      {"failed stage", [] { throw std::runtime_error("Stage failed"); }, 3, "Stage failed", -403},
      {"time limit",
       [] { throw quendal::bookscan::ProcessingStopped(quendal::bookscan::kTimeLimitMessage); }, 4,
       "Book processing time limit exceeded", -404},
      {"out of memory", [] { throw std::bad_alloc(); }, 3, "std::bad_alloc", -400},
      {"not an exception", [] { throw 7; }, 3, "Unknown book scan error", -403},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The result is filled before the throw, so the failure comes when there is something to free.
    // The caller must still get a null handle, not a half-finished result.
    ScriptedSpreadEngine engine([&c](SpreadResult& result, const SpreadEngineCall&) {
      result = scriptedSpread();
      c.raise();
    });
    const SpreadAnswer answer = processPlainSpread(engine.entries(), photo.get());
    EXPECT_EQ(answer.status, c.status);
    EXPECT_EQ(answer.text, c.text);
    EXPECT_EQ(answer.result, nullptr);

    // Cleared so that the count below covers processBook alone.
    log_.lines.clear();
    OwnedSpreadResult result;
    EXPECT_EQ(processBook(engine.entries(), photo.get(), nullptr, result), c.sdkStatus);
    EXPECT_EQ(result, nullptr);
    ASSERT_EQ(log_.lines.size(), 1u);
    EXPECT_EQ(log_.lines[0].first, TAVISK_LOG_ERROR);
    EXPECT_EQ(log_.lines[0].second, "bookscan: Book processing failed: " + c.text);
  }
}

TEST_F(SpreadRequestTest, ACancelSetBeforeTheCallStopsItBeforeTheEngine) {
  ScriptedSpreadEngine engine;
  RequestImage photo = requestPhoto(40, 30);
  // The control keeps the address of this flag, so the flag has to outlive both calls.
  const uint8_t cancel = 1;
  qd_bookscan_set_control(&cancel, 0, nullptr, nullptr);
  const SpreadAnswer answer = processPlainSpread(engine.entries(), photo.get());
  OwnedSpreadResult result;
  const int32_t sdkStatus = processBook(engine.entries(), photo.get(), nullptr, result);
  // The control is withdrawn before any check, so that no failing ASSERT can leave it pointing at
  // a local that is gone.
  qd_bookscan_clear_control();
  EXPECT_EQ(answer.status, 4);
  EXPECT_EQ(answer.text, "Book processing cancelled");
  EXPECT_EQ(sdkStatus, -404);
  EXPECT_EQ(result, nullptr);
  EXPECT_TRUE(engine.calls().empty());
  // Two calls were stopped but one line was logged: the flat call reports through its text buffer,
  // the SDK's entry through the log.
  ASSERT_EQ(log_.lines.size(), 1u);
  EXPECT_EQ(log_.lines[0].second, "bookscan: Book processing failed: Book processing cancelled");
}

TEST_F(SpreadRequestTest, EachEntryPointChecksWhatItAdds) {
  ScriptedSpreadEngine engine;
  RequestImage photo = requestPhoto(40, 30);
  qd_bookscan_picture_options pictures;
  pictures.detector_model = seal.c_str();
  pictures.regions = {{{1, 1}, {9, 1}, {9, 9}, {1, 9}}};
  const std::string fingerText = "Invalid private finger-removal options or protection model";
  // Builds the record in field order: size, version, picture options, finger model. Each refused
  // record below differs from the good one in a single field, so its refusal can have no other
  // cause.
  auto fingerOptions = [&](uint32_t size, uint32_t version, const char* model,
                           qd_bookscan_picture_options* options) {
    return qd_bookscan_finger_options{size, version, options, model};
  };
  struct Case {
    const char* name;
    std::function<int32_t(qd_bookscan_result**, char*, size_t)> call;
    int32_t status;
    std::string text;
  };
  const qd_bookscan_finger_options good = fingerOptions(24, 1, fingers.c_str(), &pictures);
  const qd_bookscan_finger_options version2 = fingerOptions(24, 2, fingers.c_str(), &pictures);
  const qd_bookscan_finger_options size32 = fingerOptions(32, 1, fingers.c_str(), &pictures);
  const qd_bookscan_finger_options noModel = fingerOptions(24, 1, "", &pictures);
  const qd_bookscan_finger_options noPictures = fingerOptions(24, 1, fingers.c_str(), nullptr);
  // The returned function outlives this call, so the stamp pointer is captured by value. The
  // engine, the photo and the out-parameters' users are the test's own and are reached by
  // reference. The two builders below work the same way.
  auto stamped = [&](const char* stamp) {
    return [&, stamp](qd_bookscan_result** out, char* e, size_t n) {
      return engine.entries().processStampedSpread(photo.get(), m.c_str(), r.c_str(), stamp, 0, out,
                                                   e, n);
    };
  };
  auto picture = [&](const qd_bookscan_picture_options* options) {
    return [&, options](qd_bookscan_result** out, char* e, size_t n) {
      return engine.entries().processPictureSpread(photo.get(), m.c_str(), r.c_str(), nullptr, 0,
                                                   options, out, e, n);
    };
  };
  // The scale is 8 here and 0 in the other two builders, so that the check at the end can see it
  // arrive at the engine.
  auto finger = [&](const qd_bookscan_finger_options* options, const char* stamp) {
    return [&, options, stamp](qd_bookscan_result** out, char* e, size_t n) {
      return engine.entries().processFingerSpread(photo.get(), m.c_str(), r.c_str(), stamp, 8,
                                                  options, out, e, n);
    };
  };
  // The order matters: the accepted cases are stamps, pictures and fingers, in that sequence, and
  // the checks after the loop read them as calls 0, 1 and 2.
  const Case cases[] = {
      {"stamps without a model", stamped(nullptr), 1, "Seal detection model is required"},
      {"stamps with an empty model", stamped(""), 1, "Seal detection model is required"},
      {"stamps", stamped(seal.c_str()), 0, ""},
      {"pictures without options", picture(nullptr), 1, "Picture options required"},
      {"pictures", picture(&pictures), 0, ""},
      {"fingers", finger(&good, seal.c_str()), 0, ""},
      {"fingers, version 2", finger(&version2, seal.c_str()), 1, fingerText},
      {"fingers, 32-byte options", finger(&size32, seal.c_str()), 1, fingerText},
      {"fingers without a finger model", finger(&noModel, seal.c_str()), 1, fingerText},
      {"fingers without picture options", finger(&noPictures, seal.c_str()), 1, fingerText},
      {"fingers without a stamp model", finger(&good, nullptr), 1, fingerText},
      {"fingers without options", finger(nullptr, seal.c_str()), 1, fingerText},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const size_t before = engine.calls().size();
    char error[256] = "stale";
    // The handle first points at the error buffer, which is no result. A refusal that did not set
    // it to null would make the owner below release that buffer.
    qd_bookscan_result* handle = reinterpret_cast<qd_bookscan_result*>(error);
    const int32_t status = c.call(&handle, error, sizeof error);
    const OwnedSpreadResult result(handle);
    EXPECT_EQ(status, c.status);
    EXPECT_EQ(error, c.text);
    EXPECT_EQ(result == nullptr, c.status != 0);
    EXPECT_EQ(engine.calls().size(), before + (c.status == 0 ? 1 : 0));
  }
  // What each accepted call handed on.
  ASSERT_EQ(engine.calls().size(), 3u);
  EXPECT_EQ(engine.calls()[0].sealModel, seal.c_str());
  EXPECT_FALSE(engine.calls()[0].pictureOptionsGiven);
  // A null stamp model is allowed for pictures and reaches the engine as an empty path, while the
  // stamp entry refuses both null and empty.
  EXPECT_EQ(engine.calls()[1].sealModel, "");
  ASSERT_TRUE(engine.calls()[1].pictureOptionsGiven);
  EXPECT_EQ(engine.calls()[1].pictures.detector_model, seal.c_str());
  EXPECT_EQ(engine.calls()[1].pictures.regions, pictures.regions);
  EXPECT_EQ(engine.calls()[2].fingerModel, fingers.c_str());
  EXPECT_EQ(engine.calls()[2].binaryScale, 8);
}

// The app without a seal model asks for detected pictures with no detector; the engine would
// fail on the empty model path, and the whole scan with it.
TEST_F(SpreadRequestTest, PicturesAskedForWithoutADetectorMeanNoPictures) {
  ScriptedSpreadEngine engine;
  RequestImage photo = requestPhoto(40, 30);
  // Only the address of this detection matters: the engine must be given the same pointer, even
  // though the rest of the options are changed on the way.
  const quendal::bookscan::DetectionResult reviewed;
  qd_bookscan_picture_options pictures;
  pictures.regions = {{{1, 1}, {9, 1}, {9, 9}, {1, 9}}};
  pictures.detection = &reviewed;
  char error[128];
  qd_bookscan_result* handle = nullptr;
  ASSERT_EQ(engine.entries().processPictureSpread(photo.get(), m.c_str(), r.c_str(), nullptr, 0,
                                                  &pictures, &handle, error, sizeof error),
            0);
  tavisk_bookscan_release(handle);
  const qd_bookscan_picture_options& seen = engine.calls().back().pictures;
  // The request is turned into "use the given regions" with an empty list, which asks for no
  // pictures without opening a detector. The region set above is dropped because use_regions was
  // false.
  EXPECT_TRUE(seen.use_regions);
  EXPECT_TRUE(seen.regions.empty());
  EXPECT_EQ(seen.detection, &reviewed);
  EXPECT_FALSE(pictures.use_regions);  // the caller's record is left as it is
  EXPECT_EQ(pictures.regions.size(), 1u);

  // A detector, or regions of the caller's, go on unchanged.
  pictures.use_regions = true;
  handle = nullptr;
  ASSERT_EQ(engine.entries().processPictureSpread(photo.get(), m.c_str(), r.c_str(), nullptr, 0,
                                                  &pictures, &handle, error, sizeof error),
            0);
  tavisk_bookscan_release(handle);
  EXPECT_EQ(engine.calls().back().pictures.regions.size(), 1u);
}

TEST_F(SpreadRequestTest, OptionsAreReadByTheirSize) {
  ScriptedSpreadEngine engine;
  RequestImage photo = requestPhoto(40, 30);
  const std::string folder = models_.text();
  struct Case {
    const char* name;
    uint32_t size;
    int32_t status;
  };
  for (const Case& c :
       {Case{"31 bytes", 31, -1}, Case{"32 bytes", 32, 0}, Case{"40 bytes", 40, 0}}) {
    SCOPED_TRACE(c.name);
    // A longer record of the caller's: only the first 32 bytes are read.
    struct {
      tavisk_bookscan_options options;
      uint64_t later;
    } longer{};
    longer.options.struct_size = c.size;
    longer.options.model_directory = folder.c_str();
    longer.later = ~uint64_t{0};
    OwnedSpreadResult result;
    EXPECT_EQ(processBook(engine.entries(), photo.get(), &longer.options, result), c.status);
    EXPECT_EQ(result != nullptr, c.status == 0);
  }
  // Zeros after the size behave as no options at all (the model folder found by the search).
  OwnedSpreadResult none, zeros;
  // These two calls go straight to the entry, because the fixture's helper would fill in the model
  // directory, and the record has to stay all zeros after its size.
  tavisk_bookscan_options zero{};
  zero.struct_size = 32;
  qd_bookscan_result* handle = nullptr;
  EXPECT_EQ(engine.entries().processBook(photo.get(), nullptr, &handle), 0);
  none.reset(handle);
  handle = nullptr;
  EXPECT_EQ(engine.entries().processBook(photo.get(), &zero, &handle), 0);
  zeros.reset(handle);
  // Two calls come from the accepted sizes, 32 and 40, and two from the calls just made; the
  // 31-byte record did not get this far. That puts the pair to compare at indexes 2 and 3.
  ASSERT_EQ(engine.calls().size(), 4u);
  for (size_t i : {2u, 3u}) {
    EXPECT_EQ(engine.calls()[i].binaryScale, 0);
    EXPECT_EQ(engine.calls()[i].sealModel, "");
    // Compared as paths and not as strings, so that a doubled separator makes no difference.
    EXPECT_EQ(fs::path(engine.calls()[i].recognizerModel), models_.path() / "bookscan_ctc.onnx");
    // This entry hands on a picture detector even when no options are given, unlike the plain
    // spread, which passes no picture options at all.
    EXPECT_EQ(fs::path(engine.calls()[i].pictures.detector_model),
              models_.path() / "seal_detector.onnx");
    EXPECT_FALSE(engine.calls()[i].pictures.use_regions);
  }
  EXPECT_EQ(none->outputMode, 0);
  EXPECT_EQ(zeros->outputMode, 0);
  EXPECT_TRUE(none->pageOrder.empty());
  EXPECT_TRUE(zeros->pageOrder.empty());

  // Each row puts one field a step past its last accepted value and leaves the others at 0: mode
  // 4, selection 4, standard 2.
  for (const auto& [mode, selection, standard] :
       {std::tuple{4u, 0u, 0u}, std::tuple{0u, 4u, 0u}, std::tuple{0u, 0u, 2u}}) {
    tavisk_bookscan_options options = optionsOf(mode, selection, standard);
    OwnedSpreadResult result;
    EXPECT_EQ(processBook(engine.entries(), photo.get(), &options, result), -1);
  }
  // An out-pointer that already holds a result is refused.
  qd_bookscan_result* held = none.get();
  EXPECT_EQ(engine.entries().processBook(photo.get(), nullptr, &held), -1);
}

TEST_F(SpreadRequestTest, TheOutputModeChoosesTheScaleAndTheStampModel) {
  ScriptedSpreadEngine engine;
  RequestImage photo = requestPhoto(40, 30);
  const std::string detector = (models_.path() / "seal_detector.onnx").string();
  struct Case {
    uint32_t mode;
    uint32_t standard;
    int scale;
    bool stamps;
  };
  // Modes 2 and 3 run at scale 8 unless the standard binary is asked for, which brings the scale
  // back to 0. Mode 3 alone passes the stamp model, whichever scale is used.
  const Case cases[] = {{0, 0, 0, false}, {1, 0, 0, false}, {2, 0, 8, false},
                        {2, 1, 0, false}, {3, 0, 8, true},  {3, 1, 0, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "mode " << c.mode << ", standard " << c.standard);
    tavisk_bookscan_options options = optionsOf(c.mode, 0, c.standard);
    OwnedSpreadResult result;
    ASSERT_EQ(processBook(engine.entries(), photo.get(), &options, result), 0);
    EXPECT_EQ(engine.calls().back().binaryScale, c.scale);
    EXPECT_EQ(engine.calls().back().sealModel, c.stamps ? detector : "");
    // The picture detector does not depend on the mode; it is handed on in each of the six cases.
    EXPECT_EQ(engine.calls().back().pictures.detector_model, detector);
    EXPECT_EQ(result->outputMode, static_cast<int32_t>(c.mode));
    EXPECT_EQ(result->standardBinary, static_cast<int32_t>(c.standard));
  }
}

TEST_F(SpreadRequestTest, MissingModelFilesAreToldApart) {
  ScriptedSpreadEngine engine;
  RequestImage photo = requestPhoto(40, 30);
  const fs::path loop = models_.path() / "loop.onnx";
  // The link names itself, relative to its own folder, so following it never ends. It exists but
  // cannot be examined, which has to give -403 where a missing file gives -402.
  fs::create_symlink(loop.filename(), loop);  // stat fails with ELOOP, not "not found"
  const std::string missing = (models_.path() / "missing.onnx").string();
  const std::string looping = loop.string();
  const std::string file = (models_.path() / "bookscan_ctc.onnx").string();
  struct Case {
    const char* name;
    const char* folder;
    const char* recognizer;
    int32_t status;
  };
  const std::string absentFolder = (models_.path() / "absent").string();
  const std::string throughFile = file + "/x";  // ENOTDIR: not found, as for /etc/passwd/x
  // A null folder is filled in by the fixture's helper, and a null recogniser means the one inside
  // the folder. So each failing case has a single bad path, and the last case shows that the
  // defaults work.
  const Case cases[] = {
      {"recogniser missing", nullptr, missing.c_str(), -402},
      {"recogniser unreadable", nullptr, looping.c_str(), -403},
      {"recogniser through a file", nullptr, throughFile.c_str(), -402},
      {"folder missing", absentFolder.c_str(), nullptr, -402},
      {"folder through a file", throughFile.c_str(), nullptr, -402},
      {"folder is a file", file.c_str(), nullptr, -402},
      {"everything there", nullptr, nullptr, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tavisk_bookscan_options options = optionsOf(0);
    options.model_directory = c.folder;
    options.recognizer_model = c.recognizer;
    OwnedSpreadResult result;
    EXPECT_EQ(processBook(engine.entries(), photo.get(), &options, result), c.status);
  }
  // Without a detector in the folder or found by the search.
  fs::remove(models_.path() / "seal_detector.onnx");
  // The search is pointed at a file that does not exist. It may still find a detector elsewhere on
  // the machine, so the expected outcome is worked out below instead of being fixed.
  setenv("TAVISK_SEAL_MODEL", missing.c_str(), 1);
  tavisk_bookscan_options options = optionsOf(0);
  OwnedSpreadResult result;
  const int32_t status = processBook(engine.entries(), photo.get(), &options, result);
  // Asked while the variable is still set, so that this search sees the same environment as the
  // call above.
  const bool searchFinds = fs::is_regular_file(quendal::bookscan::sealDetectorModelPath());
  unsetenv("TAVISK_SEAL_MODEL");
  EXPECT_EQ(status, searchFinds ? 0 : -402);
  // One call comes from "everything there" in the table; a second is made only if the search found
  // a detector.
  EXPECT_EQ(engine.calls().size(), searchFinds ? 2u : 1u);
  if (!searchFinds) {
    // The log says which file is missing: the one the search named.
    ASSERT_FALSE(log_.lines.empty());
    EXPECT_EQ(log_.lines.back().second,
              "bookscan: Book processing failed: Model file unusable: " + missing + ": not found");
  }
}

// A FIFO holds the first open() of a model for ever, through a cancel and a time limit; every
// entry refuses each model path that cannot serve before the engine, with the same text.
TEST_F(SpreadRequestTest, ModelPathsThatCannotServeFailEveryEntryBeforeTheEngine) {
  ScriptedSpreadEngine engine;
  RequestImage photo = requestPhoto(40, 30);
  const fs::path fifo = models_.path() / "fifo.onnx";
  // A FIFO exists and can be examined, so a check for mere existence would let it through; the
  // check has to ask for a regular file.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const fs::path empty = models_.path() / "empty";
  fs::create_directories(empty);
  const fs::path fingerFifo = models_.path() / "fifo-fingers";
  fs::create_directories(fingerFifo);
  // Two of the three finger models are proper files and only the decoder is a FIFO, so a check
  // that stopped after the first or second model would miss it.
  fs::copy_file(models_.path() / "fingers" / "finger-research.onnx",
                fingerFifo / "finger-research.onnx");
  fs::copy_file(models_.path() / "fingers" / "mobile_sam.encoder.onnx",
                fingerFifo / "mobile_sam.encoder.onnx");
  ASSERT_EQ(::mkfifo((fingerFifo / "mobile_sam.decoder.onnx").c_str(), 0600), 0);
  const std::string fifoText = fifo.string(), emptyText = empty.string(),
                    fingerFifoText = fingerFifo.string(), missing = m + "/missing.onnx";
  qd_bookscan_picture_options detected;
  detected.detector_model = fifoText;
  qd_bookscan_picture_options given;  // regions of the caller's: no detector is opened
  // The same unusable path as in the record above. With use_regions set it is not looked at, and
  // the call is accepted.
  given.detector_model = fifoText;
  given.use_regions = true;
  qd_bookscan_picture_options plain;
  plain.detector_model = seal;
  // The record holds bare pointers to the picture options and to the folder's text, so both are
  // named locals that live to the end of the test.
  const qd_bookscan_finger_options fingerOptions{24, 1, &plain, fingerFifoText.c_str()};
  struct Case {
    const char* name;
    std::function<int32_t(qd_bookscan_result**, char*, size_t)> call;
    std::string text;  // empty: accepted
  };
  // Folder and recogniser are captured by value, because some arguments are temporaries, such as m
  // + "/absent", that are gone before the loop makes the call.
  auto plainCall = [&](const std::string& folder, const std::string& recognizer) {
    return [&, folder, recognizer](qd_bookscan_result** out, char* e, size_t n) {
      return engine.entries().processSpread(photo.get(), folder.c_str(), recognizer.c_str(), 0, out,
                                            e, n);
    };
  };
  const Case cases[] = {
      {"recogniser is a FIFO", plainCall(m, fifoText),
       "Model file unusable: " + fifoText + ": not a regular file"},
      {"recogniser is a folder", plainCall(m, emptyText),
       "Model file unusable: " + emptyText + ": not a regular file"},
      {"recogniser missing", plainCall(m, missing),
       "Model file unusable: " + missing + ": not found"},
      {"folder missing", plainCall(m + "/absent", r),
       "Model folder unusable: " + m + "/absent: not found"},
      {"folder is a file", plainCall(r, r), "Model folder unusable: " + r + ": not a folder"},
      {"folder empty", plainCall(emptyText, r), "Model folder unusable: " + emptyText + ": empty"},
      {"stamp model is a FIFO",
       [&](qd_bookscan_result** out, char* e, size_t n) {
         return engine.entries().processStampedSpread(photo.get(), m.c_str(), r.c_str(),
                                                      fifoText.c_str(), 0, out, e, n);
       },
       "Model file unusable: " + fifoText + ": not a regular file"},
      {"picture detector is a FIFO",
       [&](qd_bookscan_result** out, char* e, size_t n) {
         return engine.entries().processPictureSpread(photo.get(), m.c_str(), r.c_str(), nullptr, 0,
                                                      &detected, out, e, n);
       },
       "Model file unusable: " + fifoText + ": not a regular file"},
      {"given regions open no detector",
       [&](qd_bookscan_result** out, char* e, size_t n) {
         return engine.entries().processPictureSpread(photo.get(), m.c_str(), r.c_str(), nullptr, 0,
                                                      &given, out, e, n);
       },
       ""},
      {"finger decoder is a FIFO",
       [&](qd_bookscan_result** out, char* e, size_t n) {
         return engine.entries().processFingerSpread(photo.get(), m.c_str(), r.c_str(),
                                                     seal.c_str(), 0, &fingerOptions, out, e, n);
       },
       "Model file unusable: " + fingerFifoText + "/mobile_sam.decoder.onnx: not a regular file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const size_t before = engine.calls().size();
    // The texts contain whole paths, so the buffer is larger than in the other tests; a cut text
    // would not compare equal.
    char error[512] = "stale";
    qd_bookscan_result* handle = nullptr;
    const int32_t status = c.call(&handle, error, sizeof error);
    const OwnedSpreadResult result(handle);
    // An unusable model path gives 3, the status of a failed run, and not the 1 that null or empty
    // arguments get. The engine is still not called, as the count below shows.
    EXPECT_EQ(status, c.text.empty() ? 0 : 3);
    EXPECT_EQ(error, c.text);
    EXPECT_EQ(result == nullptr, !c.text.empty());
    EXPECT_EQ(engine.calls().size(), before + (c.text.empty() ? 1 : 0));
  }

  // The SDK's own entry: -402 with the same text in its log.
  for (const auto& [folder, recognizer, text] :
       {std::tuple{m, fifoText, "Model file unusable: " + fifoText + ": not a regular file"},
        std::tuple{emptyText, r, "Model folder unusable: " + emptyText + ": empty"}}) {
    SCOPED_TRACE(text);
    log_.lines.clear();
    tavisk_bookscan_options options = optionsOf(0);
    // Both paths are set here, so the helper leaves the folder alone and each row has one bad
    // path: a FIFO as recogniser, or an empty folder.
    options.model_directory = folder.c_str();
    options.recognizer_model = recognizer.c_str();
    OwnedSpreadResult result;
    // A path of the wrong kind counts as a missing model, -402. The looping link in the test
    // before gives -403, because there the file's kind cannot be found out.
    EXPECT_EQ(processBook(engine.entries(), photo.get(), &options, result), -402);
    ASSERT_EQ(log_.lines.size(), 1u);
    EXPECT_EQ(log_.lines[0].second, "bookscan: Book processing failed: " + text);
  }
}

TEST_F(SpreadRequestTest, SinglePageSelectionRunsForOnePageOrWhenAskedFor) {
  RequestImage photo = requestPhoto(40, 30);
  // A page whose outline covers 1 % of the photo cannot be chosen.
  auto unusable = [](SpreadResult& result) {
    // Each point moves to a fifth of its distance from (20, 20), so x = 0 becomes 16. Both sides
    // shrink to 0.2, and the area to 0.04 of what it was.
    for (cv::Point2f& point : result.detection.pages[0].outline)
      point = {20 + (point.x - 20) * 0.2f, 20 + (point.y - 20) * 0.2f};
  };
  struct Case {
    const char* name;
    int pages;
    bool firstUnusable;
    uint32_t selection;
    int32_t status;
    // The expected pageOrder: empty when no page was singled out, else the index of the one chosen
    // page.
    std::vector<int32_t> order;
    int32_t chosen;  // page whose side was written, -1 none
  };
  // A single page goes through the selection even when all pages are asked for: its side is
  // written and an unusable outline fails the call, yet the order stays empty. With two pages and
  // selection 0 nothing is chosen.
  const Case cases[] = {
      {"two pages, all", 2, false, 0, 0, {}, -1},
      {"two pages, the better", 2, false, 1, 0, {0}, 0},
      {"two pages, the right", 2, false, 3, 0, {1}, 1},
      {"two pages, the left", 2, false, 2, 0, {0}, 0},
      {"unusable left page asked for", 2, true, 2, -403, {}, -1},
      {"one page, all", 1, false, 0, 0, {}, 0},
      {"one unusable page, all", 1, true, 0, -403, {}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedSpreadEngine engine([&c, &unusable](SpreadResult& result, const SpreadEngineCall&) {
      result = scriptedSpread(c.pages);
      if (c.firstUnusable) unusable(result);
    });
    tavisk_bookscan_options options = optionsOf(0, c.selection);
    OwnedSpreadResult result;
    ASSERT_EQ(processBook(engine.entries(), photo.get(), &options, result), c.status);
    if (c.status != 0) {
      EXPECT_EQ(result, nullptr);
      // A failed call has no result, so there is no order, side or count to read.
      continue;
    }
    EXPECT_EQ(result->pageOrder, c.order);
    if (c.chosen >= 0) {
      // Page 0 is the left side, written as 0, and page 1 the right side, written as 1.
      EXPECT_EQ(result->pageSide[static_cast<size_t>(c.chosen)], c.chosen == 1 ? 1 : 0);
    }
    int32_t count = -1;
    ASSERT_EQ(tavisk_bookscan_get_page_count(result.get(), &count), 0);
    // The count follows the order: one page once a choice is stored, all the engine's pages when
    // the order is empty.
    EXPECT_EQ(count, c.order.empty() ? c.pages : 1);
  }
}

TEST(SpreadResultObject, AFreshResultHoldsNoPagesAndTheDefaults) {
  // Built on the stack and not by an entry point, so it must not be handed to the release call.
  qd_bookscan_result fresh;
  tavisk_bookscan_detection detection{};
  ASSERT_EQ(tavisk_bookscan_get_detection(&fresh, &detection), 0);
  EXPECT_EQ(detection.valid, 0);
  // The one flag that starts at 1: a result nobody has filled is marked for review, so a missing
  // detection does not look like a good one.
  EXPECT_EQ(detection.needs_review, 1);
  EXPECT_EQ(detection.partial, 0);
  // Callers read these as C strings, so an empty text has to be a pointer to "" and not null.
  ASSERT_NE(detection.method, nullptr);
  ASSERT_NE(detection.message, nullptr);
  EXPECT_STREQ(detection.method, "");
  EXPECT_STREQ(detection.message, "");
  int32_t count = -1;
  ASSERT_EQ(tavisk_bookscan_get_page_count(&fresh, &count), 0);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(fresh.spread.fingerSource.status, "no-candidate");
  EXPECT_EQ(fresh.pageSide, (std::array<int32_t, 2>{0, 1}));
  EXPECT_EQ(fresh.outputMode, 0);
  EXPECT_EQ(fresh.standardBinary, 0);
  // -1 says that there is no such page. A null result gets the same answer, so callers can ask
  // before checking the handle.
  EXPECT_EQ(qd_bookscan_result::selectedPage(&fresh, 0), -1);
  EXPECT_EQ(qd_bookscan_result::selectedPage(nullptr, 0), -1);
  tavisk_bookscan_release(nullptr);  // ignored
}

}  // namespace
