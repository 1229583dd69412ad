// The helper's command line: name and value pairs, copied into fixed-length fields.
#pragma once

#include <string>

namespace tindrel {

// Every text holds at most the stated number of characters; a longer value is cut.
struct HelperOptions {
  long pid = 0;
  std::string mode;            // 23
  std::string patch;           // 2047
  std::string oldArchive;      // 2047
  std::string target;          // 2047
  std::string resultSha256;    // 127
  std::string backupDir;       // 2047
  std::string launch;          // 2047
  std::string logDir;          // 2047
  std::string newVersion;      // 63
  std::string cacheDir;        // 2047
  std::string baselineSha256;  // 127
  std::string output;          // 2047
  std::string tar;             // 2047
  std::string maxOutputSize;   // 31: bytes the prepared archive may have at most, decimal
};

void parseOptions(int argc, const char* const* argv, HelperOptions& options);

}  // namespace tindrel
