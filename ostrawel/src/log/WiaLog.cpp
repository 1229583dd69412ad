#include "log/WiaLog.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <mutex>
#include <vector>

namespace WiaLog {
namespace {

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
  } else {
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found) == 0 &&
        found != nullptr && isAbsolute(found->pw_dir)) {
      home = found->pw_dir;
    }
  }
  return home.empty() ? std::string() : home + "/.local/state";
}

std::string temporaryFolder() {
  const char* folder = std::getenv("TMPDIR");
  return folder != nullptr && folder[0] != '\0' ? folder : "/tmp";
}

// Closes on every path.
struct Descriptor {
  int fd = -1;
  Descriptor() = default;
  explicit Descriptor(int value) : fd(value) {}
  Descriptor(Descriptor&& other) noexcept : fd(other.fd) { other.fd = -1; }
  Descriptor& operator=(Descriptor&& other) noexcept {
    std::swap(fd, other.fd);
    return *this;
  }
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
};

bool isOwnFolder(int fd) {
  struct stat info {};
  return ::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::geteuid();
}

// Creates the state folder and its parents as the user's own (0700), as XDG asks.
void createTree(const std::string& path) {
  for (std::size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
    ::mkdir(path.substr(0, slash).c_str(), 0700);
    if (slash == std::string::npos) return;
  }
}

// The log's own folder, opened below the state folder one level at a time: each level is made
// 0700 when missing and refused when it is a link or belongs to someone else. Invalid when the
// folder cannot be had safely.
Descriptor openLogFolder(const std::string& state) {
  createTree(state);
  Descriptor folder(::open(state.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (folder.fd < 0 || !isOwnFolder(folder.fd)) return {};
  for (const char* name : kFolders) {
    if (::mkdirat(folder.fd, name, 0700) != 0 && errno != EEXIST) return {};
    Descriptor next(::openat(folder.fd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (next.fd < 0 || !isOwnFolder(next.fd)) return {};
    folder = std::move(next);
  }
  return folder;
}

// The log file in `folder` for appending, created 0600. Never through a link, and never a file
// that is not the user's own or has a second name (a hard link to someone else's file).
Descriptor openLogFile(int folder, const char* name) {
  Descriptor file(::openat(
      folder, name, O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0600));
  struct stat info {};
  if (file.fd < 0 || ::fstat(file.fd, &info) != 0 || !S_ISREG(info.st_mode) ||
      info.st_uid != ::geteuid() || info.st_nlink != 1) {
    return {};
  }
  return file;
}

Descriptor openLog() {
  const std::string state = stateFolder();
  if (state.empty()) {
    Descriptor temporary(::open(temporaryFolder().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return temporary.fd < 0 ? Descriptor() : openLogFile(temporary.fd, kFallbackName);
  }
  const Descriptor folder = openLogFolder(state);
  return folder.fd < 0 ? Descriptor() : openLogFile(folder.fd, kFileName);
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
  const Descriptor file = openLog();
  if (file.fd < 0) return;
  // Appended whole, so the lines of the two ends interleave but never mix.
  for (std::size_t done = 0; done < line.size();) {
    const ssize_t written = ::write(file.fd, line.data() + done, line.size() - done);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;
    done += static_cast<std::size_t>(written);
  }
}

}  // namespace WiaLog
