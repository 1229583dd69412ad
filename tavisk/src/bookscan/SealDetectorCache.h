#pragma once

namespace quendal::bookscan {

// Empties the process-wide stamp and picture detector cache; the next detection loads again.
void releaseSealDetectorCache();

}  // namespace quendal::bookscan
