#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/Image.h"
#include "tavisk/tavisk.h"

namespace exporttest {

struct ImageRelease {
  void operator()(tavisk_image* image) const { tavisk_image_release(image); }
};
using ImagePtr = std::unique_ptr<tavisk_image, ImageRelease>;

// A w x h image of the format whose pixel (x, y) has channel c = (x * 7 + y * 13 + c * 50) & 0xff
// (alpha 255 unless given); 1-bit images get a checker of 3-pixel squares.
ImagePtr makeImage(int width, int height, int format, int alpha = 255);
bool bitAt(const tavisk_image& image, int x, int y);

std::string runCommand(const std::string& command);
// Quotes a path for the shell.
std::string quoted(const std::filesystem::path& path);

// A folder of its own per test (with a non-ASCII name), removed afterwards.
class ExportFolder : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // The names in the folder, to show that no temporary file was left behind.
  std::vector<std::string> entries() const;

  std::filesystem::path folder;
};
std::vector<uint8_t> readFile(const std::filesystem::path& path);
void writeBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes);

}  // namespace exporttest
