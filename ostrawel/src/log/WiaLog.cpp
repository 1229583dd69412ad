#include "log/WiaLog.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <mutex>

namespace WiaLog {
namespace {

std::mutex& writerMutex() {
  static std::mutex mutex;
  return mutex;
}

std::string temporaryFolder() {
  const char* folder = std::getenv("TMPDIR");
  return folder != nullptr && folder[0] != '\0' ? folder : "/tmp";
}

}  // namespace

std::string logFilePath() {
  const char* configured = std::getenv("QUENDAL_WIA_LOG_ROOT");
  const std::string root = configured != nullptr ? configured : "/var/tmp";
  struct stat info {};
  if (root.empty() || ::stat(root.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
    return temporaryFolder() + "/quendal-wia.log";
  }
  const std::string folder = root + "/Quendal/Wia";
  ::mkdir((root + "/Quendal").c_str(), 0777);
  ::mkdir(folder.c_str(), 0777);
  return folder + "/wia.log";
}

void write(const char* tag, const std::string& message) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  ::localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &local);
  const std::string line =
      std::string(stamp) + " [" + (tag != nullptr ? tag : "unknown") + "] " + message + "\r\n";
  std::fputs(line.c_str(), stderr);
  std::lock_guard lock(writerMutex());
  if (std::FILE* file = std::fopen(logFilePath().c_str(), "ab")) {
    std::fwrite(line.data(), 1, line.size(), file);
    std::fclose(file);
  }
}

}  // namespace WiaLog
