// Exchanging two folders by renaming, so that each path always names one whole tree.
#pragma once

#include <string>

namespace tindrel {

// Swaps what `first` and `second` name in one atomic step where the file system can. Elsewhere
// it takes three renames through `aside`, a free path on the same file system; a run cut off
// between them leaves one of the trees at `aside`.
bool exchangeFolders(const std::string& first, const std::string& second, const std::string& aside,
                     std::string* error);

}  // namespace tindrel
