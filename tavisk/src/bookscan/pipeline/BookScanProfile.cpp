/*
 * Looks the variable up anew on every call and keeps no answer.
 */
#include "bookscan/pipeline/BookScanProfile.h"

#include <cstdlib>

namespace quendal::bookscan {

bool bookScanProfileEnabled() { return std::getenv("QUENDAL_BOOKSCAN_PROFILE") != nullptr; }

}  // namespace quendal::bookscan
