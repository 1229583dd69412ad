// Test scaffolding: a scratch folder, file contents, random bytes and outside tools (xdelta3,
// zstd, tar) run from argument vectors.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace tindrel::test {

using Bytes = std::vector<std::uint8_t>;

class ScratchFolder {
 public:
  ScratchFolder();
  ~ScratchFolder();
  const std::filesystem::path& path() const { return path_; }
  std::string file(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

Bytes randomBytes(std::size_t count, std::uint32_t seed);
Bytes readFile(const std::string& path);
void writeFile(const std::string& path, const Bytes& bytes);
void writeText(const std::string& path, const std::string& text);
std::string readText(const std::string& path);

// Runs the program (found in PATH when it has no slash) and returns its exit code; its
// standard output and error go to `output` when given.
int runTool(const std::vector<std::string>& argv, std::string* output = nullptr,
            const std::vector<std::string>& extraEnvironment = {});

// Waits until the file exists and holds a complete line (a launched program wrote it).
std::string waitForLine(const std::string& path);

std::string sha256Hex(const std::string& path);

}  // namespace tindrel::test
