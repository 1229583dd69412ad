// One opened SANE handle over the driver's entry points: SANE's options become the driver's
// resolution, pixel window and data type, and a scan is the driver's first/next/finished cycle.
#pragma once

#include <sane/sane.h>
#include <sane/saneopts.h>

#include <string>
#include <vector>

#include "compat/WiaMicrodriver.h"

class SaneScanner {
 public:
  enum Option {
    kOptionCount,
    kMode,
    kResolution,
    kTopLeftX,
    kTopLeftY,
    kBottomRightX,
    kBottomRightY,
    kOptions
  };

  SaneScanner();
  ~SaneScanner();
  SaneScanner(const SaneScanner&) = delete;
  SaneScanner& operator=(const SaneScanner&) = delete;

  bool isInitialised() const { return initialised_; }
  const SANE_Option_Descriptor* descriptor(SANE_Int option) const;
  SANE_Status control(SANE_Int option, SANE_Action action, void* value, SANE_Int* info);
  SANE_Status parameters(SANE_Parameters& parameters);
  SANE_Status start();
  SANE_Status read(SANE_Byte* data, SANE_Int maxLength, SANE_Int* length);
  void cancel();

 private:
  // Hands the option values to the driver; the driver's geometry then answers get_parameters.
  SANE_Status applyOptions();
  double bedWidthMm() const;
  double bedHeightMm() const;

  SCANINFO info_{};
  bool initialised_ = false;
  SANE_Option_Descriptor descriptors_[kOptions]{};
  SANE_Range resolutionRange_{1, 1200, 1};
  SANE_Range xRange_{}, yRange_{};
  std::string mode_ = SANE_VALUE_SCAN_MODE_COLOR;
  SANE_Word resolution_ = 300;
  SANE_Fixed window_[4]{};  // top-left x, y and bottom-right x, y in millimetres
  std::vector<SANE_Byte> image_;
  std::size_t readOffset_ = 0;
  bool scanning_ = false;
};
