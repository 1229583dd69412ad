#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/ResolutionPair.h"

namespace tavisk {

// The encrypted rule file that grants extra ("virtual") capture resolutions to chosen USB
// cameras. Loaded by tavisk_initialize before the device providers are registered and only
// read afterwards, so it carries no lock.
class DeviceProfile {
 public:
  struct Rule {
    // A negative area means the condition is not set.
    int32_t areaGt = -1;
    int32_t areaLt = -1;
    int32_t areaEq = -1;
    // Kept as written; compared without regard to case.
    std::vector<std::string> matchPid;
    std::vector<std::string> matchVid;
    std::vector<std::string> excludePid;
    std::vector<std::string> excludeVid;
    std::vector<ResolutionPair> resolutions;
  };

  static DeviceProfile& instance();

  // Reads, checks, decrypts and parses the file, replacing the whole profile.
  bool load(const std::string& path);
  bool virtualResolutionEnabled() const;
  // The extra resolutions for a device whose largest native resolution is width x height;
  // each pair once, in the order of first appearance. Null ids count as empty texts.
  std::vector<ResolutionPair> allowedResolutions(const char* pid, const char* vid, int width,
                                                 int height) const;

  // Steps of load, open for tests: parse appends the rules of a decrypted JSON text.
  bool parse(const std::string& json);
  static bool ruleMatches(const Rule& rule, const char* pid, const char* vid, int64_t area);

 private:
  bool loaded = false;  // set only when a load fully succeeded
  bool enabled = false;
  uint32_t version = 0;
  std::vector<Rule> rules;
};

// The profile file to load, or empty when none could be resolved.
std::string profilePath();

// The pair of largest area among the non-virtual ones (the first on a tie), or (0, 0).
// A null flag array marks nothing as virtual.
ResolutionPair largestRealResolution(const ResolutionPair* resolutions, const uint8_t* virtualFlags,
                                     int count);

// AES-128-CBC decryption with PKCS#7 padding; empty on any failure.
std::vector<uint8_t> decryptProfileData(const uint8_t* data, size_t length, const uint8_t* keyText,
                                        const uint8_t iv[16]);

// The 32-character profile key text: the environment variable TAVISK_PROFILE_KEY when it is
// well formed, else the text the SDK was built with.
void profileKey(uint8_t out[32]);

}  // namespace tavisk
