#include "bookscan/native/observations/CheckedRecognizer.h"

#include <opencv2/core.hpp>
#include <stdexcept>

#include "bookscan/pipeline/ProcessingControl.h"
#include "core/onnx/ModelPathCheck.h"

namespace quendal::bookscan::native_observation {
namespace {

// One row of white paper at the recogniser's own height and shortest width.
constexpr int kProbeHeight = 48;
constexpr int kProbeWidth = 320;

}  // namespace

std::shared_ptr<TextRecognitionModel> loadCheckedRecognitionModel(
    const std::filesystem::path& modelPath) {
  const tavisk::onnx::ModelPathCheck file = tavisk::onnx::checkModelFile(modelPath);
  if (!file.usable())
    throw std::runtime_error(tavisk::onnx::unusableModelFileText(modelPath, file.reason));
  try {
    std::shared_ptr<TextRecognitionModel> model = loadTextRecognitionModel(modelPath);
    // A recogniser of its own, so that the pages' recognisers count only their own rows.
    TextRecognizer probe(model, 1);
    probe.recognize({cv::Mat(kProbeHeight, kProbeWidth, CV_8UC3, cv::Scalar::all(255))});
    return model;
  } catch (const ProcessingStopped&) {
    throw;
  } catch (const std::exception& error) {
    throw std::runtime_error(tavisk::onnx::unusableModelFileText(modelPath, error.what()));
  }
}

}  // namespace quendal::bookscan::native_observation
