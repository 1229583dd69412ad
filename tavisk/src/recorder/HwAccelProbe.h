#pragma once

#include <string>

#include "tavisk/tavisk_core.h"

namespace tavisk {

// Which hardware encoders the machine offers, by FFmpeg name. The probe and the recorder's
// hardware set-up ask only this, so tests can describe machines they do not run on.
class HardwareEncoderTable {
 public:
  virtual ~HardwareEncoderTable() = default;
  virtual bool present(const std::string& name) const = 0;
};

// This machine: an encoder is present only when FFmpeg has it and a small context of it opens.
const HardwareEncoderTable& systemEncoderTable();

// The capability record a table gives.
tavisk_hw_accel_caps computeHwAccelCaps(const HardwareEncoderTable& table);
// The availability answer for one accelerator kind, given the table and its record.
bool hwAccelAvailable(int kind, const tavisk_hw_accel_caps& caps,
                      const HardwareEncoderTable& table);

// Fills `out` from the process-wide probe of hardware video encoders (run once, then cached).
void probeHwAccelCaps(tavisk_hw_accel_caps* out);

// Answers the hardware-acceleration query for one accelerator kind (0..8; others: false).
bool isHwAccelAvailable(int kind);

// True when FFmpeg has an encoder of this name and a small context of it really opens: the
// registry alone lists encoders for hardware the machine may not have.
bool hardwareEncoderUsable(const char* name);

}  // namespace tavisk
