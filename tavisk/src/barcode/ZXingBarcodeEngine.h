#pragma once

// The barcode engine over zxing-cpp: a cheap first read, then, when asked to try harder, a fixed
// series of reads of transformed copies, a scan-line fallback for damaged linear codes and a
// check that throws away false retail-code reads. It keeps no state between scans.

#include "barcode/IBarcodeEngine.h"

namespace tavisk {

class ZXingBarcodeEngine final : public IBarcodeEngine {
 public:
  bool initialize() override { return true; }
  void shutdown() override {}
  bool isAvailable() const override { return true; }
  std::vector<BarcodeHit> scan(const tavisk_image* image, bool tryHarder, int maxSymbols) override;
};

// The engine's scan with its further stages run ahead on up to `furtherStageWorkers` threads
// (the engine uses up to four, no more than the processors the process may run on): the same hits
// and log lines, but the elapsed time, for any count.
std::vector<BarcodeHit> stagedBarcodeScan(const tavisk_image* image, bool tryHarder, int maxSymbols,
                                          int furtherStageWorkers);

}  // namespace tavisk
