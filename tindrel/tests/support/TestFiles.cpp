/*
 * Provides scratch folders, whole-file reads and writes, repeatable random bytes and child
 * processes for tests. The text functions go through the byte functions, and a file that cannot be
 * opened reads as empty, which waitForLine relies on while it polls. runTool reports a tool's
 * failure through its return value but throws if it cannot create the pipe.
 */
#include "TestFiles.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "Sha256.h"

extern char** environ;

namespace tindrel::test {

ScratchFolder::ScratchFolder() {
  // mkdtemp replaces the X characters in place, so the string must be writable and holds the real
  // folder name afterwards.
  std::string pattern = (std::filesystem::temp_directory_path() / "tindrel-test-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
  // With an error code, remove_all reports file system errors without throwing out of the
  // destructor.
  std::error_code code;
  std::filesystem::remove_all(path_, code);
}

Bytes randomBytes(std::size_t count, std::uint32_t seed) {
  std::mt19937 generator(seed);
  Bytes bytes(count);
  // Keeps the low eight bits of each draw; the standard fixes the generator's sequence, so a seed
  // gives the same bytes on every platform.
  for (auto& byte : bytes) byte = static_cast<std::uint8_t>(generator());
  return bytes;
}

Bytes readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

void writeFile(const std::string& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

void writeText(const std::string& path, const std::string& text) {
  writeFile(path, Bytes(text.begin(), text.end()));
}

std::string readText(const std::string& path) {
  const Bytes bytes = readFile(path);
  return std::string(bytes.begin(), bytes.end());
}

int runTool(const std::vector<std::string>& argv, std::string* output,
            const std::vector<std::string>& extraEnvironment) {
  std::vector<char*> args;
  for (const auto& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  std::vector<std::string> environment(extraEnvironment);
  for (char** entry = environ; *entry; ++entry) environment.emplace_back(*entry);
  std::vector<char*> envp;
  // Pointers are taken only once the list is complete, since growing it could move the strings.
  for (auto& entry : environment) envp.push_back(entry.data());
  envp.push_back(nullptr);

  int pipeEnds[2] = {-1, -1};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (output) {
    if (pipe(pipeEnds) != 0) throw std::runtime_error("pipe failed");
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
  } else {
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  }
  pid_t child = -1;
  const int started = posix_spawnp(&child, args[0], &actions, nullptr, args.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (output) {
    // The parent must drop its write end first, or read would never see end of file. Draining the
    // pipe before waitpid keeps a child with much output from blocking on a full pipe.
    close(pipeEnds[1]);
    output->clear();
    char buffer[4096];
    ssize_t count;
    while ((count = read(pipeEnds[0], buffer, sizeof buffer)) > 0) output->append(buffer, count);
    close(pipeEnds[0]);
  }
  if (started != 0) return -1;
  int status = 0;
  waitpid(child, &status, 0);
  // A child killed by signal 9 yields 137, while -1 above means it never started.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

std::string waitForLine(const std::string& path) {
  for (;;) {
    const std::string text = readText(path);
    // Text without a final line end may still be half written, so polling goes on until the line
    // end arrives.
    if (!text.empty() && text.back() == '\n') return text;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

std::string sha256Hex(const std::string& path) {
  Sha256Digest digest{};
  sha256File(path.c_str(), digest.data());
  return toHex(digest);
}

}  // namespace tindrel::test
