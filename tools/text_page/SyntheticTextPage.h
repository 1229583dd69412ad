#pragma once

// A camera photograph of a printed text page, drawn with a known ink mask: lines of words in a
// Hershey font on paper lit unevenly, slightly blurred as a lens does, with sensor noise. Tests
// and benchmarks score binarizations against the mask; make_text_page writes both as PNG files.

#include <algorithm>
#include <cstdint>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#include <random>
#include <string>
#include <vector>

namespace textpage {

struct TextPageOptions {
  int width = 1000;
  int height = 1400;
  double fontScale = 1.1;    // Hershey scale; 1.1 gives capitals about 26 pixels high
  int thickness = 3;         // stroke thickness of the drawn letters
  int lineSpacing = 48;      // pixels from one baseline to the next
  double paperBright = 236;  // paper level at the brightest corner
  double paperDark = 196;    // paper level at the darkest corner
  double ink = 45;           // grey level of the ink
  double blurSigma = 0.7;    // lens blur of the ink edges
  double noiseSigma = 3.0;   // sensor noise
  double showThrough = 0;    // darkness of the other side's text seen through the paper
  bool xHeightOnly = false;  // words of letters without ascenders, descenders or dots, no capitals
  uint32_t seed = 7;
};

struct TextPage {
  cv::Mat photo;    // BGR8, faintly warm paper
  cv::Mat inkMask;  // GRAY8: 255 where ink was drawn
};

inline std::string randomWord(std::mt19937& random, bool xHeightOnly = false) {
  static const char letters[] = "abcdefghijklmnopqrstuvwxyzetaoinshrdlu";
  static const char xHeightLetters[] = "acemnorsuvwxzeaonsr";
  const char* alphabet = xHeightOnly ? xHeightLetters : letters;
  const int count = static_cast<int>(xHeightOnly ? sizeof xHeightLetters : sizeof letters) - 1;
  std::uniform_int_distribution<int> length(2, 9);
  std::uniform_int_distribution<int> letter(0, count - 1);
  std::string word;
  const int n = length(random);
  for (int i = 0; i < n; ++i) word.push_back(alphabet[letter(random)]);
  if (random() % 6 == 0 && !xHeightOnly) word[0] = static_cast<char>(word[0] - 'a' + 'A');
  return word;
}

// One drawn line of words: its baseline row and the columns its words span.
struct TextPageLine {
  int baseline;
  int left;
  int right;
};

// Lines of random words, 255 on 0; lines, when given, receives every line drawn.
inline cv::Mat drawWords(const TextPageOptions& options, uint32_t seed,
                         std::vector<TextPageLine>* lines = nullptr) {
  std::mt19937 random(seed);
  cv::Mat mask = cv::Mat::zeros(options.height, options.width, CV_8UC1);
  const int margin = std::max(20, options.width / 12);
  for (int baseline = margin + options.lineSpacing; baseline < options.height - margin;
       baseline += options.lineSpacing) {
    int x = margin, right = margin;
    while (true) {
      const std::string word = randomWord(random, options.xHeightOnly);
      int base = 0;
      const cv::Size size = cv::getTextSize(word, cv::FONT_HERSHEY_SIMPLEX, options.fontScale,
                                            options.thickness, &base);
      if (x + size.width > options.width - margin) break;
      cv::putText(mask, word, {x, baseline}, cv::FONT_HERSHEY_SIMPLEX, options.fontScale,
                  cv::Scalar(255), options.thickness, cv::LINE_8);
      right = x + size.width;
      x += size.width + size.height / 2 + 4;
    }
    if (lines && right > margin) lines->push_back({baseline, margin, right});
  }
  return mask;
}

inline TextPage drawTextPage(const TextPageOptions& options = {},
                             std::vector<TextPageLine>* lines = nullptr) {
  TextPage page;
  page.inkMask = drawWords(options, options.seed, lines);
  // The other side's text, mirrored and diffused by the paper.
  cv::Mat through = cv::Mat::zeros(page.inkMask.size(), CV_32F);
  if (options.showThrough > 0) {
    cv::Mat back;
    cv::flip(drawWords(options, options.seed + 1000), back, 1);
    // Between the front lines, as the lines of a facing leaf seldom coincide.
    const int offset = options.lineSpacing / 2;
    cv::Mat shifted = cv::Mat::zeros(back.size(), CV_8UC1);
    back.rowRange(0, back.rows - offset).copyTo(shifted.rowRange(offset, back.rows));
    back = shifted;
    back.convertTo(through, CV_32F, options.showThrough / 255.0);
    cv::GaussianBlur(through, through, {0, 0}, 1.5);
  }

  // Ink coverage with soft edges, over paper lit from the top left.
  cv::Mat coverage;
  page.inkMask.convertTo(coverage, CV_32F, 1.0 / 255.0);
  if (options.blurSigma > 0) cv::GaussianBlur(coverage, coverage, {0, 0}, options.blurSigma);
  cv::Mat gray(options.height, options.width, CV_32F);
  const double diagonal = static_cast<double>(options.width + options.height);
  for (int y = 0; y < options.height; ++y) {
    float* g = gray.ptr<float>(y);
    const float* c = coverage.ptr<float>(y);
    const float* t = through.ptr<float>(y);
    for (int x = 0; x < options.width; ++x) {
      const double light = (x + y) / diagonal;
      const double paper =
          options.paperBright + (options.paperDark - options.paperBright) * light - t[x];
      g[x] = static_cast<float>(paper + (options.ink - paper) * c[x]);
    }
  }
  cv::Mat noise(gray.size(), CV_32F);
  cv::RNG rng(options.seed);
  rng.fill(noise, cv::RNG::NORMAL, 0.0, options.noiseSigma);
  gray += noise;
  cv::Mat channels[3];
  gray.convertTo(channels[0], CV_8U, 1.0, -6.0);  // a little less blue: warm paper
  gray.convertTo(channels[1], CV_8U, 1.0, -2.0);
  gray.convertTo(channels[2], CV_8U);
  cv::merge(channels, 3, page.photo);
  return page;
}

struct InkScore {
  double precision = 0, recall = 0, f1 = 0;
};

// binary: GRAY8 with 0 for ink; mask: GRAY8 with 255 for ink.
inline InkScore scoreInk(const cv::Mat& binary, const cv::Mat& mask) {
  const cv::Mat found = binary == 0;
  const cv::Mat truth = mask != 0;
  const double hits = cv::countNonZero(found & truth);
  const double foundCount = cv::countNonZero(found);
  const double truthCount = cv::countNonZero(truth);
  InkScore score;
  score.precision = foundCount > 0 ? hits / foundCount : 0;
  score.recall = truthCount > 0 ? hits / truthCount : 0;
  const double sum = score.precision + score.recall;
  score.f1 = sum > 0 ? 2 * score.precision * score.recall / sum : 0;
  return score;
}

}  // namespace textpage
