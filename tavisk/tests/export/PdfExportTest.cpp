/*
 * Exports generated images to PDF and judges the files with outside tools instead of the
 * exporter's own code. pdfinfo supplies the page sizes in points, and pdftoppm renders single
 * pages that are read back with OpenCV and compared pixel by pixel. Tests choose the export and
 * render dpi together, so that an image pixel covers a whole number of rendered pixels or a point
 * equals one pixel. The last test covers the return codes of refused calls.
 */
#include <gtest/gtest.h>

#include <opencv2/imgcodecs.hpp>
#include <regex>

#include "ExportTestSupport.h"

namespace {

using exporttest::ExportFolder;
using exporttest::ImagePtr;
using exporttest::makeImage;
using exporttest::quoted;
using exporttest::runCommand;

// "Page N size: W x H pts" of every page, as Debian's pdfinfo reports them.
std::vector<std::string> pdfPageSizes(const std::filesystem::path& path) {
  // The page range makes pdfinfo print a numbered size line for each page, which the pattern below
  // needs; pages after 99 would not be listed.
  const std::string output = runCommand("pdfinfo -f 1 -l 99 " + quoted(path));
  std::vector<std::string> sizes;
  // The iterator keeps references to both the text and the regex, so both are named locals that
  // outlive the loop.
  const std::regex size("Page +\\d+ size: +([0-9.]+) x ([0-9.]+) pts");
  for (std::sregex_iterator it(output.begin(), output.end(), size), end; it != end; ++it) {
    sizes.push_back((*it)[1].str() + "x" + (*it)[2].str());
  }
  return sizes;
}

// One page rendered by pdftoppm at `dpi` as a BGR matrix.
cv::Mat renderPage(const std::filesystem::path& pdf, int page, int dpi,
                   const std::filesystem::path& folder) {
  const auto prefix = folder / "render";
  // With -singlefile pdftoppm adds no page number to the name, so the result is exactly
  // render.png.
  runCommand("pdftoppm -png -singlefile -r " + std::to_string(dpi) + " -f " + std::to_string(page) +
             " -l " + std::to_string(page) + " " + quoted(pdf) + " " + quoted(prefix));
  const cv::Mat image = cv::imread(prefix.string() + ".png", cv::IMREAD_COLOR);
  // The render goes into the folder under test, so it is removed to keep entries() showing just
  // what the export left. If rendering failed, the returned matrix is empty, which callers catch
  // by checking its size.
  std::filesystem::remove(prefix.string() + ".png");
  return image;
}

TEST_F(ExportFolder, ThreePagePdfHasAPagePerImageSizedAtDpi) {
  const ImagePtr pages[] = {makeImage(300, 150, TAVISK_IMAGE_BGR),
                            makeImage(150, 300, TAVISK_IMAGE_GRAY8),
                            makeImage(75, 75, TAVISK_IMAGE_BITONAL)};
  const tavisk_image* list[] = {pages[0].get(), pages[1].get(), pages[2].get()};
  tavisk_pdf_config config = tavisk_create_default_pdf_config();
  EXPECT_EQ(config.dpi, 300);
  EXPECT_EQ(config.pageSize, 2);
  EXPECT_EQ(config.fitToPage, 1);
  config.dpi = 150;
  const auto path = folder / "三页.pdf";
  ASSERT_EQ(tavisk_export_multipage_pdf(list, 3, path.c_str(), &config), 0);
  EXPECT_TRUE(std::regex_search(runCommand("pdfinfo " + quoted(path)), std::regex("Pages: +3\n")));
  // Points are pixels / dpi * 72: 300 x 150 pixels at 150 dpi give 144 x 72, and 75 pixels give
  // 36.
  EXPECT_EQ(pdfPageSizes(path), (std::vector<std::string>{"144x72", "72x144", "36x36"}));
  // Rendered at four times the export's dpi, each image pixel becomes 4 x 4 page pixels.
  const cv::Mat first = renderPage(path, 1, 600, folder);
  ASSERT_EQ(first.cols, 1200);
  ASSERT_EQ(first.rows, 600);
  // Image pixel (100, 40) covers columns 400 to 403 and rows 160 to 163; the + 2 samples inside
  // that block, away from edges blended with neighbours.
  const cv::Vec3b pixel = first.at<cv::Vec3b>(4 * 40 + 2, 4 * 100 + 2);
  const uint8_t* source = pages[0]->data + 40 * pages[0]->stride + 3 * 100;
  for (int c = 0; c < 3; ++c) EXPECT_NEAR(pixel[c], source[c], 2) << c;
  EXPECT_EQ(entries(), (std::vector<std::string>{"三页.pdf"}));
}

TEST_F(ExportFolder, BitonalPdfPageShowsSetBitsWhite) {
  const ImagePtr bits = makeImage(10, 6, TAVISK_IMAGE_BITONAL);
  tavisk_pdf_config config = tavisk_create_default_pdf_config();
  config.dpi = 72;
  const auto path = folder / "bits.pdf";
  ASSERT_EQ(tavisk_export_pdf(bits.get(), path.c_str(), &config), 0);
  const cv::Mat page = renderPage(path, 1, 288, folder);
  // At 72 dpi a pixel is one point, and rendering at 288 dpi makes it 4 x 4 pixels, so 10 x 6
  // becomes 40 x 24.
  ASSERT_EQ(page.cols, 40);
  ASSERT_EQ(page.rows, 24);
  for (int y = 0; y < 6; ++y) {
    for (int x = 0; x < 10; ++x) {
      EXPECT_EQ(page.at<cv::Vec3b>(4 * y + 2, 4 * x + 2)[0],
                exporttest::bitAt(*bits, x, y) ? 255 : 0)
          << x << "," << y;
    }
  }
}

TEST_F(ExportFolder, PdfCompositesAlphaOverWhite) {
  const ImagePtr clear = makeImage(20, 20, TAVISK_IMAGE_BGRA, 0);
  tavisk_pdf_config config = tavisk_create_default_pdf_config();
  config.dpi = 72;
  const auto path = folder / "alpha.pdf";
  ASSERT_EQ(tavisk_export_pdf(clear.get(), path.c_str(), &config), 0);
  const cv::Mat page = renderPage(path, 1, 72, folder);
  ASSERT_FALSE(page.empty());
  EXPECT_EQ(page.at<cv::Vec3b>(10, 10), cv::Vec3b(255, 255, 255));
}

TEST_F(ExportFolder, PdfFitsOrStretchesOnFixedPages) {
  const ImagePtr landscape = makeImage(400, 300, TAVISK_IMAGE_GRAY8);
  std::fill(landscape->data, landscape->data + landscape->size, 0);  // black on a white page
  const auto path = folder / "fit.pdf";
  tavisk_pdf_config config = tavisk_create_default_pdf_config();
  config.pageSize = 0;
  ASSERT_EQ(tavisk_export_pdf(landscape.get(), path.c_str(), &config), 0);
  EXPECT_EQ(pdfPageSizes(path), (std::vector<std::string>{"595x842"}));
  cv::Mat page = renderPage(path, 1, 72, folder);
  ASSERT_EQ(page.rows, 842);
  // Scaled by 595 / 400 to 595 x 446.25 points, centred: from y = 197.9 to 644.1.
  EXPECT_EQ(page.at<cv::Vec3b>(190, 300)[0], 255);
  EXPECT_EQ(page.at<cv::Vec3b>(205, 2)[0], 0);
  EXPECT_EQ(page.at<cv::Vec3b>(636, 592)[0], 0);
  EXPECT_EQ(page.at<cv::Vec3b>(652, 300)[0], 255);

  config.pageSize = 1;
  config.fitToPage = 0;
  ASSERT_EQ(tavisk_export_pdf(landscape.get(), path.c_str(), &config), 0);
  EXPECT_EQ(pdfPageSizes(path), (std::vector<std::string>{"612x792"}));
  page = renderPage(path, 1, 72, folder);
  ASSERT_EQ(page.rows, 792);
  // A fitted image would be 612 x 459 points and leave about 166 white rows at the top, so black
  // this near two opposite corners proves the stretch.
  EXPECT_EQ(page.at<cv::Vec3b>(3, 3)[0], 0) << "stretched over the whole page";
  EXPECT_EQ(page.at<cv::Vec3b>(788, 608)[0], 0);
}

TEST_F(ExportFolder, PdfRefusals) {
  const ImagePtr image = makeImage(40, 40, TAVISK_IMAGE_BGR);
  const tavisk_image* withNull[] = {image.get(), nullptr};
  const std::string path = (folder / "x.pdf").string();
  tavisk_pdf_config config = tavisk_create_default_pdf_config();
  EXPECT_EQ(tavisk_export_pdf(image.get(), path.c_str(), nullptr), -1);
  EXPECT_EQ(tavisk_export_pdf(image.get(), nullptr, &config), -1);
  EXPECT_EQ(tavisk_export_pdf(nullptr, path.c_str(), &config), -1);
  EXPECT_EQ(tavisk_export_multipage_pdf(withNull, 2, path.c_str(), &config), -1);
  // The first entry is a valid image, so it is the count of 0 that is refused.
  EXPECT_EQ(tavisk_export_multipage_pdf(withNull, 0, path.c_str(), &config), -1);
  // The zero dpi stays set for the next three calls, which differ just in pageSize.
  config.dpi = 0;
  EXPECT_EQ(tavisk_export_pdf(image.get(), path.c_str(), &config), -1);
  config.pageSize = 7;
  EXPECT_EQ(tavisk_export_pdf(image.get(), path.c_str(), &config), -1)
      << "every page sized from its image needs a dpi";
  config.pageSize = 0;
  EXPECT_EQ(tavisk_export_pdf(image.get(), path.c_str(), &config), 0) << "A4 needs no dpi";
  // Restores a usable dpi, so that the remaining refusals come from the folder and the image size
  // alone.
  config = tavisk_create_default_pdf_config();
  const std::string missingFolder = (folder / "no" / "x.pdf").string();
  EXPECT_EQ(tavisk_export_pdf(image.get(), missingFolder.c_str(), &config), -206);
  // At the default 300 dpi, 4 pixels are 4 / 300 * 72 = 0.96 points.
  const ImagePtr tiny = makeImage(4, 4, TAVISK_IMAGE_BGR);
  EXPECT_EQ(tavisk_export_pdf(tiny.get(), path.c_str(), &config), -1)
      << "a page below libharu's 3-point minimum cannot be added";
}

}  // namespace
