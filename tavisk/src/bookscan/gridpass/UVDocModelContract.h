#pragma once

// What a grid-unwarping model file must declare beside its tensors, and what the engine records
// of it: the contract checks, the model's identity and the ready text.

#include <functional>
#include <string>

namespace quendal::bookscan {

// One custom metadata value of the model; empty when the key is absent.
using UVDocMetadataLookup = std::function<std::string(const char* key)>;

struct UVDocModelDeclaration {
  std::string contract;       // "quendal.contract"
  std::string colour;         // "quendal.color"
  std::string networkColour;  // "quendal.network_color"
  bool testOnly = false;      // "test_only" is exactly "true"
};

// Reads the declaration and checks it. A later key is read only when the earlier ones matched.
// Throws std::runtime_error with the refusal text.
UVDocModelDeclaration checkUVDocModelContract(const UVDocMetadataLookup& lookup,
                                              bool requireDeclaredContract);

// Size and last-write time of the model file (links followed), as decimal texts:
// "18446744073709551615" and "0" when they cannot be read.
struct UVDocFileFacts {
  std::string size;
  std::string writeTime;  // nanoseconds since the epoch
};
UVDocFileFacts readUVDocFileFacts(const std::string& path);

// Declaration, adapter, digests and file facts joined by "|", then the native-input tag. The
// digests are recorded only.
std::string uvdocModelIdentity(const UVDocModelDeclaration& declaration,
                               const UVDocMetadataLookup& lookup, const UVDocFileFacts& facts);

// "UVDoc CPU grid model ready; input=<label>; native=BGR [0,1]; network=<network label>".
std::string uvdocReadyStatus(const UVDocModelDeclaration& declaration);

}  // namespace quendal::bookscan
