#include "HelperOptions.h"

#include <cstdlib>
#include <cstring>

namespace tindrel {
namespace {

struct TextOption {
  const char* name;
  std::string HelperOptions::*field;
  std::size_t maximum;
};

constexpr std::size_t kPath = 2047;
const TextOption kTextOptions[] = {
    {"--mode", &HelperOptions::mode, 23},
    {"--patch", &HelperOptions::patch, kPath},
    {"--old-archive", &HelperOptions::oldArchive, kPath},
    {"--target", &HelperOptions::target, kPath},
    {"--result-sha256", &HelperOptions::resultSha256, 127},
    {"--backup-dir", &HelperOptions::backupDir, kPath},
    {"--launch", &HelperOptions::launch, kPath},
    {"--log-dir", &HelperOptions::logDir, kPath},
    {"--new-version", &HelperOptions::newVersion, 63},
    {"--cache-dir", &HelperOptions::cacheDir, kPath},
    {"--baseline-sha256", &HelperOptions::baselineSha256, 127},
    {"--output", &HelperOptions::output, kPath},
    {"--tar", &HelperOptions::tar, kPath},
    {"--max-output-size", &HelperOptions::maxOutputSize, 31},
};

}  // namespace

void parseOptions(int argc, const char* const* argv, HelperOptions& options) {
  options = HelperOptions{};
  if (argc < 3) return;
  for (int i = 1; i + 1 < argc; i += 2) {
    const char* name = argv[i];
    const char* value = argv[i + 1];
    if (std::strcmp(name, "--pid") == 0) {
      options.pid = static_cast<int>(std::strtol(value, nullptr, 10));
      continue;
    }
    for (const TextOption& option : kTextOptions) {
      if (std::strcmp(name, option.name) == 0) {
        options.*option.field = std::string(value, strnlen(value, option.maximum));
        break;
      }
    }
  }
}

}  // namespace tindrel
