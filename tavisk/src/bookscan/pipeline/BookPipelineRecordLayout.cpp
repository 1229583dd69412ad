// The desktop application reads detection results member by member, so the partition figures
// must stay where the four 64-bit values they replaced were. These are the offsets of the x86-64
// build with the GNU standard library.

#include <cstddef>

#include "bookscan/pipeline/BookPipelineRecords.h"

#if defined(__x86_64__) && defined(__GLIBCXX__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"

namespace quendal::bookscan {

static_assert(offsetof(DetectionResult, partitionReason) == 144);
static_assert(offsetof(DetectionResult, partitionElapsedMs) == 176);
static_assert(offsetof(DetectionResult, partitionSideContrast) == 184);
static_assert(offsetof(DetectionResult, partitionSpineMean) == 192);
static_assert(offsetof(DetectionResult, partitionSpineSupport) == 200);
static_assert(sizeof(DetectionResult) == 208);

}  // namespace quendal::bookscan

#pragma GCC diagnostic pop
#endif
