/*
 * Turns matrices into files: pictures are compressed to PNG in memory and then written whole,
 * while camera maps go out as their raw element bytes. writePageImages stores its pictures through
 * writePng one after another, so a failure at one throws and leaves the earlier files on disk.
 * Both writers close the stream before testing it, so bytes still buffered count towards success.
 */
#include "bookscan/native/documents/RunArtefacts.h"

#include <bit>
#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/PngRowEncoder.h"

namespace quendal::bookscan::native_spread {

// The camera map files hold the matrix's own bytes.
static_assert(std::endian::native == std::endian::little, "camera maps are little-endian");

namespace {

bool encode(const cv::Mat& image, std::vector<uint8_t>& bytes) {
  const int type = image.type();
  // A refused matrix makes writePng throw before it opens the path, so a file already there keeps
  // its content.
  if (image.empty() || (type != CV_8UC1 && type != CV_8UC3)) return false;
  const tavisk::PngRows rows{
      image.data,
      image.step[0],
      static_cast<uint32_t>(image.cols),
      static_cast<uint32_t>(image.rows),
      8,
      type == CV_8UC3 ? tavisk::PngRowColour::kBgr : tavisk::PngRowColour::kGray};
  return tavisk::encodePngRows(rows, 1, tavisk::memoryPngSink(&bytes)) ==
         tavisk::PngEncodeStatus::kOk;
}

}  // namespace

void writePng(const std::filesystem::path& path, const cv::Mat& image) {
  std::vector<uint8_t> bytes;
  if (!encode(image, bytes)) throw std::runtime_error("Cannot encode: " + path.string());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) throw std::runtime_error("Cannot write: " + path.string());
}

void writePageImages(const std::filesystem::path& folder, const SampledPage& images) {
  writePng(folder / "page.png", images.page);
  writePng(folder / "gray.png", images.gray);
  writePng(folder / "coverage.png", images.coverage);
}

void writeCameraMap(const std::filesystem::path& path, const cv::Mat& map) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!map.isContinuous()) throw std::runtime_error("Cannot write camera map");
  // total() counts cells and elemSize() is the size of a cell with all its channels: 100 x 50
  // cells of CV_32FC2 give 5000 x 8 = 40000 bytes.
  out.write(reinterpret_cast<const char*>(map.data),
            static_cast<std::streamsize>(map.total() * map.elemSize()));
  out.close();
  if (!out) throw std::runtime_error("Cannot write camera map");
}

}  // namespace quendal::bookscan::native_spread
