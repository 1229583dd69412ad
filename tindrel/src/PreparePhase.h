// The prepare phase: the new installation archive from a delta patch or a full package,
// checked against its expected SHA-256.
#pragma once

#include "HelperOptions.h"

namespace tindrel {

int runPrepare(const HelperOptions& options);

}  // namespace tindrel
