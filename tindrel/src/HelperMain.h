// The helper's program: options, log, and the phase the mode names.
#pragma once

#include "ApplyPhase.h"

namespace tindrel {

// The exit code of the helper run with these arguments; `hook` is handed to the apply phase
// (test builds only).
int runHelper(int argc, char** argv, const ApplyHook& hook = {});

}  // namespace tindrel
