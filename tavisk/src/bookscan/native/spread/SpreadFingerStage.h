#pragma once

// The finger stage of a spread run: finger removal once per run, with pictures and stamps
// protected, its outcome handed to both pages through the stage's promise.

#include "bookscan/native/spread/SpreadRecords.h"
#include "bookscan/native/spread/SpreadStageServices.h"

namespace quendal::bookscan::native_spread {

// Returns at once when the run has no automatic finger repair or the stage already ran.
// Otherwise waits for the stamps (a stamp failure is rethrown), runs finger removal into the
// result's fingerSource, sets fingerRan and completes the promise. Any failure sets fingerRan,
// goes into the promise and is rethrown.
void runFingerStage(const SpreadStageServices& services, FingerStageContext& context);

}  // namespace quendal::bookscan::native_spread
