#include "core/onnx/ModelPathCheck.h"

#include <unistd.h>

#include <system_error>

namespace tavisk::onnx {
namespace {

namespace fs = std::filesystem;

ModelPathCheck problemOf(ModelPathProblem problem, std::string reason) {
  return {problem, std::move(reason)};
}

// The path's own type, not followed through a failure: "not found" for a missing path or one
// that runs through a file; the stat error for anything else.
ModelPathCheck typeOf(const fs::path& path, fs::file_type& type) {
  if (path.empty()) return problemOf(ModelPathProblem::NotFound, "not found");
  std::error_code error;
  const fs::file_status status = fs::status(path, error);
  type = status.type();
  if (type == fs::file_type::not_found || error == std::errc::no_such_file_or_directory ||
      error == std::errc::not_a_directory)
    return problemOf(ModelPathProblem::NotFound, "not found");
  if (error) return problemOf(ModelPathProblem::Untestable, "cannot be tested: " + error.message());
  return {};
}

bool readable(const fs::path& path, int mode) { return ::access(path.c_str(), mode) == 0; }

}  // namespace

ModelPathCheck checkModelFile(const fs::path& path) {
  fs::file_type type = fs::file_type::none;
  if (ModelPathCheck check = typeOf(path, type); !check.usable()) return check;
  if (type != fs::file_type::regular)
    return problemOf(ModelPathProblem::NotRegularFile, "not a regular file");
  if (!readable(path, R_OK)) return problemOf(ModelPathProblem::Unreadable, "cannot be read");
  return {};
}

ModelPathCheck checkModelFolder(const fs::path& path) {
  fs::file_type type = fs::file_type::none;
  if (ModelPathCheck check = typeOf(path, type); !check.usable()) return check;
  if (type != fs::file_type::directory)
    return problemOf(ModelPathProblem::NotFolder, "not a folder");
  std::error_code error;
  const fs::directory_iterator entries(path, error);
  if (error || !readable(path, R_OK | X_OK))
    return problemOf(ModelPathProblem::Unreadable, "cannot be read");
  if (entries == fs::directory_iterator()) return problemOf(ModelPathProblem::EmptyFolder, "empty");
  return {};
}

std::string unusableModelFileText(const fs::path& path, std::string_view reason) {
  return "Model file unusable: " + path.string() + ": " + std::string(reason);
}

std::string unusableModelFolderText(const fs::path& path, std::string_view reason) {
  return "Model folder unusable: " + path.string() + ": " + std::string(reason);
}

}  // namespace tavisk::onnx
