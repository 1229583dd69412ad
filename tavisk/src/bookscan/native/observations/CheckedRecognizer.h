#pragma once

// The text-line recognition model of a run, loaded and read once on a blank row before any page
// work: a model whose file, dictionary or output breaks the contract fails the run there, with
// the file named, instead of failing each page's text stages later.

#include <filesystem>
#include <memory>

#include "bookscan/native/observations/TextRecognizer.h"

namespace quendal::bookscan::native_observation {

// std::runtime_error "Model file unusable: <path>: <what is wrong>" for a model that cannot
// serve; a stop of the run control passes as it is.
std::shared_ptr<TextRecognitionModel> loadCheckedRecognitionModel(
    const std::filesystem::path& modelPath);

}  // namespace quendal::bookscan::native_observation
