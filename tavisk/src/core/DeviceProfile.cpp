/*
 * Turns an encrypted rule file into the extra capture resolutions a camera may offer. load checks
 * the header, decrypts the rest with the text from profileKey and hands the JSON to parse, which
 * fills the rule list; allowedResolutions later walks that list and asks ruleMatches about each
 * rule. parse sets loaded as its last step, and queries give nothing without it, so a failed load
 * acts like having no profile. profilePath only chooses the file and does not touch the object.
 */
#include "core/DeviceProfile.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <unordered_set>

#include "core/AesContext.h"
#include "core/DataDirectory.h"
#include "core/Log.h"
#include "core/ProgramFolders.h"

#ifndef TAVISK_PROFILE_KEY_TEXT
#error "TAVISK_PROFILE_KEY_TEXT (the build's profile key text) must be defined"
#endif

namespace tavisk {
namespace {

using Json = nlohmann::json;

// readU32 takes the first file byte as the lowest, so the file itself starts with the letters F,
// D, V, T.
constexpr uint32_t kMagic = 0x54564446;  // "TVDF", T in the most significant byte
constexpr uint32_t kSupportedVersion = 1;
// Magic at 0, version at 4, plain text length at 8, the 16-byte IV at 12, cipher text from 28 on.
constexpr size_t kHeaderSize = 28;
constexpr char kKeyVariable[] = "TAVISK_PROFILE_KEY";
constexpr char kProfileSuffix[] = "/tv_data/profile";

// A value of the wrong kind anywhere in the JSON text; parse turns it into false.
struct WrongKind : std::runtime_error {
  using std::runtime_error::runtime_error;
};

uint32_t readU32(const uint8_t* bytes) {
  return static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
         static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
}

bool isReadable(const std::string& path) { return std::ifstream(path, std::ios::binary).is_open(); }

// Demands exactly 32 characters, which lets profileKey copy 32 bytes from an accepted setting
// without reading past its end.
bool isKeyText(const char* text) {
  if (std::strlen(text) != 32) return false;
  for (const char* c = text; *c != '\0'; ++c) {
    if (!((*c >= 'a' && *c <= 'z') || (*c >= '0' && *c <= '9') || *c == '-')) return false;
  }
  return true;
}

static_assert(sizeof(TAVISK_PROFILE_KEY_TEXT) == 33, "the profile key text has 32 characters");

// Numbers become i32; fractions are cut toward zero. One outside the i32 range has no
// meaning as an area or a size, and converting it would be undefined, so it is refused.
int32_t readInt32(const Json& value, const char* what) {
  constexpr int64_t kMin = std::numeric_limits<int32_t>::min();
  constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
  // Unsigned is tested first because the library's is_number_integer is true for unsigned numbers
  // too, and reading 2^63 or more as int64_t would not keep the value.
  if (value.is_number_unsigned()) {
    const uint64_t number = value.get<uint64_t>();
    if (number <= static_cast<uint64_t>(kMax)) return static_cast<int32_t>(number);
  } else if (value.is_number_integer()) {
    const int64_t number = value.get<int64_t>();
    if (number >= kMin && number <= kMax) return static_cast<int32_t>(number);
  } else if (value.is_number_float()) {
    const double number = value.get<double>();
    // Open bounds one beyond the range admit what truncation brings back in: 2147483647.9 becomes
    // 2147483647, while 2147483648.0 is refused. NaN fails both comparisons.
    if (number > static_cast<double>(kMin) - 1.0 && number < static_cast<double>(kMax) + 1.0) {
      return static_cast<int32_t>(number);
    }
  }
  throw WrongKind(what);
}

// A missing key gives -1, the not-set mark that ruleMatches skips; a present value that is no
// number throws and so rejects the whole profile.
int32_t readArea(const Json& rule, const char* key) {
  const auto found = rule.find(key);
  return found == rule.end() ? -1 : readInt32(*found, key);
}

std::vector<std::string> readIdList(const Json& rule, const char* key) {
  std::vector<std::string> ids;
  const auto found = rule.find(key);
  if (found == rule.end()) return ids;
  if (!found->is_array()) throw WrongKind(key);
  for (const Json& id : *found) {
    if (!id.is_string()) throw WrongKind(key);
    ids.push_back(id.get<std::string>());
  }
  return ids;
}

std::vector<ResolutionPair> readResolutions(const Json& rule) {
  std::vector<ResolutionPair> resolutions;
  const auto found = rule.find("resolutions");
  // More lenient than readIdList: a value that is no array counts as absent and entries with fewer
  // than two elements are skipped, but a width or height that is no number still throws.
  if (found == rule.end() || !found->is_array()) return resolutions;
  for (const Json& entry : *found) {
    if (!entry.is_array() || entry.size() < 2) continue;
    resolutions.push_back(
        {readInt32(entry[0], "resolution width"), readInt32(entry[1], "resolution height")});
  }
  return resolutions;
}

std::string lowerCase(const char* text) {
  std::string lowered = text != nullptr ? text : "";
  for (char& c : lowered) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lowered;
}

bool listContains(const std::vector<std::string>& list, const std::string& loweredId) {
  for (const std::string& entry : list) {
    if (lowerCase(entry.c_str()) == loweredId) return true;
  }
  return false;
}

}  // namespace

DeviceProfile& DeviceProfile::instance() {
  static DeviceProfile profile;
  return profile;
}

bool DeviceProfile::load(const std::string& path) {
  // Reset before the first check, so a failed load leaves the profile switched off rather than
  // keeping the previous one in use.
  loaded = false;
  enabled = false;
  rules.clear();

  std::ifstream file(path, std::ios::binary);
  if (!file.is_open()) {
    writeLog(TAVISK_LOG_WARN, "profile", "[load] file not found: %s", path.c_str());
    return false;
  }
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                                   std::istreambuf_iterator<char>());
  if (bytes.size() < kHeaderSize) {
    writeLog(TAVISK_LOG_WARN, "profile", "[load] file too small: %zu bytes", bytes.size());
    return false;
  }
  const uint32_t magic = readU32(bytes.data());
  if (magic != kMagic) {
    writeLog(TAVISK_LOG_WARN, "profile", "[load] bad magic: 0x%08X", magic);
    return false;
  }
  const uint32_t fileVersion = readU32(bytes.data() + 4);
  if (fileVersion != kSupportedVersion) {
    writeLog(TAVISK_LOG_WARN, "profile", "[load] unsupported version: %u", fileVersion);
    return false;
  }
  version = kSupportedVersion;

