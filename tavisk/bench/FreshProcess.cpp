/*
 * Takes this process's memory and time figures from the kernel, and runs the same executable again
 * as a child. Nothing but the child's exit status comes back directly; its figures travel through
 * the result file.
 */
#include "FreshProcess.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <vector>

extern char** environ;

namespace tavisk::bench {

double peakResidentMiB() {
  std::ifstream status("/proc/self/status");
  std::string key;
  // Reads token by token, so values and units pass through as keys too; "VmHWM: 20480 kB" gives
  // 20.0.
  while (status >> key) {
    if (key == "VmHWM:") {
      double kib = 0.0;
      status >> kib;
      return kib / 1024.0;
    }
  }
  // Reached when the status file cannot be opened or has no such entry.
  return 0.0;
}

double processorSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

bool runFreshBenchmark(const std::string& benchmark, const char* variable,
                       const std::filesystem::path& resultFile) {
  std::vector<std::string> variables;
  for (char** v = environ; *v != nullptr; ++v) variables.emplace_back(*v);
  variables.push_back(std::string(variable) + "=" + resultFile.string());
  // The pointers lead into the strings, so they are taken only once the list has stopped growing.
  std::vector<char*> environment;
  for (std::string& v : variables) environment.push_back(v.data());
  environment.push_back(nullptr);
  std::string program = std::filesystem::read_symlink("/proc/self/exe").string();
  // The closing slash keeps out benchmarks whose longer names merely begin the same way.
  std::string filter = "--benchmark_filter=^" + benchmark + "/";
  char* arguments[] = {program.data(), filter.data(), nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  pid_t child = 0;
  const int spawned =
      posix_spawn(&child, program.c_str(), &actions, nullptr, arguments, environment.data());
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return false;
  int status = 0;
  return waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace tavisk::bench
