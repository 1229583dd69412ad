#pragma once

// Whether a path can serve as a model file or a model folder. The runtime opens a model by its
// path and waits for ever on a FIFO that nobody writes, so every model path is judged here by
// its type and permissions alone, before anything opens it; every caller then says the same.

#include <filesystem>
#include <string>
#include <string_view>

namespace tavisk::onnx {

enum class ModelPathProblem {
  None,
  NotFound,        // also a path through a file ("/etc/passwd/x")
  NotRegularFile,  // a FIFO, a device, a socket or a folder where a file is wanted
  NotFolder,
  EmptyFolder,
  Unreadable,  // exists, but this process may not read it
  Untestable,  // the test itself failed (a loop of links, a folder on the way not searchable)
};

struct ModelPathCheck {
  ModelPathProblem problem = ModelPathProblem::None;
  std::string reason;  // what is wrong, in a few words; empty when usable
  bool usable() const { return problem == ModelPathProblem::None; }
};

// An existing regular file this process may read.
ModelPathCheck checkModelFile(const std::filesystem::path& path);
// An existing folder this process may list, holding at least one entry.
ModelPathCheck checkModelFolder(const std::filesystem::path& path);

// "Model file unusable: <path>: <reason>": the text of every model file that cannot serve.
std::string unusableModelFileText(const std::filesystem::path& path, std::string_view reason);
// "Model folder unusable: <path>: <reason>".
std::string unusableModelFolderText(const std::filesystem::path& path, std::string_view reason);

}  // namespace tavisk::onnx
