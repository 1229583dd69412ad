#include "bookscan/native/observations/TextRecognizer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <iostream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "bookscan/native/documents/IndexSort.h"
#include "bookscan/native/observations/ReferenceResize.h"
#include "bookscan/native/spread/EnvironmentSettings.h"
#include "bookscan/pipeline/ParallelWork.h"
#include "bookscan/pipeline/ProcessingControl.h"
#include "core/CpuClones.h"
#include "core/onnx/Environment.h"
#include "core/onnx/PolledRun.h"
#include "core/onnx/Session.h"

namespace quendal::bookscan::native_observation {
namespace {

constexpr size_t kMaximumRows = 500;
constexpr int kMaximumRowPixels = 12000000;
constexpr size_t kBatchRows = 6;
constexpr int kInputHeight = 48;
constexpr double kMinimumAspect = 320.0 / 48.0;
constexpr int kMaximumInputWidth = 32768;

using Clock = std::chrono::steady_clock;

double secondsBetween(Clock::time_point start, Clock::time_point end) {
  return std::chrono::duration<double>(end - start).count();
}

// The three durations of one row: before its run, the run, and its decoding.
struct RunSeconds {
  double prepare = 0.0;
  double forward = 0.0;
  double decode = 0.0;
};

[[noreturn]] void failWith(const char* message) { throw std::runtime_error(message); }

void checkRowImages(const std::vector<cv::Mat>& rows) {
  if (rows.size() > kMaximumRows) failWith("Too many text row images");
  for (const cv::Mat& row : rows) {
    if (row.empty() || row.type() != CV_8UC3 || row.total() > size_t{kMaximumRowPixels})
      failWith("Invalid text row image");
  }
}

// The row at width w, normalised to -1 .. 1, into the zeroed [1, 3, 48, W] buffer.
void storeRow(const cv::Mat& row, int width, int tensorWidth, std::vector<float>& input) {
  const cv::Mat resized = referenceTextResize(row, {width, kInputHeight});
  const size_t plane = size_t{kInputHeight} * static_cast<size_t>(tensorWidth);
  float* rowBase = input.data();
  for (int y = 0; y < kInputHeight; ++y) {
    const uint8_t* pixels = resized.ptr<uint8_t>(y);
    for (int c = 0; c < 3; ++c) {
      float* out = rowBase + static_cast<size_t>(c) * plane + static_cast<size_t>(y) * tensorWidth;
      for (int x = 0; x < width; ++x)
        out[x] = (static_cast<float>(pixels[3 * x + c]) / 255.0f - 0.5f) / 0.5f;
    }
  }
}

// Greedy CTC decoding of one row's [steps, classes] scores; the lowest class wins a tie.
RecognizedTextRow decodeRow(const float* scores, int64_t steps, int64_t classes,
                            const std::vector<std::string>& dictionary, double contentSteps) {
  RecognizedTextRow row;
  row.contentSteps = contentSteps;
  double sum = 0.0;
  int64_t previous = -1;
  for (int64_t t = 0; t < steps; ++t) {
    const float* step = scores + t * classes;
    const int64_t best = firstLargestScore(step, classes);
    if (best != 0 && best != previous) {
      row.characters.push_back(dictionary[static_cast<size_t>(best)]);
      row.steps.push_back(static_cast<int32_t>(t));
      row.probabilities.push_back(step[best]);
      sum += step[best];
    }
    previous = best;
  }
  if (row.characters.empty()) {
    row.probabilities = {0.0f};
    row.confidence = 0.0;
  } else {
    row.confidence = sum / static_cast<double>(row.characters.size());
  }
  return row;
}

}  // namespace

struct TextRecognitionModel {
  // Declared first, so that the session goes before it.
  tavisk::onnx::Environment environment{ORT_LOGGING_LEVEL_WARNING, "bookscan-text-observation"};
  std::optional<tavisk::onnx::Session> session;  // its runs may go at the same time
  std::string inputName;
  std::string outputName;
  std::vector<std::string> dictionary;
};

struct TextRecognizer::Impl {
  std::shared_ptr<TextRecognitionModel> model;
  int rowsAtOnce = 1;
  double inferenceSeconds = 0.0;
};

std::vector<std::string> characterDictionary(const std::string& metadata) {
  std::vector<std::string> dictionary{"blank"};
  size_t start = 0;
  while (start < metadata.size()) {
    size_t end = metadata.find('\n', start);
    if (end == std::string::npos) end = metadata.size();
    std::string line = metadata.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    dictionary.push_back(std::move(line));
    start = end + 1;
  }
  dictionary.emplace_back(" ");
  return dictionary;
}

TAVISK_AVX2_CLONES int64_t firstLargestScore(const float* scores, int64_t count) {
  // Every lane starts at the first score, so that a NaN there stays the answer and one anywhere
  // else never wins a comparison, as in the sequential search.
  constexpr int kLanes = 8;
  float largest[kLanes];
  int64_t at[kLanes];
  for (int lane = 0; lane < kLanes; ++lane) {
    largest[lane] = scores[0];
    at[lane] = 0;
  }
  int64_t k = 0;
  for (; k + kLanes <= count; k += kLanes) {
    for (int lane = 0; lane < kLanes; ++lane) {
      const bool larger = largest[lane] < scores[k + lane];
      largest[lane] = larger ? scores[k + lane] : largest[lane];
      at[lane] = larger ? k + lane : at[lane];
    }
  }
  // Each lane holds its first largest: of the lanes' equal largest the lowest index wins.
  float best = largest[0];
  int64_t bestAt = at[0];
  for (int lane = 1; lane < kLanes; ++lane) {
    if (best < largest[lane] || (best == largest[lane] && at[lane] < bestAt)) {
      best = largest[lane];
      bestAt = at[lane];
    }
  }
  for (; k < count; ++k) {
    if (best < scores[k]) {
      best = scores[k];
      bestAt = k;
    }
  }
  return bestAt;
}

int textRecognizerThreads(unsigned hardwareThreads, unsigned usableCores, int recognizersAtOnce) {
  int threads = hardwareThreads < 12 ? 2 : 4;
  if (usableCores > 0)
    threads =
        std::clamp(static_cast<int>(usableCores) / std::max(recognizersAtOnce, 1), 1, threads);
  return static_cast<int>(
      native_spread::environmentInteger("QUENDAL_BOOKSCAN_TEXT_THREADS", 1, 8).value_or(threads));
}

std::shared_ptr<TextRecognitionModel> loadTextRecognitionModel(
    const std::filesystem::path& modelPath) {
  auto model = std::make_shared<TextRecognitionModel>();
  tavisk::onnx::SessionSettings settings = tavisk::onnx::sequentialSettingsWithoutSpinning(1);
  settings.entriesAfterIntraOpThreads = false;  // intra-op, inter-op, then the two entries
  const char* arena = std::getenv("QUENDAL_BOOKSCAN_TEXT_ARENA");
  settings.disableCpuMemArena = arena != nullptr && std::string_view(arena) == "0";
  model->session.emplace(model->environment, modelPath, settings);
  model->inputName = model->session->inputName(0);
  model->outputName = model->session->outputName(0);
  const tavisk::onnx::ModelMetadataHandle metadata = model->session->modelMetadata();
  const std::optional<std::string> characters =
      tavisk::onnx::findModelMetadata(metadata.get(), "character");
  if (!characters) failWith("Recognition model has no character dictionary");
  model->dictionary = characterDictionary(*characters);
  return model;
}

TextRecognizer::TextRecognizer(const std::filesystem::path& modelPath, int recognizersAtOnce)
    : TextRecognizer(loadTextRecognitionModel(modelPath), recognizersAtOnce) {}

TextRecognizer::TextRecognizer(std::shared_ptr<TextRecognitionModel> model, int recognizersAtOnce)
    : impl(std::make_unique<Impl>()) {
  impl->model = std::move(model);
  // The cores of the process's affinity and quota, which hardware_concurrency does not see.
  impl->rowsAtOnce = textRecognizerThreads(std::thread::hardware_concurrency(),
                                           static_cast<unsigned>(usableCores()), recognizersAtOnce);
}

TextRecognizer::~TextRecognizer() = default;

double TextRecognizer::inferenceSeconds() const { return impl->inferenceSeconds; }

const std::vector<std::string>& TextRecognizer::dictionary() const {
  return impl->model->dictionary;
}

std::vector<RecognizedTextRow> TextRecognizer::recognize(const std::vector<cv::Mat>& rows) {
  const Clock::time_point callStart = Clock::now();
  impl->inferenceSeconds = 0.0;
  checkRowImages(rows);
  std::vector<double> aspects;
  aspects.reserve(rows.size());
  for (const cv::Mat& row : rows) aspects.push_back(static_cast<double>(row.cols) / row.rows);
  const std::vector<int32_t> order = native_spread::sortedIndicesByValue(aspects);

  // Six rows of like aspect make a batch, whose widest row sets the batch's tensor width; every
  // width is checked before any row runs.
  const size_t batchCount = (order.size() + kBatchRows - 1) / kBatchRows;
  std::vector<double> widest(batchCount, kMinimumAspect);
  for (size_t k = 0; k < order.size(); ++k)
    widest[k / kBatchRows] = std::max(widest[k / kBatchRows], aspects[order[k]]);
  for (const double aspect : widest) {
    const double scaledWidth = aspect * kInputHeight;
    if (!(scaledWidth >= 1.0 && scaledWidth < kMaximumInputWidth + 1.0))
      failWith("Recognition row exceeds width limit");
  }

  std::vector<RecognizedTextRow> results(rows.size());
  TextRecognitionModel& model = *impl->model;
  const int64_t classes = static_cast<int64_t>(model.dictionary.size());
  const char* inputNames[] = {model.inputName.c_str()};
  const char* outputNames[] = {model.outputName.c_str()};
  // A row's reading depends on its batch only through the batch's width, its padding: each row
  // runs alone in a tensor of that width, which reads the same, costs less than the batch in
  // one run, and lets the rows be read on the workers, each on one runtime thread.
  std::vector<RunSeconds> seconds(order.size());
  if (!order.empty())
    parallelForInOrder(
        static_cast<int>(order.size()),
        [&](int position) {
          const Clock::time_point rowStart = Clock::now();
          const int32_t index = order[static_cast<size_t>(position)];
          const double aspect = aspects[index];
          const double batchWidest = widest[static_cast<size_t>(position) / kBatchRows];
          const int tensorWidth = static_cast<int>(batchWidest * kInputHeight);
          std::vector<float> input(3 * kInputHeight * static_cast<size_t>(tensorWidth), 0.0f);
          storeRow(rows[index],
                   std::min(static_cast<int>(std::ceil(aspect * kInputHeight)), tensorWidth),
                   tensorWidth, input);
          const int64_t shape[] = {1, 3, kInputHeight, tensorWidth};
          const tavisk::onnx::Tensor tensor = tavisk::onnx::Tensor::overFloats(input, shape);
          const tavisk::onnx::Tensor* inputs[] = {&tensor};
          const Clock::time_point runStart = Clock::now();
          // Polled, so that a stop ends a slow run too, not only the wait before the next row.
          const std::vector<tavisk::onnx::Tensor> outputs = tavisk::onnx::runPolled(
              *model.session, inputNames, inputs, outputNames, [] { throwIfStopped(); });
          const Clock::time_point runEnd = Clock::now();

          // A float16 or otherwise typed output read as floats would be read past its end.
          const tavisk::onnx::TensorInfo info = outputs.at(0).info();
          if (!info.isFloatTensor() || info.shape.size() != 3 || info.shape[0] != 1 ||
              info.shape[1] < 1 || info.shape[2] != classes)
            failWith("Unexpected CTC output shape or dictionary");
          const int64_t steps = info.shape[1];
          results[index] = decodeRow(outputs[0].floatData(), steps, classes, model.dictionary,
                                     aspect / batchWidest * static_cast<double>(steps));
          seconds[static_cast<size_t>(position)] = {secondsBetween(rowStart, runStart),
                                                    secondsBetween(runStart, runEnd),
                                                    secondsBetween(runEnd, Clock::now())};
        },
        impl->rowsAtOnce);

  double prepareSum = 0.0, forwardSum = 0.0, decodeSum = 0.0;
  for (const RunSeconds& run : seconds) {
    prepareSum += run.prepare;
    forwardSum += run.forward;
    decodeSum += run.decode;
  }
  impl->inferenceSeconds = forwardSum + decodeSum;
  if (native_spread::environmentFlag("QUENDAL_BOOKSCAN_PROFILE")) {
    std::ostringstream line;
    line << "BOOKSCAN_CTC batches=" << batchCount << " prepare_sum_s=" << prepareSum
         << " forward_sum_s=" << forwardSum << " decode_sum_s=" << decodeSum
         << " wall_s=" << secondsBetween(callStart, Clock::now()) << '\n';
    std::clog << line.str();
  }
  return results;
}

}  // namespace quendal::bookscan::native_observation
