// The wrapped book functions of FakeBookScan.h. The C++ members of the pipeline are wrapped by
// their mangled names; a wrapped member receives `this` as its first argument, after the
// address of the returned record when it returns one by value.
#include "FakeBookScan.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <tuple>
#include <variant>

#include "tavisk/tavisk_bookscan_control.h"
#include "tavisk/tavisk_bookscan_spread.hpp"

using quendal::bookscan::BookPipeline;
using quendal::bookscan::DetectionResult;
using quendal::bookscan::Layout;
using quendal::bookscan::PipelineConfig;
using quendal::bookscan::Polyline;
using quendal::bookscan::ProcessResult;

namespace {

// Moves the oldest entry out, so each scripted answer serves one call. An empty queue gives
// nullopt, which the wrappers take as the order to call the real function. The queues are shared
// between threads, so the caller has to hold the mutex.
template <typename T>
std::optional<T> takeFirst(std::deque<T>& queue) {
  if (queue.empty()) return std::nullopt;
  T first = std::move(queue.front());
  queue.pop_front();
  return first;
}

}  // namespace

// Completes the type that the C interface only hands around by pointer. The readers at the end of
// the file look straight into run, so they can work only on results created by runSpread().
struct qd_bookscan_result {
  folivox::testing::FakeSpreadRun run;
};

namespace folivox::testing {

// Deques hold answers still to be given; vectors and the counter record calls that were made. It
// is kept apart from the mutex so that reset() can assign a fresh object, which a std::mutex
// member would forbid.
struct BookScripts {
  std::vector<PipelineConfig> built;
  // The string alternative is the message of an exception to throw in place of a result.
  std::deque<std::variant<DetectionResult, std::string>> detections;
  std::vector<Layout> layouts;
  std::deque<std::variant<ProcessResult, std::string>> processes;
  // One entry for each process call, nullopt where the caller passed no detection.
  std::vector<std::optional<DetectionResult>> processed;
  std::deque<std::pair<bool, std::string>> gutters;
  // Counts scripted and real preflights alike.
  int gutterCalls = 0;
  std::deque<std::pair<int, std::vector<Polyline>>> refinements;
  std::deque<std::tuple<int, std::vector<Polyline>, std::string>> pictureDetections;
  std::deque<FakeSpreadRun> spreads;
  std::vector<FakeSpreadCall> spreadCalls;
  std::vector<int> limits;
};

struct FakeBookScan::State : BookScripts {
  mutable std::mutex mutex;
};

namespace {

struct InstalledControl {
  qd_bookscan_progress_callback progress;
  void* user;
};
// A stack for each thread, so a stage report reaches only a control set on the same thread, and no
// lock is needed. reset() leaves it alone; only the clear call takes entries off.
thread_local std::vector<InstalledControl> installedControls;

}  // namespace

FakeBookScan::FakeBookScan() : state_(new State) {}

FakeBookScan& FakeBookScan::instance() {
  // Built on first use and shared by the tests and the wrapped functions, which have no other way
  // to reach the scripts.
  static FakeBookScan fake;
  return fake;
}

FakeBookScan::State& FakeBookScan::state() { return *state_; }

void FakeBookScan::reset() {
  std::lock_guard lock(state_->mutex);
  // Assigns only the base part, so the mutex stays in place and locked while the queues and
  // records are emptied.
  static_cast<BookScripts&>(*state_) = BookScripts();
}

std::vector<PipelineConfig> FakeBookScan::pipelinesBuilt() const {
  // The returned copy is made before the lock is released, so a test can read it while pipeline
  // threads go on recording. The other record getters work the same way.
  std::lock_guard lock(state_->mutex);
  return state_->built;
}

void FakeBookScan::queueDetection(DetectionResult detection) {
  std::lock_guard lock(state_->mutex);
  state_->detections.emplace_back(std::move(detection));
}

void FakeBookScan::queueDetectionFailure(std::string what) {
  std::lock_guard lock(state_->mutex);
  // Goes into the same queue as the results, so failures and results come out in the order they
  // were queued.
  state_->detections.emplace_back(std::move(what));
}

std::vector<Layout> FakeBookScan::detectLayouts() const {
  std::lock_guard lock(state_->mutex);
  return state_->layouts;
}

void FakeBookScan::queueProcess(ProcessResult result) {
  std::lock_guard lock(state_->mutex);
  state_->processes.emplace_back(std::move(result));
}

void FakeBookScan::queueProcessFailure(std::string what) {
  std::lock_guard lock(state_->mutex);
  state_->processes.emplace_back(std::move(what));
}

std::vector<std::optional<DetectionResult>> FakeBookScan::processCalls() const {
  std::lock_guard lock(state_->mutex);
  return state_->processed;
}

void FakeBookScan::queueGutterPreflight(bool trusted, std::string reason) {
  std::lock_guard lock(state_->mutex);
  // The bool becomes the preflight's return value and the reason its message.
  state_->gutters.emplace_back(trusted, std::move(reason));
}

int FakeBookScan::gutterPreflights() const {
  std::lock_guard lock(state_->mutex);
  return state_->gutterCalls;
}

void FakeBookScan::queuePictureRefinement(int status, std::vector<Polyline> regions) {
  std::lock_guard lock(state_->mutex);
  // There is no error text to queue here: the wrapper derives one from the sign of the status,
  // unlike picture detections, which bring their own.
  state_->refinements.emplace_back(status, std::move(regions));
}

void FakeBookScan::queuePictureDetection(int status, std::vector<Polyline> regions,
                                         std::string error) {
  std::lock_guard lock(state_->mutex);
  state_->pictureDetections.emplace_back(status, std::move(regions), std::move(error));
}

void FakeBookScan::queueSpread(FakeSpreadRun run) {
  std::lock_guard lock(state_->mutex);
  state_->spreads.push_back(std::move(run));
}

std::vector<FakeSpreadCall> FakeBookScan::spreadCalls() const {
  std::lock_guard lock(state_->mutex);
  return state_->spreadCalls;
}

std::vector<int> FakeBookScan::controlLimits() const {
  std::lock_guard lock(state_->mutex);
  return state_->limits;
}

// Counts the calling thread's controls; asked from a test's main thread it does not see those set
// on a worker.
int FakeBookScan::controlDepth() const { return static_cast<int>(installedControls.size()); }

// Calls the callback of the innermost control on this thread. The result tells whether a control
// is installed, so it is true even when that control has no callback.
bool FakeBookScan::reportStage(const char* stage) const {
  if (installedControls.empty()) return false;
  const InstalledControl& control = installedControls.back();
  if (control.progress != nullptr) control.progress(stage, control.user);
  return true;
}

}  // namespace folivox::testing

