#pragma once

// The one body of the spread entry points: checks the photo, the request and its model paths,
// runs the given spread engine on the caller's thread under the caller's run control and hands
// back a new result object, or the small status of what went wrong with its text in the
// caller's buffer.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <opencv2/core.hpp>
#include <string>

#include "bookscan/fingers/FinalSamplingSource.h"
#include "bookscan/native/documents/StageTimer.h"
#include "bookscan/native/spread/SpreadRecords.h"
#include "tavisk/tavisk_bookscan_spread.hpp"
#include "tavisk/tavisk_image.h"

namespace quendal::bookscan {

inline constexpr int32_t kSpreadSucceeded = 0;
inline constexpr int32_t kSpreadInvalidInput = 1;
inline constexpr int32_t kSpreadFailed = 3;
inline constexpr int32_t kSpreadStopped = 4;

// The engine a request runs: native_spread::processSpread's inputs, in its order.
using SpreadEngine = std::function<void(
    native_spread::SpreadResult& result, const cv::Mat& image,
    const std::filesystem::path& modelDirectory, const std::filesystem::path& recognizerModel,
    int binaryScale, const std::filesystem::path& sourcePath,
    const std::filesystem::path& processDirectory, bool writeIntermediateFiles,
    std::unique_ptr<native_spread::StageTimer> preparation, const std::string& sealModel,
    const qd_bookscan_picture_options* pictureOptions,
    const FinalSamplingSource* externalFingerSource, const std::string& fingerModel)>;

// processSpread over the library's own stages: the engine of the exported entry points.
const SpreadEngine& landedSpreadEngine();

// 0 success (the new result in *result), 1 invalid input, 3 failed, 4 stopped; the out-pointer's
// target is null after every failure. stampModel, pictureOptions and fingerModel may be null.
// A model path that cannot serve (missing, no regular readable file, an empty folder) fails with
// 3 and its text before the engine opens anything. `outOfMemory`, when given, tells a failure
// by exhausted memory from the others.
int32_t runSpreadRequest(const SpreadEngine& engine, tavisk_image* image,
                         const char* modelDirectory, const char* recognizerModel,
                         int32_t binaryScale, qd_bookscan_result** result, char* error,
                         size_t errorSize, const char* stampModel,
                         const qd_bookscan_picture_options* pictureOptions, const char* fingerModel,
                         bool* outOfMemory = nullptr);

// Paths cross the library's boundary as UTF-8.
std::filesystem::path spreadPathFromUtf8(const char* text);
std::string spreadPathToUtf8(const std::filesystem::path& path);

}  // namespace quendal::bookscan
