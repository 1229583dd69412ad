// Reads arbitrary bytes as the update manifest, as the update check does, and goes through
// every field the update then uses.
#include <QByteArray>
#include <cstddef>
#include <cstdint>

#include "QuietQt.h"
#include "services/update/UpdateChecker.h"

// Qt 5.15's JSON parser leaks the earlier value of a key that an object repeats when that value
// is itself an object or array (any manifest may repeat keys). That is Qt's to mend; only
// allocations made inside Qt are let pass here.
extern "C" const char* __lsan_default_suppressions() { return "leak:libQt5Core.so\n"; }

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  folivox::fuzz::silenceQtMessages();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using Quendal::UpdateChecker;
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<int>(size));
  const Quendal::UpdateInfo info = UpdateChecker::parseManifest(bytes, "4.1.0");
  if (info.latestVersion.isEmpty()) return 0;
  const int order = UpdateChecker::compareVersions("4.1.0", info.latestVersion);
  if (order != -UpdateChecker::compareVersions(info.latestVersion, "4.1.0")) __builtin_trap();
  UpdateChecker::compareVersions(info.latestVersion, info.minSupportedVersion);
  UpdateChecker::missingArchiveFacts(info);
  for (const Quendal::DeltaInfo& delta : info.deltas) {
    UpdateChecker::compareVersions(delta.from, info.latestVersion);
  }
  return 0;
}