  const uint32_t plainLength = readU32(bytes.data() + 8);
  uint8_t key[32];
  profileKey(key);
  std::vector<uint8_t> plain = decryptProfileData(
      bytes.data() + kHeaderSize, bytes.size() - kHeaderSize, key, bytes.data() + 12);
  // The padding is already gone here. The length in the header may be shorter than the decrypted
  // text, which is then cut to it, but not longer.
  if (plain.empty() || plain.size() < plainLength) return false;
  plain.resize(plainLength);

  writeLog(TAVISK_LOG_INFO, "profile", "[load] %s", path.c_str());
  return parse(std::string(plain.begin(), plain.end()));
}

bool DeviceProfile::parse(const std::string& json) {
  try {
    const Json document = Json::parse(json);
    if (!document.is_object()) return false;
    const auto enabledValue = document.find("virtual_resolution_enabled");
    // A missing key means disabled; get<bool> throws for a value other than true or false, and the
    // handler below turns that into a failed parse.
    enabled = enabledValue != document.end() && enabledValue->get<bool>();
    const auto ruleList = document.find("rules");
    if (ruleList != document.end() && ruleList->is_array()) {
      for (const Json& entry : *ruleList) {
        if (!entry.is_object()) return false;
        Rule rule;
        rule.areaGt = readArea(entry, "area_gt");
        rule.areaLt = readArea(entry, "area_lt");
        rule.areaEq = readArea(entry, "area_eq");
        rule.matchPid = readIdList(entry, "match_pid");
        rule.matchVid = readIdList(entry, "match_vid");
        rule.excludePid = readIdList(entry, "exclude_pid");
        rule.excludeVid = readIdList(entry, "exclude_vid");
        rule.resolutions = readResolutions(entry);
        rules.push_back(std::move(rule));
      }
    }
  } catch (const std::exception&) {
    // Malformed JSON or a value of the wrong kind: the profile stays unloaded.
    return false;
  }
  // Reached only when every rule was read. After an exception, rules may still hold the entries
  // before the bad one; they stay hidden from queries while loaded is false.
  loaded = true;
  return true;
}

bool DeviceProfile::ruleMatches(const Rule& rule, const char* pid, const char* vid, int64_t area) {
  // An exact area replaces both bounds. Otherwise the bounds are strict: with areaGt 2073600 a
  // 1920x1080 device (area 2073600) fails and a 2560x1440 one (3686400) passes.
  if (rule.areaEq >= 0) {
    if (area != rule.areaEq) return false;
  } else {
    if (rule.areaGt >= 0 && !(area > rule.areaGt)) return false;
    if (rule.areaLt >= 0 && !(area < rule.areaLt)) return false;
  }
  const std::string loweredPid = lowerCase(pid);
  const std::string loweredVid = lowerCase(vid);
  // An empty match list accepts every id, whereas a filled one must contain it. Both match lists
  // have to agree, and a hit in either exclude list rejects the device.
  if (!rule.matchPid.empty() && !listContains(rule.matchPid, loweredPid)) return false;
  if (!rule.matchVid.empty() && !listContains(rule.matchVid, loweredVid)) return false;
  return !listContains(rule.excludePid, loweredPid) && !listContains(rule.excludeVid, loweredVid);
}

