#pragma once

// A model folder of its own for one test: the identity test grid model (uvdoc_v1 of
// tools/make_uvdoc_models.py) as the folder's grid model, so the pipeline runs the grid pass.
// The folder goes with the object.

#include <unistd.h>

#include <filesystem>
#include <string>

namespace quendal::bookscan::testing {

class GridModelFolder {
 public:
  GridModelFolder()
      : folder(std::filesystem::temp_directory_path() /
               ("grid-model-" + std::to_string(::getpid()) + "-" + std::to_string(++made))) {
    std::filesystem::create_directories(folder);
    std::filesystem::copy_file(std::filesystem::path(TAVISK_TEST_MODEL_DIR) / "uvdoc_v1.onnx",
                               folder / "uvdoc_grid.onnx",
                               std::filesystem::copy_options::overwrite_existing);
  }
  ~GridModelFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }
  GridModelFolder(const GridModelFolder&) = delete;
  GridModelFolder& operator=(const GridModelFolder&) = delete;

  std::string path() const { return folder.string(); }

 private:
  static inline int made = 0;
  const std::filesystem::path folder;
};

}  // namespace quendal::bookscan::testing
