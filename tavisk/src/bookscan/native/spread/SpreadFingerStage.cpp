/*
 * Merges the picture and stamp masks into one protection mask, runs finger removal with it and
 * reports the outcome through the promise.
 */
#include "bookscan/native/spread/SpreadFingerStage.h"

#include <exception>

namespace quendal::bookscan::native_spread {

void runFingerStage(const SpreadStageServices& services, FingerStageContext& context) {
  if (!context.fingerDone.valid() || context.fingerRan) return;
  try {
    // stampMask is read only after this wait. A stamp failure rethrown here passes through the
    // catch block, so those waiting on the finger promise are released too.
    if (context.stampsDone.valid()) context.stampsDone.get();
    cv::Mat protection = cv::Mat::zeros(context.image.size(), CV_8U);
    if (!context.pictureMask.empty()) protection |= context.pictureMask;
    if (!context.stampMask.empty()) protection |= context.stampMask;
    context.result.fingerSource = services.removeFingers(context.image, context.result.detection,
                                                         protection, context.fingerModel);
    context.fingerRan = true;
    context.fingerPromise.set_value();
  } catch (...) {
    context.fingerRan = true;
    context.fingerPromise.set_exception(std::current_exception());
    throw;
  }
}

}  // namespace quendal::bookscan::native_spread
