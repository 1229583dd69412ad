#pragma once

// The five spread entry points over one engine: the four the application's book module calls
// and the SDK's own tavisk_bookscan_process. The exported functions are these over the landed
// engine; tests hand in an engine of their own.

#include <cstddef>
#include <cstdint>

#include "bookscan/pipeline/SpreadRequest.h"
#include "tavisk/tavisk_bookscan_spread.hpp"

namespace quendal::bookscan {

class SpreadEntryPoints {
 public:
  explicit SpreadEntryPoints(const SpreadEngine& engine) : engine_(engine) {}

  int32_t processSpread(tavisk_image* image, const char* modelDirectory,
                        const char* recognizerModel, int32_t binaryScale,
                        qd_bookscan_result** result, char* error, size_t errorSize) const;
  int32_t processStampedSpread(tavisk_image* image, const char* modelDirectory,
                               const char* recognizerModel, const char* stampModel,
                               int32_t binaryScale, qd_bookscan_result** result, char* error,
                               size_t errorSize) const;
  int32_t processPictureSpread(tavisk_image* image, const char* modelDirectory,
                               const char* recognizerModel, const char* stampModel,
                               int32_t binaryScale, const qd_bookscan_picture_options* options,
                               qd_bookscan_result** result, char* error, size_t errorSize) const;
  int32_t processFingerSpread(tavisk_image* image, const char* modelDirectory,
                              const char* recognizerModel, const char* stampModel,
                              int32_t binaryScale, const qd_bookscan_finger_options* options,
                              qd_bookscan_result** result, char* error, size_t errorSize) const;
  // tavisk_bookscan_process: resolves the model files itself; a model file that cannot serve is
  // -402 (-403 when testing its path fails) with a log line naming it.
  int32_t processBook(tavisk_image* image, const tavisk_bookscan_options* options,
                      qd_bookscan_result** result) const;

 private:
  int32_t processBookSpread(tavisk_image* image, const tavisk_bookscan_options& options,
                            qd_bookscan_result** result) const;

  const SpreadEngine& engine_;
};

}  // namespace quendal::bookscan
