// The exported book effect: an exception barrier around renderBookEffect.

#include <exception>

#include "bookscan/tone/BookEffectRenderer.h"
#include "tavisk/tavisk_bookscan_effect.hpp"

extern "C" int32_t qd_bookscan_render_effect(const qd_bookscan_effect_request* request,
                                             qd_bookscan_effect_result* result) {
  if (request == nullptr || result == nullptr) return -1;
  try {
    quendal::bookscan::renderBookEffect(request, result);
    return 0;
  } catch (const std::exception& error) {
    try {
      *result = qd_bookscan_effect_result{};
      result->message = error.what();
    } catch (...) {
      // No memory even for the message: the caller still sees the failure.
    }
    return -1;
  } catch (...) {
    return -1;  // nothing of ours throws anything else; still nothing crosses the boundary
  }
}