using folivox::testing::FakeBookScan;
using folivox::testing::FakeSpreadCall;
using folivox::testing::FakeSpreadRun;

namespace {

FakeBookScan::State& book() { return FakeBookScan::instance().state(); }

// Cuts the text to fit and always ends it with a zero byte: "failure" in a buffer of 5 becomes
// "fail". A null buffer or a size of zero is left alone, which also keeps size - 1 from wrapping
// around.
void writeError(char* error, size_t size, const std::string& text) {
  if (error == nullptr || size == 0) return;
  const size_t length = std::min(text.size(), size - 1);
  std::memcpy(error, text.data(), length);
  error[length] = '\0';
}

}  // namespace

extern "C" {

// With the linker's wrap option, calls to a symbol go to its __wrap_ name and the __real_ name
// leads to the library's function. The mangled name encodes the parameter types but is not checked
// against the declaration here, so a changed member signature means changing name and parameters
// together, in both places.
void __real__ZN7quendal8bookscan12BookPipelineC1ERKNS0_14PipelineConfigE(
    BookPipeline* self, const PipelineConfig& config);
DetectionResult __real__ZN7quendal8bookscan12BookPipeline6detectERKN2cv3MatENS0_6LayoutE(
    BookPipeline* self, const cv::Mat& photo, Layout layout);
ProcessResult
__real__ZN7quendal8bookscan12BookPipeline7processERKN2cv3MatENS0_6LayoutEPKNS0_15DetectionResultE(
    BookPipeline* self, const cv::Mat& photo, Layout layout, const DetectionResult* given);
// The name spells out the __cxx11 string type, so it fits only a build that uses that standard
// library string.
bool __real__ZN7quendal8bookscan12BookPipeline24preflightAutomaticGutterERKN2cv3MatERNS0_15DetectionResultERNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEE(
    BookPipeline* self, const cv::Mat& source, DetectionResult& detection, std::string& message);
void __real_qd_bookscan_set_control(const uint8_t* cancel, int32_t time_limit_ms,
                                    qd_bookscan_progress_callback progress, void* user);
void __real_qd_bookscan_clear_control(void);
int32_t __real_qd_bookscan_refine_picture_geometry(const cv::Mat* image, const char* model,
                                                   int32_t guarded, DetectionResult* detection,
                                                   std::vector<Polyline>* regions, char* error,
                                                   size_t error_size);
int32_t __real_qd_bookscan_detect_pictures(const cv::Mat* image, const char* model,
                                           std::vector<Polyline>* regions, char* error,
                                           size_t error_size);
int32_t __real_qd_bookscan_process_picture_spread(tavisk_image*, const char*, const char*,
                                                  const char*, int32_t,
                                                  const qd_bookscan_picture_options*,
                                                  qd_bookscan_result**, char*, size_t);
int32_t __real_qd_bookscan_process_finger_spread_v1(tavisk_image*, const char*, const char*,
                                                    const char*, int32_t,
                                                    const qd_bookscan_finger_options*,
                                                    qd_bookscan_result**, char*, size_t);
// Used under its __real_ name so that images made for scripted results do not pass through a
// wrapper of this function.
int __real_tavisk_image_create_copy(const tavisk_image_view* view, tavisk_image** out);

// Pipelines.

void __wrap__ZN7quendal8bookscan12BookPipelineC1ERKNS0_14PipelineConfigE(
    BookPipeline* self, const PipelineConfig& config) {
  {
    // The lock ends before the real constructor runs. std::mutex is not recursive, so a wrapped
    // function called from inside the real code would otherwise deadlock; the wrappers below
    // follow the same pattern.
    std::lock_guard lock(book().mutex);
    book().built.push_back(config);
  }
  // Always runs, as self is raw memory until then, and an unscripted detect or process needs a
  // fully built pipeline.
  __real__ZN7quendal8bookscan12BookPipelineC1ERKNS0_14PipelineConfigE(self, config);
}

DetectionResult __wrap__ZN7quendal8bookscan12BookPipeline6detectERKN2cv3MatENS0_6LayoutE(
    BookPipeline* self, const cv::Mat& photo, Layout layout) {
  std::optional<std::variant<DetectionResult, std::string>> scripted;
  {
    std::lock_guard lock(book().mutex);
    // Recorded before the queue is looked at, so calls that go on to the real detector are listed
    // too.
    book().layouts.push_back(layout);
    scripted = takeFirst(book().detections);
  }
  if (!scripted)
    return __real__ZN7quendal8bookscan12BookPipeline6detectERKN2cv3MatENS0_6LayoutE(self, photo,
                                                                                    layout);
  // Thrown with the lock already released, so the code that catches it may use the fake again.
  if (auto* failure = std::get_if<std::string>(&*scripted)) throw std::runtime_error(*failure);
  return std::get<DetectionResult>(std::move(*scripted));
}

ProcessResult
__wrap__ZN7quendal8bookscan12BookPipeline7processERKN2cv3MatENS0_6LayoutEPKNS0_15DetectionResultE(
    BookPipeline* self, const cv::Mat& photo, Layout layout, const DetectionResult* given) {
  std::optional<std::variant<ProcessResult, std::string>> scripted;
  {
    std::lock_guard lock(book().mutex);
    // Copies the detection, because the pointer belongs to the caller and may not outlive the
    // call.
    book().processed.push_back(given != nullptr ? std::optional(*given) : std::nullopt);
    scripted = takeFirst(book().processes);
  }
  if (!scripted)
    return __real__ZN7quendal8bookscan12BookPipeline7processERKN2cv3MatENS0_6LayoutEPKNS0_15DetectionResultE(
        self, photo, layout, given);
  if (auto* failure = std::get_if<std::string>(&*scripted)) throw std::runtime_error(*failure);
  return std::move(std::get<ProcessResult>(*scripted));
}

bool __wrap__ZN7quendal8bookscan12BookPipeline24preflightAutomaticGutterERKN2cv3MatERNS0_15DetectionResultERNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEE(
    BookPipeline* self, const cv::Mat& source, DetectionResult& detection, std::string& message) {
  std::optional<std::pair<bool, std::string>> scripted;
  {
    std::lock_guard lock(book().mutex);
    ++book().gutterCalls;
    scripted = takeFirst(book().gutters);
  }
  if (!scripted)
    return __real__ZN7quendal8bookscan12BookPipeline24preflightAutomaticGutterERKN2cv3MatERNS0_15DetectionResultERNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEE(
        self, source, detection, message);
  // A scripted answer replaces the message and leaves the detection as the caller passed it.
  message = scripted->second;
  return scripted->first;
}

// Run control: passed on, and remembered per thread for stage reports.

void __wrap_qd_bookscan_set_control(const uint8_t* cancel, int32_t time_limit_ms,
                                    qd_bookscan_progress_callback progress, void* user) {
  {
    std::lock_guard lock(book().mutex);
    book().limits.push_back(time_limit_ms);
  }
  // Pushed for each set call, even one without a callback, so that it pairs with one clear call.
  // Two sets and one clear leave a depth of 1, and stages are then reported to the first control
  // again.
  folivox::testing::installedControls.push_back({progress, user});
  __real_qd_bookscan_set_control(cancel, time_limit_ms, progress, user);
}

void __wrap_qd_bookscan_clear_control(void) {
  // Taking from an empty vector is undefined behaviour, and a clear call may come on a thread
  // where no control was set. The real clear runs either way.
  if (!folivox::testing::installedControls.empty()) folivox::testing::installedControls.pop_back();
  __real_qd_bookscan_clear_control();
}

// Pictures.

int32_t __wrap_qd_bookscan_refine_picture_geometry(const cv::Mat* image, const char* model,
                                                   int32_t guarded, DetectionResult* detection,
                                                   std::vector<Polyline>* regions, char* error,
                                                   size_t error_size) {
  std::optional<std::pair<int, std::vector<Polyline>>> scripted;
  {
    std::lock_guard lock(book().mutex);
    scripted = takeFirst(book().refinements);
  }
  if (!scripted)
    return __real_qd_bookscan_refine_picture_geometry(image, model, guarded, detection, regions,
                                                      error, error_size);
  // A call without a model leaves the regions as they were, even when the script holds some.
  if (regions != nullptr && model != nullptr) *regions = scripted->second;
  // Only a negative status puts a text in the buffer: -1 writes the fixed message, while 0 or 1
  // clears what an earlier call left there.
  writeError(error, error_size, scripted->first < 0 ? "scripted refinement failure" : "");
  return scripted->first;
}

int32_t __wrap_qd_bookscan_detect_pictures(const cv::Mat* image, const char* model,
                                           std::vector<Polyline>* regions, char* error,
                                           size_t error_size) {
  std::optional<std::tuple<int, std::vector<Polyline>, std::string>> scripted;
  {
    std::lock_guard lock(book().mutex);
    scripted = takeFirst(book().pictureDetections);
  }
  if (!scripted)
    return __real_qd_bookscan_detect_pictures(image, model, regions, error, error_size);
  // Regions are handed over whatever the status is, so a script can pair a failure with regions.
  if (regions != nullptr) *regions = std::get<1>(*scripted);
  writeError(error, error_size, std::get<2>(*scripted));
  return std::get<0>(*scripted);
}

}  // extern "C"

