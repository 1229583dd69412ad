/*
 * Turns the languages text of a request into two independent forms: a list of names and a mask of
 * script bits. The list comes from cutting the text at commas and trimming spaces, the mask from
 * searching the uncut text for fixed names.
 */
#include "ocr/EngineLanguages.h"

#include <string_view>

#include "ocr_engine/OcrEngineApi.h"

namespace tavisk {

std::vector<std::string> splitLanguages(const std::string& languages) {
  std::vector<std::string> pieces;
  size_t start = 0;
  while (start <= languages.size()) {
    size_t end = languages.find(',', start);
    if (end == std::string::npos) end = languages.size();
    std::string_view piece(languages.data() + start, end - start);
    while (!piece.empty() && piece.front() == ' ') piece.remove_prefix(1);
    while (!piece.empty() && piece.back() == ' ') piece.remove_suffix(1);
    if (!piece.empty()) pieces.emplace_back(piece);
    // Steps past the comma. With none left, `end` is the text's size, so `start` becomes size + 1
    // and the loop stops. "Thai, ,German" gives "Thai" and "German".
    start = end + 1;
  }
  return pieces;
}

int32_t scriptMaskForLanguages(const std::string& languages) {
  struct ScriptName {
    const char* substring;
    int32_t bit;
  };
  static constexpr ScriptName kScripts[] = {
      {"Chinese", ocr_engine::kScriptChinese},   {"Thai", ocr_engine::kScriptThai},
      {"Japanese", ocr_engine::kScriptJapanese}, {"Korean", ocr_engine::kScriptKorean},
      {"Arabic", ocr_engine::kScriptArabic},     {"Hebrew", ocr_engine::kScriptHebrew},
      {"English", ocr_engine::kScriptLatin},     {"French", ocr_engine::kScriptLatin},
      {"German", ocr_engine::kScriptLatin},      {"Spanish", ocr_engine::kScriptLatin},
  };
  int32_t mask = 0;
  for (const ScriptName& script : kScripts) {
    // A case-sensitive substring search: "ChinesePRC" sets the Chinese bit, while "eng" matches
    // nothing and ends as kScriptOther.
    if (languages.find(script.substring) != std::string::npos) mask |= script.bit;
  }
  return mask == 0 ? ocr_engine::kScriptOther : mask;
}

}  // namespace tavisk