bool DeviceProfile::virtualResolutionEnabled() const { return loaded && enabled; }

std::vector<ResolutionPair> DeviceProfile::allowedResolutions(const char* pid, const char* vid,
                                                              int width, int height) const {
  std::vector<ResolutionPair> allowed;
  if (!virtualResolutionEnabled()) return allowed;
  const int64_t area = static_cast<int64_t>(width) * height;
  std::unordered_set<int64_t> seen;
  for (const Rule& rule : rules) {
    if (!ruleMatches(rule, pid, vid, area)) continue;
    for (const ResolutionPair& resolution : rule.resolutions) {
      // Packs the pair into one number for the duplicate test: 1920x1080 gives 192001080. Pairs
      // stay distinct while heights are within 0 to 99999.
      const int64_t key = static_cast<int64_t>(resolution.width) * 100000 + resolution.height;
      if (seen.insert(key).second) allowed.push_back(resolution);
    }
  }
  return allowed;
}

std::string profilePath() {
  const std::string directory = dataDirectory();
  if (!directory.empty()) {
    const std::string candidate = directory + kProfileSuffix;
    // A configured folder is the only place searched: without a readable file there the result is
    // empty, and the folders below are not tried.
    return isReadable(candidate) ? candidate : std::string();
  }
  const std::string programFolder = tavisk::executableDirectory().string();
  if (!programFolder.empty() && isReadable(programFolder + kProfileSuffix)) {
    return programFolder + kProfileSuffix;
  }
  const std::filesystem::path sdkFolderPath = tavisk::moduleDirectory();
  if (sdkFolderPath.empty()) return {};
  const std::string sdkFolder = sdkFolderPath.string();
  const std::string parent = tavisk::parentFolder(sdkFolderPath).string();
  const std::string parentCandidate = parent + kProfileSuffix;
  if (!parent.empty() && isReadable(parentCandidate)) return parentCandidate;
  const std::string sdkCandidate = sdkFolder + kProfileSuffix;
  if (isReadable(sdkCandidate)) return sdkCandidate;
  // Not there either: the load names the path in its "file not found" line.
  return parent.empty() ? sdkCandidate : parentCandidate;
}

ResolutionPair largestRealResolution(const ResolutionPair* resolutions, const uint8_t* virtualFlags,
                                     int count) {
  ResolutionPair best;
  if (resolutions == nullptr) return best;
  int64_t bestArea = 0;
  for (int i = 0; i < count; ++i) {
    if (virtualFlags != nullptr && virtualFlags[i] != 0) continue;
    const int64_t area = static_cast<int64_t>(resolutions[i].width) * resolutions[i].height;
    // The strict comparison starting from 0 keeps the first of equal areas and passes over empty
    // sizes. With 1920x1080 flagged virtual, 1280x720 (921600) beats 640x480 (307200).
    if (area > bestArea) {
      bestArea = area;
      best = resolutions[i];
    }
  }
  return best;
}

std::vector<uint8_t> decryptProfileData(const uint8_t* data, size_t length, const uint8_t* keyText,
                                        const uint8_t iv[16]) {
  if (data == nullptr || length == 0 || length % 16 != 0) return {};
  std::vector<uint8_t> plain(data, data + length);
  AesContext context;
  aesInit(context, keyText, iv);
  aesCbcDecrypt(context, plain.data(), plain.size());
  const uint8_t padding = plain.back();
  // The last byte tells how many padding bytes end the data, and each of them must hold that same
  // count: 16 bytes ending in five 5s leave 11 bytes of text.
  if (padding < 1 || padding > 16) return {};
  for (size_t i = plain.size() - padding; i < plain.size(); ++i) {
    if (plain[i] != padding) return {};
  }
  plain.resize(plain.size() - padding);
  return plain;
}

void profileKey(uint8_t out[32]) {
  const char* text = TAVISK_PROFILE_KEY_TEXT;
  if (const char* setting = std::getenv(kKeyVariable); setting != nullptr) {
    if (isKeyText(setting)) {
      text = setting;
    } else {
      writeLog(TAVISK_LOG_WARN, "profile",
               "[profileKey] %s ignored: it must be 32 characters of a-z, 0-9 and '-'",
               kKeyVariable);
    }
  }
  // Copies no terminator, so out is not a C string. Both sources hold 32 characters: isKeyText
  // checked the one, the static_assert the other.
  std::memcpy(out, text, 32);
}

}  // namespace tavisk
