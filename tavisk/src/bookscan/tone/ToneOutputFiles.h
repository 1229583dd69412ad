#pragma once

// The page files of a finished page: "tone.png" (8-bit grey) and "binary.png" (1-bit), written
// into a new directory. Each file is written beside its name and moved into place only once
// complete, so a failed write never leaves a partial page file behind.

#include <filesystem>
#include <opencv2/core.hpp>

#include "bookscan/tone/LocalBookTone.h"

namespace quendal::bookscan {

// Creates `directory` (one level) and writes "tone.png" and, for a scale other than 0,
// "binary.png" of scale x the tone's width. std::runtime_error "Use a new output directory" when
// it exists already; std::filesystem::filesystem_error for operating-system failures.
void writeToneOutputs(const ToneAndBilevel& outputs, const std::filesystem::path& directory,
                      int scale);

// An 8-bit greyscale PNG (compression level 4) of tone.
void writeCleanGrayPng(const std::filesystem::path& file, const cv::Mat& tone);

// A 1-bit greyscale PNG of the packed rows (bit 1 white), `width` pixels wide.
void writeBilevelPng(const std::filesystem::path& file, const cv::Mat& packed, int width);

}  // namespace quendal::bookscan