// The spread engine.

namespace {

// Common part of both spread functions. It records the call, then answers from the script if there
// is one; otherwise scripted comes back false, the returned 0 means nothing, and the caller has to
// go on to the real engine.
int32_t runSpread(FakeSpreadCall call, qd_bookscan_result** result, char* error, size_t error_size,
                  bool& scripted) {
  std::optional<FakeSpreadRun> run;
  {
    std::lock_guard lock(book().mutex);
    book().spreadCalls.push_back(std::move(call));
    run = takeFirst(book().spreads);
  }
  scripted = run.has_value();
  if (!run) return 0;
  *result = nullptr;
  int status = run->status;
  // Runs without the lock, so it can report stages, queue more answers or wait for another thread
  // in the middle of a spread. A value it returns replaces the scripted status: with status 0 and
  // a returned -5 the call ends with -5, while nullopt keeps the 0.
  if (run->during) status = run->during().value_or(status);
  // Has to come before the run is moved into the result below. A result is made for a failing
  // status too, so the caller has to release it in both cases.
  writeError(error, error_size, run->error);
  *result = new qd_bookscan_result{std::move(*run)};
  return status;
}

// Copies the arguments into a record that outlives the call, since the C strings and options
// belong to the caller. Null directory and recogniser names are recorded as empty strings.
FakeSpreadCall pictureCall(const char* model_directory, const char* recognizer,
                           const char* stamp_model, int32_t scale,
                           const qd_bookscan_picture_options* options) {
  FakeSpreadCall call;
  call.modelDirectory = model_directory != nullptr ? model_directory : "";
  call.recogniser = recognizer != nullptr ? recognizer : "";
  // Assigned only when given, so a null stamp model keeps the field's default.
  if (stamp_model != nullptr) call.stampModel = stamp_model;
  call.binaryScale = scale;
  if (options != nullptr) {
    call.detectorModel = options->detector_model;
    call.regions = options->regions;
    call.useRegions = options->use_regions;
    if (options->detection != nullptr) call.detection = *options->detection;
  }
  return call;
}

// Gives nullptr for a null result and for a page outside the script, so the readers share one
// range check: with two pages, only 0 and 1 pass. The pointer leads into the result and ends with
// its release.
const folivox::testing::FakeSpreadPage* spreadPage(const qd_bookscan_result* result, int page) {
  if (result == nullptr || page < 0 || page >= int(result->run.pages.size())) return nullptr;
  return &result->run.pages[page];
}

QPolygonF curveOf(const qd_bookscan_result* result, int page, int kind) {
  // The spine belongs to the whole spread, so the page number is not looked at and a spread
  // without pages can still have one.
  if (kind == 5) return result != nullptr ? result->run.spine : QPolygonF();
  const auto* data = spreadPage(result, page);
  if (data == nullptr) return {};
  if (kind == 0) return data->outline;
  // Kinds 1 to 4 are shifted to indexes 0 to 3: kind 3 reads boundaries[2]. If the script holds
  // only two boundaries, kind 3 gives an empty curve.
  if (kind >= 1 && kind <= 4 && kind - 1 < int(data->boundaries.size()))
    return data->boundaries[kind - 1];
  return {};
}

// Hands a scripted image to the SDK's own image type. Mono and 8-bit grey keep their layout and
// other formats become RGB. A null image and a failed copy both give -403.
int32_t imageOf(const QImage& source, tavisk_image** out) {
  if (source.isNull()) return -403;
  QImage image = source;
  tavisk_image_view view{};
  if (image.format() == QImage::Format_Mono) {
    view.format = TAVISK_IMAGE_BITONAL;
  } else if (image.format() == QImage::Format_Grayscale8) {
    view.format = TAVISK_IMAGE_GRAY8;
  } else {
    // The converted pixels live in the local image, and the view only points at them, so image
    // must stay alive until the copy below is made.
    image = image.convertToFormat(QImage::Format_RGB888);
    view.format = TAVISK_IMAGE_RGB;
  }
  view.data = image.constBits();
  view.size = size_t(image.sizeInBytes());
  // QImage pads its rows to a multiple of four bytes, so the stride can exceed the pixel bytes: an
  // RGB row 5 pixels wide has 15 bytes of colour and a stride of 16.
  view.stride = size_t(image.bytesPerLine());
  view.width = image.width();
  view.height = image.height();
  return __real_tavisk_image_create_copy(&view, out) == 0 ? 0 : -403;
}

}  // namespace

