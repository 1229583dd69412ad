#include "PreparePhase.h"

#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <optional>

#include "DeltaPatcher.h"
#include "HelperLog.h"
#include "Sha256.h"
#include "ZstdDecompressor.h"

namespace tindrel {
namespace {

// Decimal digits only, at least 1; anything else is no size.
std::optional<std::uint64_t> parseSize(const std::string& text) {
  std::uint64_t value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc() || stop != end || value == 0) return std::nullopt;
  return value;
}

}  // namespace

int runPrepare(const HelperOptions& options) {
  logMessage("=== Prepare mode: %s ===", options.mode.c_str());
  reportStage("loading");
  // Malformed limits are refused before any work: they could never be checked.
  std::optional<Sha256Digest> expected;
  if (!options.resultSha256.empty()) {
    expected = parseSha256Hex(options.resultSha256);
    if (!expected) {
      logMessage("ERROR: Invalid --result-sha256 (64 hexadecimal digits expected)");
      return 1;
    }
  }
  std::uint64_t maxOutput = kUnboundedOutput;
  if (!options.maxOutputSize.empty()) {
    const auto size = parseSize(options.maxOutputSize);
    if (!size) {
      logMessage("ERROR: Invalid --max-output-size (a positive decimal byte count expected)");
      return 1;
    }
    maxOutput = *size;
  }

  // The archive is written beside its place and moved there only once it is checked, so a
  // failed run leaves nothing the caller could take for it.
  const std::string partial = options.output + ".part";
  Sha256Digest digest{};
  int result;
  if (options.mode == "prepare-full") {
    reportStage("decompressing");
    logMessage("zstd: %s -> %s", options.patch.c_str(), options.output.c_str());
    result = decompressFull(options.patch.c_str(), partial.c_str(), digest.data(), maxOutput);
  } else {
    reportStage("patching");
    logMessage("xdelta3: old=%s patch=%s out=%s", options.oldArchive.c_str(), options.patch.c_str(),
               options.output.c_str());
    result = applyDeltaPatch(options.oldArchive.c_str(), options.patch.c_str(), partial.c_str(),
                             digest.data(), maxOutput);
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
      unlink(partial.c_str());
      return 1;
    }
    logMessage("SHA-256 OK");
  }
  if (std::rename(partial.c_str(), options.output.c_str()) != 0) {
    logMessage("ERROR: Cannot write %s", options.output.c_str());
    unlink(partial.c_str());
    return 1;
  }
  reportStage("done");
  logMessage("=== Prepare finished ===");
  return 0;
}

}  // namespace tindrel
