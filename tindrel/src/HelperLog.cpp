#include "HelperLog.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace tindrel {
namespace {

constexpr int kMaxPath = 2048;
FILE* logFile = nullptr;
std::string openPath;

bool tryOpen(const char* format, const char* folder) {
  char path[kMaxPath];
  std::snprintf(path, sizeof path, format, folder);
  logFile = std::fopen(path, "a");
  if (logFile) openPath = path;
  return logFile != nullptr;
}

const char* environmentOr(const char* name, const char* fallback) {
  const char* value = std::getenv(name);
  return value && *value ? value : fallback;
}

// The per-user data folder in which the application keeps its own log folder.
std::string userDataFolder() {
  if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data) return data;
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::string(home) + "/.local/share";
  return environmentOr("TMPDIR", ".");
}

}  // namespace

void openLog(const std::string& logDir) {
  closeLog();
  if (!logDir.empty() && tryOpen("%s/update_helper.log", logDir.c_str())) {
    std::fprintf(stderr, "[UpdateHelper] Log file: %s\n", openPath.c_str());
    return;
  }
  if (tryOpen("%s/Quendal/Folivox/log/update_helper.log", userDataFolder().c_str())) return;
  tryOpen("%s/update_helper.log", environmentOr("TMPDIR", "."));
}

void closeLog() {
  if (logFile) std::fclose(logFile);
  logFile = nullptr;
  openPath.clear();
}

const std::string& logFilePath() { return openPath; }

void logMessage(const char* format, ...) {
  char message[4096];
  va_list arguments;
  va_start(arguments, format);
  std::vsnprintf(message, sizeof message, format, arguments);
  va_end(arguments);
  if (logFile) {
    char stamp[32];
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &local);
    std::fprintf(logFile, "[%s] %s\n", stamp, message);
    std::fflush(logFile);
  }
  std::fprintf(stderr, "[UpdateHelper] %s\n", message);
}

void reportStage(const char* name) {
  std::fprintf(stdout, "[STAGE] %s\n", name);
  std::fflush(stdout);
  logMessage("Stage: %s", name);
}

}  // namespace tindrel
