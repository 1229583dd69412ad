// Writes a synthetic camera photograph of a text page and its ink mask:
//   make_text_page <folder> [width height [seed]]
// gives <folder>/text_page.png and <folder>/text_page_ink.png (255 = ink).

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <opencv2/imgcodecs.hpp>
#include <string>

#include "SyntheticTextPage.h"

int main(int argc, char** argv) {
  if (argc != 2 && argc != 4 && argc != 5) {
    std::fprintf(stderr, "usage: %s <folder> [width height [seed]]\n", argv[0]);
    return 2;
  }
  textpage::TextPageOptions options;
  if (argc >= 4) {
    options.width = std::atoi(argv[2]);
    options.height = std::atoi(argv[3]);
    if (options.width < 200 || options.height < 200) {
      std::fprintf(stderr, "width and height must be at least 200\n");
      return 2;
    }
  }
  if (argc == 5) options.seed = static_cast<uint32_t>(std::strtoul(argv[4], nullptr, 10));
  const textpage::TextPage page = textpage::drawTextPage(options);
  const std::filesystem::path folder(argv[1]);
  std::filesystem::create_directories(folder);
  if (!cv::imwrite((folder / "text_page.png").string(), page.photo) ||
      !cv::imwrite((folder / "text_page_ink.png").string(), page.inkMask)) {
    std::fprintf(stderr, "cannot write into %s\n", argv[1]);
    return 1;
  }
  return 0;
}
