#pragma once

// The text-line recogniser of the spread engine: a CTC network (ONNX) reads cropped text rows,
// greedily decoded into the characters of its dictionary, each with the time step it was read
// at. One recogniser per page; the two pages of a spread share one loaded model.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <opencv2/core.hpp>
#include <string>
#include <vector>

namespace quendal::bookscan::native_observation {

struct RecognizedTextRow {
  std::vector<std::string> characters;  // dictionary entries (UTF-8), in time order
  std::vector<int32_t> steps;           // the time step of each character
  std::vector<float> probabilities;     // the output value of each; [0] when none was read
  double contentSteps = 0.0;            // time steps over the row's own pixels
  double confidence = 0.0;              // mean of the probabilities read, 0 for none
};

// The loaded model: its runtime environment and session, the names of its input and output and
// its dictionary. Several recognisers may read with one model at the same time: its session
// runs concurrent reads.
struct TextRecognitionModel;

// std::runtime_error "Recognition model has no character dictionary" when the model lacks the
// metadata key "character"; the runtime's own error when it cannot load the model.
std::shared_ptr<TextRecognitionModel> loadTextRecognitionModel(
    const std::filesystem::path& modelPath);

class TextRecognizer {
 public:
  // With a model of its own, loaded as loadTextRecognitionModel does (and failing as it does).
  // `recognizersAtOnce`: how many recognisers read rows beside this one (the pages of a spread),
  // which share the process's cores.
  explicit TextRecognizer(const std::filesystem::path& modelPath, int recognizersAtOnce = 1);
  // With a model that other recognisers may read with at the same time.
  TextRecognizer(std::shared_ptr<TextRecognitionModel> model, int recognizersAtOnce);
  ~TextRecognizer();
  TextRecognizer(const TextRecognizer&) = delete;
  TextRecognizer& operator=(const TextRecognizer&) = delete;

  // One result per CV_8UC3 row image, in input order. The rows are batched six at a time by
  // aspect; each row is read in a tensor of its batch's width (the padding its batch gives it),
  // alone, on the workers, each run on one runtime thread. Every input and every batch's width
  // is checked before any inference; the run control is checked before each row and during its run;
  // a failing row fails the call as the earliest failing row of a serial run would. Not for
  // concurrent calls.
  std::vector<RecognizedTextRow> recognize(const std::vector<cv::Mat>& rows);
  // Forward and decoding seconds of the last recognize call (0 before the first).
  double inferenceSeconds() const;
  // "blank", the model's dictionary lines, then " ".
  const std::vector<std::string>& dictionary() const;

  struct Impl;

 private:
  std::unique_ptr<Impl> impl;
};

// The classes of a "character" metadata value: "blank", its lines (a trailing "\r" removed,
// empty lines kept, no entry after a final "\n"), then " ".
std::vector<std::string> characterDictionary(const std::string& metadata);

// The first index of the largest of `count` scores (at least one), as std::max_element finds it
// (a NaN first answers 0; a later NaN is passed over), in eight lanes at a time: a row's greedy
// decoding looks for it at every one of its time steps, among 6625 classes.
int64_t firstLargestScore(const float* scores, int64_t count);

// Rows read at once: 2 below 12 hardware threads (or none reported), else 4, but no more than
// one recogniser's share of the cores the process may run on when `recognizersAtOnce` read at
// the same time (at least 1; no bound when `usableCores` is 0): two pages of a spread pinned to
// four cores take two each, not four on top of each other.
// QUENDAL_BOOKSCAN_TEXT_THREADS replaces it with a whole number from 1 to 8.
int textRecognizerThreads(unsigned hardwareThreads, unsigned usableCores, int recognizersAtOnce);

}  // namespace quendal::bookscan::native_observation
