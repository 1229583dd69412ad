#include "bookscan/native/spread/SpreadPageScheduling.h"

#include <exception>
#include <future>

#include "bookscan/pipeline/ParallelWork.h"

namespace quendal::bookscan::native_spread {

void runSpreadPages(int pageCount, const std::function<void(int)>& processPage,
                    const std::function<void()>& fingerStage, FingerStageContext& finger) {
  std::future<void> secondPage;
  if (pageCount == 2) secondPage = launchAsync([&processPage] { processPage(2); });
  try {
    processPage(1);
  } catch (...) {
    // Page 2's future waits for its task when it goes; a page 2 waiting on the finger stage
    // would then wait for ever.
    if (finger.fingerDone.valid() && !finger.fingerRan) {
      finger.fingerRan = true;
      finger.fingerPromise.set_exception(
          std::make_exception_ptr(std::future_error(std::future_errc::broken_promise)));
    }
    if (secondPage.valid()) secondPage.wait();
    throw;
  }
  try {
    fingerStage();
  } catch (...) {
    // Kept in the stage's promise and rethrown by its join below, after page 2's.
  }
  if (secondPage.valid()) secondPage.get();
  if (finger.fingerDone.valid()) finger.fingerDone.get();
  if (finger.stampsDone.valid()) finger.stampsDone.get();
}

}  // namespace quendal::bookscan::native_spread
