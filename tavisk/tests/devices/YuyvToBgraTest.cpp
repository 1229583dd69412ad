// Each copy of the YUYV conversion this processor runs (plain, AVX2, AVX-512), called directly:
// the frame converter only ever takes the widest, and a machine without it runs the others.

#include <gtest/gtest.h>

#include <opencv2/imgproc.hpp>
#include <vector>

#include "v4l2/FrameBuffer.h"
#include "v4l2/OrientationTransform.h"
#include "v4l2/YuyvToBgra.h"

namespace tavisk::platform {
namespace {

const char* nameOf(YuyvVectors vectors) {
  switch (vectors) {
    case YuyvVectors::none:
      return "plain";
    case YuyvVectors::avx2:
      return "AVX2";
    case YuyvVectors::avx512:
      return "AVX-512";
  }
  return "?";
}

TEST(YuyvToBgra, EveryCopyGivesOpenCvsBytesInEveryOrientation) {
  struct Size {
    int width, height;
  };
  // Around the steps of 16 and 32 pixels along rows, and of 8 and 16 rows down the bands of 1088
  // rows of a quarter turn: bands of 8 or 24 rows, several bands, turned rows that start on half
  // lines (heights of 8 modulo 16, like 1080), and widths with pair tails.
  const Size sizes[] = {{2, 1},   {6, 5},    {16, 16},  {38, 27},  {48, 32},   {64, 34},
                        {96, 24}, {130, 18}, {50, 290}, {70, 136}, {34, 1112}, {40, 2184}};
  std::vector<YuyvVectors> copies{YuyvVectors::none};
  if (widestYuyvVectors() >= YuyvVectors::avx2) copies.push_back(YuyvVectors::avx2);
  if (widestYuyvVectors() >= YuyvVectors::avx512) copies.push_back(YuyvVectors::avx512);
  for (const Size& size : sizes) {
    const int w = size.width;
    const int h = size.height;
    cv::Mat yuyv(h, w, CV_8UC2);
    cv::RNG(static_cast<uint64_t>(w * h)).fill(yuyv, cv::RNG::UNIFORM, 0, 256);  // every clamp
    cv::Mat upright;
    cv::cvtColor(yuyv, upright, cv::COLOR_YUV2BGRA_YUYV);
    const size_t bytes = static_cast<size_t>(w) * h * 4;
    for (const int rotation : {0, 90, 180, 270}) {
      for (int flip = 0; flip < 4; ++flip) {
        std::vector<uint8_t> expected(bytes);
        orientFrame(upright.data, w, h, rotation, flip, expected.data());
        const PixelPlacement place = placementOf(w, h, rotation, flip);
        // Frame memory on a 64-byte line, on half a line and off both: streamed whole lines,
        // streamed halves and plain stores.
        for (const size_t offset : {size_t{0}, size_t{32}, size_t{4}}) {
          for (const YuyvVectors copy : copies) {
            FrameBuffer memory(bytes + offset);
            auto* origin = reinterpret_cast<uint32_t*>(memory.data() + offset);
            convertYuyvToBgra(copy, yuyv.data, yuyv.step, w, h,
                              {origin + place.origin, place.stepX, place.stepY, true});
            const std::vector<uint8_t> turned(memory.data() + offset,
                                              memory.data() + offset + bytes);
            EXPECT_EQ(turned, expected) << nameOf(copy) << " " << w << "x" << h << " turned "
                                        << rotation << " mirrored " << flip << " at " << offset;
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace tavisk::platform
