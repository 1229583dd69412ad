/*
 * Supplies the export tests with images of known pixels, a scratch folder per test, and helpers
 * for files and shell commands. Pixel values follow from the coordinates, so a test can work out
 * what a saved file should hold without keeping a copy. The folder is made before each test and
 * deleted after it, and its sorted listing lets tests spot leftover files.
 */
#include "ExportTestSupport.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <iterator>

namespace exporttest {

ImagePtr makeImage(int width, int height, int format, int alpha) {
  if (format == TAVISK_IMAGE_BITONAL) {
    ImagePtr image(tavisk::createBitonalImage(width, height));
    for (int y = 0; y < height; ++y) {
      uint8_t* row = image->data + static_cast<size_t>(y) * image->stride;
      // Clears the whole stride, padding included, because the loop below only sets bits.
      for (int byte = 0; byte < image->stride; ++byte) row[byte] = 0;
      for (int x = 0; x < width; ++x) {
        // The leftmost pixel is the highest bit. Pixel (13, 0) lies in square 4, which is even, so
        // it sets 0x80 >> 5 = 0x04 in byte 1.
        if ((x / 3 + y / 3) % 2 == 0) row[x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
      }
    }
    return image;
  }
  const int channels = tavisk::channelsOfFormat(format);
  ImagePtr image(tavisk::createImage(width, height, channels));
  // createImage is given only a channel count, which cannot tell BGR from RGB.
  image->format = format;
  for (int y = 0; y < height; ++y) {
    uint8_t* row = image->data + static_cast<size_t>(y) * image->stride;
    for (int x = 0; x < width; ++x) {
      for (int c = 0; c < channels; ++c) {
        row[x * channels + c] = static_cast<uint8_t>((x * 7 + y * 13 + c * 50) & 0xff);
      }
      // Replaces the patterned value the loop has just written to the fourth channel.
      if (channels == 4) row[x * 4 + 3] = static_cast<uint8_t>(alpha);
    }
  }
  return image;
}

bool bitAt(const tavisk_image& image, int x, int y) {
  return (image.data[static_cast<size_t>(y) * image.stride + x / 8] >> (7 - x % 8)) & 1;
}

// Merges the error stream into the returned text and drops the exit status. A pipe that cannot be
// opened gives an empty string.
std::string runCommand(const std::string& command) {
  std::string output;
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (pipe == nullptr) return output;
  std::array<char, 4096> buffer;
  size_t read = 0;
  while ((read = fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
    output.append(buffer.data(), read);
  pclose(pipe);
  return output;
}

std::string quoted(const std::filesystem::path& path) {
  std::string text = "'";
  // A single quote cannot be escaped inside single quotes, so each one closes the string, adds \'
  // and opens it again: it's becomes 'it'\''s'.
  for (char c : path.string()) text += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return text + "'";
}

void ExportFolder::SetUp() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  // The test name and process id keep tests running in parallel apart. Anything left under the
  // same name by an earlier run is removed first.
  folder = std::filesystem::temp_directory_path() /
           ("tavisk_导出_" + std::string(info->name()) + "_" + std::to_string(getpid()));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
}

void ExportFolder::TearDown() { std::filesystem::remove_all(folder); }

std::vector<std::string> ExportFolder::entries() const {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  // Directory iteration has no set order, so sorting makes listings comparable.
  std::sort(names.begin(), names.end());
  return names;
}

// A file that cannot be opened reads as an empty vector, not as an error.
std::vector<uint8_t> readFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void writeBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

}  // namespace exporttest
