// libFuzzer target for the device profile reader. The first byte picks the layer:
//   'j': the bytes are a decrypted JSON text, handed to parse;
//   'e': the bytes are a JSON text, encrypted into a well-formed file and loaded;
//   else: the bytes are a profile file, loaded as they are.
// Every profile that loads is then queried, so the rule matching runs on what was read.

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "ProfileFileWriter.h"
#include "core/DeviceProfile.h"

namespace {

// The file load reads; removed when the fuzzer exits.
struct ScratchFile {
  std::string path = "/tmp/tavisk_profile_fuzz_" + std::to_string(getpid()) + ".bin";
  ~ScratchFile() { std::remove(path.c_str()); }
};

const std::string& scratchFile() {
  static const ScratchFile file;
  return file.path;
}

bool loadBytes(tavisk::DeviceProfile& profile, const std::vector<uint8_t>& bytes) {
  profiletest::writeFile(scratchFile(), bytes);
  return profile.load(scratchFile());
}

void query(const tavisk::DeviceProfile& profile) {
  static const char* const ids[] = {nullptr, "", "0C45", "6366", "00AB"};
  for (const char* pid : ids) {
    for (const char* vid : ids) {
      for (int area : {0, 1080, 1920}) profile.allowedResolutions(pid, vid, area, 1080);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string body(reinterpret_cast<const char*>(data) + 1, size - 1);
  tavisk::DeviceProfile profile;
  bool loaded = false;
  switch (data[0]) {
    case 'j':
      loaded = profile.parse(body);
      break;
    case 'e':
      loaded = loadBytes(profile, profiletest::profileBytes(body));
      break;
    default:
      loaded = loadBytes(profile, std::vector<uint8_t>(data + 1, data + size));
      break;
  }
  if (loaded) query(profile);
  return 0;
}
