// The camera map predicted for the photographed curved page (tools/make_curved_page.py), as the
// page driver asks for it: the BGR photo at its own size. Its labelled text bands, remapped
// through the map, come out straight, and tesseract reads the flattened page better than the
// photo.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include "LabelledBands.h"
#include "PageReading.h"
#include "bookscan/native/gcs/GcsCameraMapPrediction.h"

namespace quendal::bookscan::native_gcs {
namespace {

// TAVISK_CURVED_PAGE_DIR is a macro the build must define. The name is appended after a slash, so
// it is relative to that directory.
std::string curvedPageFile(const char* name) {
  return std::string(TAVISK_CURVED_PAGE_DIR) + "/" + name;
}

// A file that fails to open yields an empty string here, not an error; the length assertion in the
// test is what catches it.
std::string curvedPageText() {
  std::ifstream file(curvedPageFile("curved_page_text.txt"));
  return bookscan::testing::readingText(
      std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()));
}

// Edits per byte of the truth, so 20 edits against 400 bytes give 0.05, and a reading with much
// surplus text can exceed 1. The truth must not be empty, since its length is the divisor.
double characterErrorRate(const cv::Mat& image, const std::string& truth) {
  return static_cast<double>(editDistance(bookscan::testing::tesseractText(image), truth)) /
         static_cast<double>(truth.size());
}

TEST(GcsCurvedPagePrediction, FlattensTheLabelledBandsAndReadsBetter) {
  const cv::Mat photo = cv::imread(curvedPageFile("curved_page.png"), cv::IMREAD_COLOR);
  const cv::Mat labels = cv::imread(curvedPageFile("curved_page_lines.png"), cv::IMREAD_GRAYSCALE);
  ASSERT_FALSE(photo.empty());
  ASSERT_EQ(labels.size(), photo.size());

  cv::FileStorage report("gcs.json", cv::FileStorage::WRITE | cv::FileStorage::MEMORY);
  const cv::Mat map = predictCameraMap(photo, photo.size(), report, cv::Mat());
  // Releasing the storage ends the document and hands over its text, so the report can take no
  // more keys after this.
  cv::FileStorage read(report.releaseAndGetString(),
                       cv::FileStorage::READ | cv::FileStorage::MEMORY);
  std::array<double, 4> bounds{};
  for (int k = 0; k < 4; ++k) bounds[k] = static_cast<double>(read["bounds"][k]);
  // The map has the proportions of the reported bounds, not those of the photo, so the expected
  // size is computed from the report.
  ASSERT_EQ(map.size(), framedOutputSize(bounds, photo.size())) << "the frame's proportions";
  ASSERT_EQ(map.type(), CV_32FC2);
  EXPECT_TRUE(cv::checkRange(map));
  for (const char* key : {"selected_pose", "processing_theta", "theta", "cx", "cy", "scale",
                          "boundary_weight", "bounds", "clamp", "warp"})
    EXPECT_FALSE(read[key].empty()) << key;

  cv::Mat flatLabels, flatPhoto;
  // Labels are numbers, not shades: blending 3 with 5 would give 4, a different line.
  // Nearest-neighbour sampling keeps every output value one that was drawn, or the 0 used outside
  // the photo.
  cv::remap(labels, flatLabels, map, cv::noArray(), cv::INTER_NEAREST, cv::BORDER_CONSTANT, 0);
  cv::remap(photo, flatPhoto, map, cv::noArray(), cv::INTER_LINEAR, cv::BORDER_CONSTANT,
            cv::Scalar::all(255));
  const BandStraightness before = bandStraightness(labels);
  const BandStraightness after = bandStraightness(flatLabels);
  std::cout << "curved page bands: photo " << before.deviation << " pitch over " << before.lines
            << " lines, flattened " << after.deviation << " over " << after.lines
            << ", boundary weight " << static_cast<double>(read["boundary_weight"]) << "\n";
  // The photo has to be visibly bent first, or a small deviation after flattening would prove
  // nothing.
  EXPECT_GE(before.deviation, 1.0);
  // Without this, a map that lost the most curved lines could pass on the rest. The product is
  // taken before the integer division: 33 lines require 29.
  EXPECT_GE(after.lines, before.lines * 9 / 10) << "the flattened page keeps its lines";
  EXPECT_LE(after.deviation, 0.25);

  // The output size is checked after the model work: the pose search's keys, none of its own.
  cv::FileStorage refused("gcs.json", cv::FileStorage::WRITE | cv::FileStorage::MEMORY);
  // One size is a single pixel wide, the other one row taller than 4000 x 3000. Both runs write to
  // the same storage, so its text is searched below, not parsed.
  for (const cv::Size size : {cv::Size(1, 100), cv::Size(4000, 3001)}) {
    try {
      predictCameraMap(photo, size, refused, cv::Mat());
      ADD_FAILURE() << size;
    } catch (const std::runtime_error& error) {
      EXPECT_STREQ(error.what(), "Invalid GCS output dimensions");
    }
  }
  const std::string refusedText = refused.releaseAndGetString();
  EXPECT_NE(refusedText.find("processing_theta"), std::string::npos);
  EXPECT_EQ(refusedText.find("bounds"), std::string::npos);

  // Skipping leaves the test at once, so the reading comparison comes last and the geometry is
  // checked even without tesseract.
  if (!bookscan::testing::tesseractReadsEnglish())
    GTEST_SKIP() << "tesseract with English data is not installed";
  const std::string truth = curvedPageText();
  ASSERT_GT(truth.size(), 200u);
  const double photoRate = characterErrorRate(photo, truth);
  const double flatRate = characterErrorRate(flatPhoto, truth);
  std::cout << "curved page character error rate: photo " << photoRate << ", flattened " << flatRate
            << "\n";
  EXPECT_LT(flatRate, photoRate);
}

}  // namespace
}  // namespace quendal::bookscan::native_gcs
