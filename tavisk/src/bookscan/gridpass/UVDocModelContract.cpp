/*
 * Checks the metadata a grid model declares and turns it, with the file's size and write time,
 * into an identity text and a ready text. checkUVDocModelContract yields the declaration that the
 * two text builders take as input. A refused model leaves as std::runtime_error, whereas an
 * unreadable file yields fallback facts. Nothing is kept between calls, and uvdocModelIdentity
 * queries the lookup again, so the lookup must still work after the check.
 */
#include "bookscan/gridpass/UVDocModelContract.h"

#include <cstdint>
#include <limits>
#include <stdexcept>

#include "bookscan/gridpass/UVDoc.h"
#include "files/FileAccess.h"

namespace quendal::bookscan {
namespace {

constexpr const char kContractV1[] = "uvdoc-grid-v1";
constexpr const char kContractV2[] = "uvdoc-grid-v2";
constexpr const char kNativeInputTag[] = "native-bgr-f32-div255-488x712-white04-corner-v1";

[[noreturn]] void refuseUVDocModel(const std::string& text) { throw std::runtime_error(text); }

bool declaresNativeInput(const UVDocModelDeclaration& declaration,
                         const UVDocMetadataLookup& lookup) {
  return declaration.colour == "BGR" && lookup("quendal.range") == "0,1" &&
         lookup("quendal.align_corners") == "true";
}

bool declaresGraphAdapter(const UVDocModelDeclaration& declaration,
                          const UVDocMetadataLookup& lookup) {
  return declaration.networkColour == "RGB" && lookup("quendal.adapter") == "graph-bgr-to-rgb";
}

}  // namespace

UVDocModelDeclaration checkUVDocModelContract(const UVDocMetadataLookup& lookup,
                                              bool requireDeclaredContract) {
  UVDocModelDeclaration declaration;
  declaration.contract = lookup("quendal.contract");
  declaration.colour = lookup("quendal.color");
  declaration.networkColour = lookup("quendal.network_color");
  declaration.testOnly = lookup("test_only") == "true";
  // A model with no contract name passes if the caller does not insist on one or the model is
  // test-only. It returns before range, alignment or adapter are read, so its colour fields are
  // recorded as found and may be empty.
  if (declaration.contract.empty()) {
    if (requireDeclaredContract && !declaration.testOnly)
      refuseUVDocModel(
          "Unversioned UVDoc model: input color/adapter contract must be declared before "
          "replacement");
    return declaration;
  }
  if (declaration.contract != kContractV1 && declaration.contract != kContractV2)
    refuseUVDocModel("Unsupported UVDoc model input contract: " + declaration.contract);
  if (!declaresNativeInput(declaration, lookup))
    refuseUVDocModel(
        "UVDoc native input contract mismatch: requires BGR float [0,1] and corner-aligned grid");
  // For v1 the network colour and adapter are recorded but not compared; v2 is refused unless they
  // are "RGB" and "graph-bgr-to-rgb".
  if (declaration.contract == kContractV2 && !declaresGraphAdapter(declaration, lookup))
    refuseUVDocModel("UVDoc v2 must declare the RGB network and graph-owned BGR adapter");
  return declaration;
}

UVDocFileFacts readUVDocFileFacts(const std::string& path) {
  // Size and time fall back separately: a time that overflows leaves "0" beside the real size.
  UVDocFileFacts facts{std::to_string(std::numeric_limits<uint64_t>::max()), "0"};
  const auto status = platform::files::statusOf(path);
  if (!status) return facts;
  facts.size = std::to_string(status->size);
  // For example, 2 s and 5 ns become 2000000005.
  int64_t nanoseconds = 0;
  // A time past what 64 bits of nanoseconds hold counts as unreadable.
  if (!__builtin_mul_overflow(status->modifiedSeconds, int64_t{1000000000}, &nanoseconds) &&
      !__builtin_add_overflow(nanoseconds, status->modifiedNanoseconds, &nanoseconds))
    facts.writeTime = std::to_string(nanoseconds);
  return facts;
}

std::string uvdocModelIdentity(const UVDocModelDeclaration& declaration,
                               const UVDocMetadataLookup& lookup, const UVDocFileFacts& facts) {
  // An empty field still leaves its separator, so the positions of the others stay fixed.
  // Rewriting the file with the same bytes changes the identity through its write time.
  return declaration.contract + "|" + declaration.colour + "|" + declaration.networkColour + "|" +
         lookup("quendal.adapter") + "|" + lookup("quendal.weights_sha256") + "|" +
         lookup("quendal.upstream_sha256") + "|" + facts.size + "|" + facts.writeTime + "|" +
         kNativeInputTag;
}

std::string uvdocReadyStatus(const UVDocModelDeclaration& declaration) {
  // A named contract wins over the test-only flag.
  const std::string label = !declaration.contract.empty() ? declaration.contract
                            : declaration.testOnly        ? "test-only oracle"
                                                          : "legacy unversioned";
  const std::string networkLabel =
      !declaration.networkColour.empty() ? declaration.networkColour : "legacy unspecified";
  return std::string(kUVDocReadyPrefix) + label + "; native=BGR [0,1]; network=" + networkLabel;
}

}  // namespace quendal::bookscan
