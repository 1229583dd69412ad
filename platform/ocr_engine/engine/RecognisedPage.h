#pragma once

// What the engine recognised on one page image: words with boxes and confidences, in lines.

#include <string>
#include <vector>

namespace ocr_engine {

struct RecognisedWord {
  std::string text;
  float confidence = -1.0f;  // 0 to 100, negative when unknown
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};

struct RecognisedLine {
  int block = 0;
  int paragraph = 0;
  std::vector<RecognisedWord> words;

  // The words joined by single spaces, with none next to CJK characters.
  std::string text() const;
};

struct RecognisedPage {
  std::vector<RecognisedLine> lines;

  // Lines joined by line feeds, with an empty line between paragraphs.
  std::string text() const;
};

// The text of all pages, separated by an empty line.
std::string documentText(const std::vector<RecognisedPage>& pages);

}  // namespace ocr_engine
