/*
 * Builds plain text from recognition results in three levels: a line joins its words, a page its
 * lines and a document its pages. Each level adds just the separators between its own parts.
 */
#include "engine/RecognisedPage.h"

#include "WideCharacters.h"

namespace ocr_engine {

std::string RecognisedLine::text() const {
  std::string joined;
  for (size_t i = 0; i < words.size(); ++i) {
    if (i > 0 && ocr_text::needsSpaceBetween(words[i - 1].text, words[i].text)) joined += ' ';
    joined += words[i].text;
  }
  return joined;
}

std::string RecognisedPage::text() const {
  std::string joined;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) {
      const bool newParagraph =
          lines[i].block != lines[i - 1].block || lines[i].paragraph != lines[i - 1].paragraph;
      joined += newParagraph ? "\n\n" : "\n";
    }
    joined += lines[i].text();
  }
  return joined;
}

std::string documentText(const std::vector<RecognisedPage>& pages) {
  std::string joined;
  for (const RecognisedPage& page : pages) {
    const std::string text = page.text();
    // Skipped before the separator is added, so pages "a", "" and "b" give "a\n\nb".
    if (text.empty()) continue;
    if (!joined.empty()) joined += "\n\n";
    joined += text;
  }
  return joined;
}

}  // namespace ocr_engine
