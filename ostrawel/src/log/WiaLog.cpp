#include "log/WiaLog.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <mutex>

#include "files/FileAccess.h"
#include "users/UserAccounts.h"

namespace WiaLog {
namespace {

using platform::files::FileDescriptor;
using platform::files::FileType;

constexpr const char* kFolders[] = {"Quendal", "Wia"};
constexpr const char* kFileName = "wia.log";
constexpr const char* kFallbackName = "quendal-wia.log";

std::mutex& writerMutex() {
  static std::mutex mutex;
  return mutex;
}

bool isAbsolute(const char* path) { return path != nullptr && path[0] == '/'; }

// XDG_STATE_HOME, else ~/.local/state (the home from the environment, else from the user
// database); empty when none can be named.
std::string stateFolder() {
  if (const char* state = std::getenv("XDG_STATE_HOME"); isAbsolute(state)) return state;
  std::string home;
  if (const char* variable = std::getenv("HOME"); isAbsolute(variable)) {
    home = variable;
  } else if (const auto account = platform::users::userAccount(platform::users::effectiveUserId());
             account && isAbsolute(account->home.c_str())) {
    home = account->home;
  }
  return home.empty() ? std::string() : home + "/.local/state";
}

std::string temporaryFolder() {
  const char* folder = std::getenv("TMPDIR");
  return folder != nullptr && folder[0] != '\0' ? folder : "/tmp";
}

bool isOwnFolder(const FileDescriptor& folder) {
  const auto status = platform::files::statusOf(folder.get());
  return status && status->type == FileType::Folder &&
         status->owner == platform::users::effectiveUserId();
}

// The log's own folder, opened below the state folder one level at a time: each level is made
// 0700 when missing and refused when it is a link or belongs to someone else. Invalid when the
// folder cannot be had safely.
FileDescriptor openLogFolder(const std::string& state) {
  // The state folder and its parents as the user's own (0700), as XDG asks.
  platform::files::createPrivateFolders(state);
  FileDescriptor folder = platform::files::openFolder(state);
  if (!folder.valid() || !isOwnFolder(folder)) return {};
  for (const char* name : kFolders) {
    FileDescriptor next = platform::files::openPrivateSubfolder(folder.get(), name);
    if (!next.valid() || !isOwnFolder(next)) return {};
    folder = std::move(next);
  }
  return folder;
}

// The log file in `folder` for appending, created 0600. Never through a link, and never a file
// that is not the user's own or has a second name (a hard link to someone else's file).
FileDescriptor openLogFile(const FileDescriptor& folder, const char* name) {
  FileDescriptor file = platform::files::openPrivateFileToAppend(folder.get(), name);
  const auto status = file.valid() ? platform::files::statusOf(file.get()) : std::nullopt;
  if (!status || status->type != FileType::Regular ||
      status->owner != platform::users::effectiveUserId() || status->links != 1) {
    return {};
  }
  return file;
}

FileDescriptor openLog() {
  const std::string state = stateFolder();
  if (state.empty()) {
    const FileDescriptor temporary = platform::files::openFolder(temporaryFolder());
    return temporary.valid() ? openLogFile(temporary, kFallbackName) : FileDescriptor();
  }
  const FileDescriptor folder = openLogFolder(state);
  return folder.valid() ? openLogFile(folder, kFileName) : FileDescriptor();
}

}  // namespace

std::string logFilePath() {
  const std::string state = stateFolder();
  if (state.empty()) return temporaryFolder() + "/" + kFallbackName;
  openLogFolder(state);
  return state + "/" + kFolders[0] + "/" + kFolders[1] + "/" + kFileName;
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
  const FileDescriptor file = openLog();
  // Appended whole, so the lines of the two ends interleave but never mix.
  if (file.valid()) platform::files::writeAll(file.get(), line.data(), line.size());
}

}  // namespace WiaLog