extern "C" {

int32_t __wrap_qd_bookscan_process_picture_spread(tavisk_image* image, const char* model_directory,
                                                  const char* recognizer, const char* stamp_model,
                                                  int32_t scale,
                                                  const qd_bookscan_picture_options* options,
                                                  qd_bookscan_result** result, char* error,
                                                  size_t error_size) {
  bool scripted = false;
  const int32_t status =
      runSpread(pictureCall(model_directory, recognizer, stamp_model, scale, options), result,
                error, error_size, scripted);
  // Asks the flag and not the status, because a scripted run may end with any status, including
  // the 0 that an empty queue gives.
  if (scripted) return status;
  return __real_qd_bookscan_process_picture_spread(image, model_directory, recognizer, stamp_model,
                                                   scale, options, result, error, error_size);
}

int32_t __wrap_qd_bookscan_process_finger_spread_v1(
    tavisk_image* image, const char* model_directory, const char* recognizer,
    const char* stamp_model, int32_t scale, const qd_bookscan_finger_options* options,
    qd_bookscan_result** result, char* error, size_t error_size) {
  // The finger options wrap the picture options, so both entry points fill the same fields of the
  // record; without options those fields keep their defaults.
  FakeSpreadCall call = pictureCall(model_directory, recognizer, stamp_model, scale,
                                    options != nullptr ? options->picture_options : nullptr);
  call.fingers = true;
  if (options != nullptr) {
    // Recorded so that a test can check the size the application declares for its options
    // structure.
    call.fingerStructSize = int(options->struct_size);
    call.fingerModel = options->finger_model != nullptr ? options->finger_model : "";
  }
  bool scripted = false;
  const int32_t status = runSpread(std::move(call), result, error, error_size, scripted);
  if (scripted) return status;
  return __real_qd_bookscan_process_finger_spread_v1(
      image, model_directory, recognizer, stamp_model, scale, options, result, error, error_size);
}

// Readers of a scripted result; the application never sees a result of the real SDK here.

void __wrap_tavisk_bookscan_release(qd_bookscan_result* result) { delete result; }

int32_t __wrap_qd_bookscan_get_detection(const qd_bookscan_result* result,
                                         qd_bookscan_detection* detection) {
  if (detection == nullptr) return 0;
  *detection = {};
  // The output is already cleared at this point, so a caller that ignores the 0 finds no old
  // values.
  if (result == nullptr) return 0;
  detection->valid = result->run.valid ? 1 : 0;
  detection->needs_review = result->run.needsReview ? 1 : 0;
  detection->partial = result->run.partial ? 1 : 0;
  // Points into the strings of the result: method and message end with its release. The 1 returned
  // below means that a detection was delivered, even one marked as not valid.
  detection->method = result->run.method.c_str();
  detection->message = result->run.message.c_str();
  return 1;
}

// Returns the number of points in every case, so a caller can ask with a null buffer first and
// then allocate. Capacity counts points, each taking two floats: a curve of 4 points needs 8
// floats. A buffer that is too small gets nothing rather than a part.
size_t __wrap_qd_bookscan_get_curve(const qd_bookscan_result* result, int32_t page, int32_t kind,
                                    float* points, size_t capacity) {
  const QPolygonF curve = curveOf(result, page, kind);
  const size_t count = size_t(curve.size());
  if (points != nullptr && capacity >= count) {
    for (size_t i = 0; i < count; ++i) {
      points[2 * i] = float(curve[int(i)].x());
      points[2 * i + 1] = float(curve[int(i)].y());
    }
  }
  return count;
}

int32_t __wrap_qd_bookscan_get_image(const qd_bookscan_result* result, int32_t page, int32_t kind,
                                     tavisk_image** out) {
  const auto* data = spreadPage(result, page);
  // Refuses an output that already holds an image, since overwriting the pointer would lose it.
  if (data == nullptr || out == nullptr || *out != nullptr) return -1;
  // A page without a colour image counts as having no images, so grey, binary and coverage are
  // refused too, even if the script set them.
  if (data->colour.isNull()) return -403;
  switch (kind) {
    case 0:
      return imageOf(data->colour, out);
    case 1:
      return imageOf(data->gray, out);
    case 2:
      return imageOf(data->binary, out);
    case 3:
      return imageOf(data->coverage, out);
    default:
      return -1;
  }
}

int32_t __wrap_qd_bookscan_get_page_info(const qd_bookscan_result* result, int32_t page,
                                         qd_bookscan_page_info* info) {
  if (info == nullptr) return 0;
  *info = {};
  const auto* data = spreadPage(result, page);
  if (data == nullptr) return 0;
  info->has_image = data->colour.isNull() ? 0 : 1;
  // Points into the scripted page, so it too ends with the result's release.
  info->method = data->status.c_str();
  info->minimum_jacobian = data->minJacobian;
  info->text_rows = data->textRows;
  // Copies at most four corners as x and y pairs, corner 2 going to slots 4 and 5. A shorter quad
  // leaves the remaining slots at the zeros set above.
  for (int corner = 0; corner < 4 && corner < data->quad.size(); ++corner) {
    info->corners[2 * corner] = float(data->quad[corner].x());
    info->corners[2 * corner + 1] = float(data->quad[corner].y());
  }
  info->output_width = data->outputSize.width();
  info->output_height = data->outputSize.height();
  return 1;
}

int32_t __wrap_qd_bookscan_get_outer_paper_cells(const qd_bookscan_result* result, int32_t page,
                                                 cv::Mat* cells, int32_t* count) {
  // Both outputs are emptied before the checks, so a return of 0 never leaves cells or a count
  // from an earlier page.
  if (cells != nullptr) cells->release();
  if (count != nullptr) *count = 0;
  const auto* data = spreadPage(result, page);
  if (data == nullptr || cells == nullptr || count == nullptr) return 0;
  *cells = data->outerCells;
  *count = data->cellCount;
  return 1;
}

int32_t __wrap_qd_bookscan_get_picture_support(const qd_bookscan_result* result, int32_t page,
                                               cv::Mat* mask, std::vector<Polyline>* regions) {
  if (mask != nullptr) mask->release();
  if (regions != nullptr) regions->clear();
  // Limits the page to the two sides of a spread and does not ask whether the script holds it.
  if (result == nullptr || page < 0 || page > 1) return 0;
  const auto* data = spreadPage(result, page);
  // Only a scripted page that is set not to answer gives 0 here. A side without a scripted page
  // still returns 1, with an empty mask and the regions, which belong to the run and are the same
  // for both sides.
  if (data != nullptr && !data->pictureSupportAnswers) return 0;
  if (mask != nullptr && data != nullptr) *mask = data->pictureSupport;
  if (regions != nullptr) *regions = result->run.regions;
  return 1;
}

int32_t __wrap_qd_bookscan_get_stamp_support(const qd_bookscan_result* result, int32_t page,
                                             quendal::bookscan::StampSupport* support) {
  if (support == nullptr) return 0;
  *support = {};
  const auto* data = spreadPage(result, page);
  // Stamps with an empty mask count as no stamps, so the caller gets 0 and a cleared support.
  if (data == nullptr || !data->stamps || data->stamps->mask.empty()) return 0;
  *support = *data->stamps;
  return 1;
}

// The size includes the closing zero byte: the text "abc" returns 4 and is written only if
// capacity is at least 4. An empty text therefore returns 1, which tells it apart from the 0 of a
// null result.
size_t __wrap_qd_bookscan_finger_diagnostics_v1(const qd_bookscan_result* result, char* buffer,
                                                size_t capacity) {
  if (result == nullptr) return 0;
  const std::string& text = result->run.fingerDiagnostics;
  if (buffer != nullptr && capacity >= text.size() + 1)
    std::memcpy(buffer, text.c_str(), text.size() + 1);
  return text.size() + 1;
}

}  // extern "C"
