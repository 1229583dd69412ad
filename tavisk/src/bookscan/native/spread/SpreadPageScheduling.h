#pragma once

// How a spread run drives its pages: page 1 on the calling thread while page 2 runs in a task of
// its own, the finger stage for a page 1 that never reached it, and the joins.

#include <functional>

#include "bookscan/native/spread/SpreadRecords.h"

namespace quendal::bookscan::native_spread {

// processPage(1) runs on the calling thread, processPage(2) in a task when there are two pages;
// then fingerStage (its failure is kept in the stage's promise), and the joins in order: page 2
// (its exception is rethrown), the finger stage, the stamps. When page 1 throws before the
// finger stage ran, the stage's promise is broken first, so that a page 2 waiting on it ends;
// page 2 is waited for, then page 1's exception leaves.
void runSpreadPages(int pageCount, const std::function<void(int)>& processPage,
                    const std::function<void()>& fingerStage, FingerStageContext& finger);

}  // namespace quendal::bookscan::native_spread
