/*
 * Checks the picture file reader and the JPEG and BMP encoders against OpenCV, which serves as the
 * independent second implementation. Pictures are written to a temporary folder, by OpenCV or by
 * the encoder under test, then read back and compared with pixels worked out from the source
 * matrix. The reader delivers 8-bit BGRA whatever the file's layout and answers an empty matrix
 * when it cannot read a file.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <opencv2/imgcodecs.hpp>
#include <string>
#include <vector>

#include "picture_files/PictureCodec.h"

namespace tavisk::platform {
namespace {

namespace fs = std::filesystem;

// The process id in the folder name keeps test processes that run at the same time apart. The
// folder is made and removed around each test, so file names can repeat between tests.
class PictureCodecFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = fs::temp_directory_path() / ("tavisk_picture_codec_" + std::to_string(getpid()));
    fs::create_directories(folder);
  }
  void TearDown() override { fs::remove_all(folder); }

  // The stream is a temporary that is destroyed at the end of its statement, which flushes and
  // closes the file before the path is returned. An empty vector still creates a file, of zero
  // length.
  std::string writeBytes(const std::string& name, const std::vector<uint8_t>& bytes) const {
    const std::string path = (folder / name).string();
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    return path;
  }

  std::string writeWithOpenCv(const std::string& name, const cv::Mat& picture) const {
    const std::string path = (folder / name).string();
    // EXPECT is needed here because the ASSERT macros return without a value and cannot be used in
    // a function that returns one.
    EXPECT_TRUE(cv::imwrite(path, picture)) << name;
    return path;
  }

  fs::path folder;
};

// A 3 x 2 picture with every pixel different, so that a row or channel mix-up shows.
cv::Mat codecPattern(int type) {
  // Blue and red change with the column and green with the row. The pixel at x = 2, y = 1, for
  // example, is 80, 110, 140 in BGR order.
  cv::Mat bgr(2, 3, CV_8UC3);
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 3; ++x)
      bgr.at<cv::Vec3b>(y, x) = cv::Vec3b(40 * x, 90 * y + 20, 200 - 30 * x);
  }
  cv::Mat out;
  switch (type) {
    case CV_8UC1:
      // Channel 1 is green, so the grey picture has 20 in its top row and 110 in its bottom row.
      cv::extractChannel(bgr, out, 1);
      return out;
    case CV_8UC4: {
      std::vector<cv::Mat> planes;
      cv::split(bgr, planes);
      // An alpha of 77 is neither clear nor opaque, so keeping it and forcing it to 255 give
      // different results.
      planes.push_back(cv::Mat(2, 3, CV_8UC1, cv::Scalar(77)));
      cv::merge(planes, out);
      return out;
    }
    case CV_16UC3:
      // 257 spreads 8 bits over the full 16-bit range: 255 becomes 65535 and 200 becomes 51400.
      // Dividing by 257 later gives back the exact value, so the deep picture needs no tolerance.
      bgr.convertTo(out, CV_16U, 257.0);
      return out;
    default:
      return bgr;
  }
}

// Works out the pixel the reader should deliver: 16-bit values are brought down to 8 bits, grey is
// repeated in all three colours, and sources without alpha get 255. Opaque overrides whatever
// alpha the source had.
cv::Vec4b expectedBgra(const cv::Mat& source, int y, int x, PictureAlpha alpha) {
  cv::Mat eight = source;
  if (source.depth() == CV_16U) source.convertTo(eight, CV_8U, 1.0 / 257.0);
  cv::Vec4b pixel;
  if (eight.channels() == 1) {
    const uint8_t v = eight.at<uint8_t>(y, x);
    pixel = cv::Vec4b(v, v, v, 255);
  } else if (eight.channels() == 3) {
    const cv::Vec3b v = eight.at<cv::Vec3b>(y, x);
    pixel = cv::Vec4b(v[0], v[1], v[2], 255);
  } else {
    pixel = eight.at<cv::Vec4b>(y, x);
  }
  if (alpha == PictureAlpha::Opaque) pixel[3] = 255;
  return pixel;
}

TEST_F(PictureCodecFolder, ReadsEveryPngAndBmpLayoutAsBgra) {
  const struct {
    const char* name;
    int type;
    PictureAlpha alpha;
  } cases[] = {{"grey.png", CV_8UC1, PictureAlpha::Keep},
               {"colour.png", CV_8UC3, PictureAlpha::Keep},
               {"alpha.png", CV_8UC4, PictureAlpha::Keep},
               {"alpha_opaque.png", CV_8UC4, PictureAlpha::Opaque},
               {"deep.png", CV_16UC3, PictureAlpha::Keep},
               {"grey.bmp", CV_8UC1, PictureAlpha::Keep},
               {"colour.bmp", CV_8UC3, PictureAlpha::Keep}};
  for (const auto& c : cases) {
    const cv::Mat source = codecPattern(c.type);
    const cv::Mat read = readPictureBgra(writeWithOpenCv(c.name, source), c.alpha);
    // Type and size must hold before the loop, because at<cv::Vec4b> interprets the memory as four
    // bytes a pixel without converting anything.
    ASSERT_EQ(read.type(), CV_8UC4) << c.name;
    ASSERT_EQ(read.size(), source.size()) << c.name;
    for (int y = 0; y < 2; ++y) {
      for (int x = 0; x < 3; ++x) {
        EXPECT_EQ(read.at<cv::Vec4b>(y, x), expectedBgra(source, y, x, c.alpha))
            << c.name << " at " << x << "," << y;
      }
    }
  }
}

// The pictures are one flat colour, so JPEG's loss stays within rounding and a tolerance of 3 is
// enough. The sample is taken at the centre. The BGRA picture has alpha 0 but is expected back
// with 255, as JPEG stores no alpha.
TEST_F(PictureCodecFolder, JpegRoundTripKeepsColourAndGrey) {
  const struct {
    const char* name;
    cv::Mat pixels;
  } cases[] = {{"flat_colour.jpg", cv::Mat(16, 24, CV_8UC3, cv::Scalar(30, 120, 210))},
               {"flat_grey.jpg", cv::Mat(16, 24, CV_8UC1, cv::Scalar(90))},
               {"flat_bgra.jpg", cv::Mat(16, 24, CV_8UC4, cv::Scalar(30, 120, 210, 0))}};
  for (const auto& c : cases) {
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(encodeJpeg(c.pixels, 95, bytes)) << c.name;
    const cv::Mat read = readPictureBgra(writeBytes(c.name, bytes), PictureAlpha::Keep);
    ASSERT_EQ(read.size(), c.pixels.size()) << c.name;
    const cv::Vec4b expected = expectedBgra(c.pixels, 8, 12, PictureAlpha::Opaque);
    const cv::Vec4b got = read.at<cv::Vec4b>(8, 12);
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(got[k], expected[k], 3) << c.name << " channel " << k;
    // A grey picture stays one component: OpenCV reads it back as grey.
    EXPECT_EQ(cv::imread(writeBytes(c.name, bytes), cv::IMREAD_UNCHANGED).channels(),
              c.pixels.channels() == 1 ? 1 : 3)
        << c.name;
  }
  // Empty matrices and 16-bit samples are refused by the return value.
  std::vector<uint8_t> bytes;
  EXPECT_FALSE(encodeJpeg(cv::Mat(), 90, bytes));
  EXPECT_FALSE(encodeJpeg(cv::Mat(4, 4, CV_16UC1), 90, bytes));
}

// Files that start correctly but end early count as unreadable, not as partly filled pictures. The
// cases cut a real PNG in half, keep only its 8-byte signature, and keep the first 20 bytes of a
// JPEG. The reader must also give a reason in the optional last argument.
TEST_F(PictureCodecFolder, RefusesWhatIsNoWholePicture) {
  std::vector<uint8_t> png;
  ASSERT_TRUE(cv::imencode(".png", codecPattern(CV_8UC3), png));
  std::vector<uint8_t> jpeg;
  ASSERT_TRUE(encodeJpeg(cv::Mat(32, 32, CV_8UC3, cv::Scalar(1, 2, 3)), 90, jpeg));
  const struct {
    const char* name;
    std::vector<uint8_t> bytes;
  } cases[] = {{"empty.png", {}},
               {"text.png", {'h', 'e', 'l', 'l', 'o'}},
               {"cut.png", std::vector<uint8_t>(png.begin(), png.begin() + png.size() / 2)},
               {"signature_only.png", std::vector<uint8_t>(png.begin(), png.begin() + 8)},
               {"cut.jpg", std::vector<uint8_t>(jpeg.begin(), jpeg.begin() + 20)}};
  for (const auto& c : cases) {
    std::string why;
    EXPECT_TRUE(readPictureBgra(writeBytes(c.name, c.bytes), PictureAlpha::Keep, &why).empty())
        << c.name;
    EXPECT_FALSE(why.empty()) << c.name;
  }
  std::string why;
  EXPECT_TRUE(
      readPictureBgra(writeBytes("cut.bmp", {'B', 'M', 1, 2}), PictureAlpha::Keep, &why).empty());
  EXPECT_EQ(why, "not a bitmap file");
  // A missing file and a folder are refused in the same way, here without asking for the reason.
  EXPECT_TRUE(readPictureBgra((folder / "missing.png").string(), PictureAlpha::Keep).empty());
  EXPECT_TRUE(readPictureBgra(folder.string(), PictureAlpha::Keep).empty());
}

// BMP pads rows to 4 bytes, so the 3-pixel rows, 3 bytes in grey and 9 in colour, become 4 and 12.
// Reading them back through OpenCV with no tolerance shows a wrong padding or row order at once.
TEST_F(PictureCodecFolder, BmpRowsReadBackAsWritten) {
  const struct {
    const char* name;
    cv::Mat pixels;
    int bitCount;
  } cases[] = {{"grey.bmp", codecPattern(CV_8UC1), 8}, {"colour.bmp", codecPattern(CV_8UC3), 24}};
  for (const auto& c : cases) {
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(encodeBmp(c.pixels.data, c.pixels.step[0], static_cast<uint32_t>(c.pixels.cols),
                          static_cast<uint32_t>(c.pixels.rows), c.bitCount, bytes))
        << c.name;
    const cv::Mat read = cv::imread(writeBytes(c.name, bytes), cv::IMREAD_UNCHANGED);
    // The types must match first, because cv::norm throws on matrices of different types.
    ASSERT_EQ(read.type(), c.pixels.type()) << c.name;
    EXPECT_EQ(cv::norm(read, c.pixels, cv::NORM_INF), 0) << c.name;
  }
  std::vector<uint8_t> bytes;
  const uint8_t row[4] = {};
  EXPECT_FALSE(encodeBmp(row, 4, 1, 0, 8, bytes)) << "no rows";
  // Three rows of 0x7fffffff * 3 bytes come to about 19 GB, more than the 32-bit size field of a
  // BMP can state. The buffer has only 4 bytes, so the refusal must come before any row is read.
  EXPECT_FALSE(encodeBmp(row, 0, 0x7fffffff, 3, 24, bytes)) << "past 4 GB";
}

}  // namespace
}  // namespace tavisk::platform
