/*
 * Writes the grey and 1-bit page images as PNG files. Both single-file writers check their matrix
 * and pass it to writeGrayPng, which streams the rows into a staged temporary file and calls
 * commit as its last step. Failures leave as exceptions, so the target name is replaced only after
 * encoding and closing have both succeeded.
 */
#include "bookscan/tone/ToneOutputFiles.h"

#include <cstdio>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "core/PngRowEncoder.h"
#include "files/StagedFile.h"

namespace quendal::bookscan {
namespace {

namespace fs = std::filesystem;

// Moves the finished temporary file into place; a failed move leaves the target as it was.
void commit(::platform::files::StagedFile& staged, const fs::path& file) {
  if (staged.commit()) return;
  throw fs::filesystem_error("rename", staged.path(), file,
                             std::error_code(staged.error(), std::generic_category()));
}

// The errors one kind of page file reports.
struct GrayPngMessages {
  const char* cannotOpen;
  const char* noEncoder;
  const char* cannotEncode;
  const char* cannotFinish;
};

// Streams the rows into the temporary file that replaces `file`.
void writeGrayPng(const fs::path& file, const cv::Mat& rows, int width, int bitDepth,
                  const GrayPngMessages& messages) {
  ::platform::files::StagedFile staged(file);
  FILE* out = staged.isOpen() ? std::fopen(staged.path().c_str(), "wb") : nullptr;
  if (out == nullptr) throw std::runtime_error(messages.cannotOpen);
  const tavisk::PngRows png{rows.data,
                            rows.step[0],
                            static_cast<uint32_t>(width),
                            static_cast<uint32_t>(rows.rows),
                            bitDepth,
                            tavisk::PngRowColour::kGray};
  const tavisk::PngEncodeStatus status = tavisk::encodePngRows(png, 4, tavisk::filePngSink(out));
  // Closed before the status is examined, so none of the throws below leaves the stream open.
  // Buffered bytes can still fail to reach the disk here, which is why the result counts as an
  // error.
  const bool closed = std::fclose(out) == 0;
  if (status == tavisk::PngEncodeStatus::kNoEncoder) throw std::runtime_error(messages.noEncoder);
  if (status == tavisk::PngEncodeStatus::kEncodeFailed)
    throw std::runtime_error(messages.cannotEncode);
  if (!closed) throw std::runtime_error(messages.cannotFinish);
  commit(staged, file);
}

}  // namespace

void writeCleanGrayPng(const fs::path& file, const cv::Mat& tone) {
  if (tone.empty() || tone.type() != CV_8UC1) throw std::runtime_error("Cannot encode clean gray");
  writeGrayPng(file, tone, tone.cols, 8,
               {"Cannot save clean gray", "Cannot encode clean gray", "Cannot encode clean gray",
                "Cannot save clean gray"});
}

void writeBilevelPng(const fs::path& file, const cv::Mat& packed, int width) {
  // Every row must hold the bytes libpng reads for `width` pixels.
  if (packed.type() != CV_8UC1 || width < 0 || packed.cols < (width + 7) / 8)
    throw std::invalid_argument("Invalid packed bilevel page");
  // For width 10 a row needs (10 + 7) / 8 = 2 bytes. Longer rows are fine, since the encoder gets
  // the row step separately from the pixel width.
  writeGrayPng(file, packed, width, 1,
               {"Cannot open binary output", "Cannot allocate PNG encoder",
                "Cannot encode 1-bit PNG", "Cannot finish 1-bit PNG"});
}

void writeToneOutputs(const ToneAndBilevel& outputs, const fs::path& directory, int scale) {
  std::error_code error;
  const bool created = fs::create_directory(directory, error);
  if (error) throw fs::filesystem_error("create_directory", directory, error);
  // create_directory reports a directory that already exists by returning false without an error,
  // so this case needs its own check.
  if (!created) throw std::runtime_error("Use a new output directory");
  writeCleanGrayPng(directory / "tone.png", outputs.tone);
  // The bilevel page may be finer than the tone: scale 2 with 1000 tone columns gives 2000 pixels,
  // packed into at least 250 bytes a row.
  if (scale != 0)
    writeBilevelPng(directory / "binary.png", outputs.bilevel, scale * outputs.tone.cols);
}

}  // namespace quendal::bookscan
