#pragma once

#include "tavisk/tavisk_core.h"

namespace tavisk {

// Fills `out` from the process-wide probe of hardware video encoders (run once, then cached).
void probeHwAccelCaps(tavisk_hw_accel_caps* out);

// Answers the hardware-acceleration query for one accelerator kind (0..8; others: true).
bool isHwAccelAvailable(int kind);

// True when FFmpeg has an encoder of this name and a small context of it really opens: the
// registry alone lists encoders for hardware the machine may not have.
bool hardwareEncoderUsable(const char* name);

}  // namespace tavisk
