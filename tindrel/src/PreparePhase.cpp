#include "PreparePhase.h"

#include <optional>

#include "DeltaPatcher.h"
#include "HelperLog.h"
#include "Sha256.h"
#include "ZstdDecompressor.h"

namespace tindrel {

int runPrepare(const HelperOptions& options) {
  logMessage("=== Prepare mode: %s ===", options.mode.c_str());
  reportStage("loading");
  // A malformed expected digest is refused before any work: it could never be checked.
  std::optional<Sha256Digest> expected;
  if (!options.resultSha256.empty()) {
    expected = parseSha256Hex(options.resultSha256);
    if (!expected) {
      logMessage("ERROR: Invalid --result-sha256 (64 hexadecimal digits expected)");
      return 1;
    }
  }

  Sha256Digest digest{};
  int result;
  if (options.mode == "prepare-full") {
    reportStage("decompressing");
    logMessage("zstd: %s -> %s", options.patch.c_str(), options.output.c_str());
    result = decompressFull(options.patch.c_str(), options.output.c_str(), digest.data());
  } else {
    reportStage("patching");
    logMessage("xdelta3: old=%s patch=%s out=%s", options.oldArchive.c_str(), options.patch.c_str(),
               options.output.c_str());
    result = applyDeltaPatch(options.oldArchive.c_str(), options.patch.c_str(),
                             options.output.c_str(), digest.data());
  }
  if (result != 0) {
    logMessage("ERROR: Patch/decompress failed (code %d)", result);
    return 1;
  }

  reportStage("verifying");
  if (expected) {
    logMessage("Expected: %s", options.resultSha256.c_str());
    logMessage("Actual:   %s", toHex(digest).c_str());
    if (*expected != digest) {
      logMessage("ERROR: SHA-256 mismatch!");
      return 1;
    }
    logMessage("SHA-256 OK");
  }
  reportStage("done");
  logMessage("=== Prepare finished ===");
  return 0;
}

}  // namespace tindrel
