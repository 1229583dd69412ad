#pragma once

namespace quendal::bookscan {

// Empties the process-wide finger-removal model cache; the next use loads the models again.
void releaseFingerRemovalModels();

}  // namespace quendal::bookscan
