/*
 * Looks up font files through fontconfig, either by asking its matcher for a Chinese sans-serif
 * face or by searching the names of the installed outline fonts. The matcher's answer is kept for
 * the life of the process, while a name search lists and sorts the fonts anew on each call. When
 * fontconfig cannot start, both come back without a file.
 */
#include "imageops/SystemFonts.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace tavisk {
namespace {

struct PatternFree {
  void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
struct FontSetFree {
  void operator()(FcFontSet* set) const { FcFontSetDestroy(set); }
};
struct ObjectSetFree {
  void operator()(FcObjectSet* set) const { FcObjectSetDestroy(set); }
};
using Pattern = std::unique_ptr<FcPattern, PatternFree>;

// Folds ASCII letters only, whatever the locale; bytes of multi-byte UTF-8 characters pass
// unchanged, so É and é stay different.
std::string lowerCase(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

struct InstalledFont {
  std::string file;
  std::string names;  // every family and full name, lower case, joined by " & "
};

std::vector<InstalledFont> installedFonts() {
  std::vector<InstalledFont> fonts;
  if (!FcInit()) return fonts;
  // An empty pattern puts no condition on the fonts, so the list covers them all.
  Pattern all(FcPatternCreate());
  // Listed fonts carry only the properties named here; one read below but left out would never be
  // found.
  std::unique_ptr<FcObjectSet, ObjectSetFree> wanted(
      FcObjectSetBuild(FC_FAMILY, FC_FULLNAME, FC_FILE, FC_FONTFORMAT, nullptr));
  if (!all || !wanted) return fonts;
  std::unique_ptr<FcFontSet, FontSetFree> set(FcFontList(nullptr, all.get(), wanted.get()));
  if (!set) return fonts;
  for (int i = 0; i < set->nfont; ++i) {
    FcPattern* font = set->fonts[i];
    FcChar8* file = nullptr;
    FcChar8* format = nullptr;
    if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch) continue;
    // stb_truetype reads TrueType outlines and OpenType CFF; bitmap and Type 1 fonts are out.
    if (FcPatternGetString(font, FC_FONTFORMAT, 0, &format) != FcResultMatch) continue;
    const std::string formatName = reinterpret_cast<const char*>(format);
    if (formatName != "TrueType" && formatName != "CFF") continue;
    InstalledFont entry{reinterpret_cast<const char*>(file), {}};
    for (const char* object : {FC_FAMILY, FC_FULLNAME}) {
      FcChar8* value = nullptr;
      for (int n = 0; FcPatternGetString(font, object, n, &value) == FcResultMatch; ++n) {
        // Family "Noto Sans" with full name "Noto Sans Bold" gives "noto sans & noto sans bold".
        if (!entry.names.empty()) entry.names += " & ";
        entry.names += lowerCase(reinterpret_cast<const char*>(value));
      }
    }
    fonts.push_back(std::move(entry));
  }
  // The faces of a collection share one file, so names settle their order.
  std::sort(fonts.begin(), fonts.end(), [](const InstalledFont& a, const InstalledFont& b) {
    return a.file != b.file ? a.file < b.file : a.names < b.names;
  });
  return fonts;
}

std::string matchChineseSansSerif() {
  if (!FcInit()) return {};
  Pattern pattern(FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif:lang=zh-cn")));
  if (!pattern) return {};
  // FcFontMatch expects both substitutions first: the configuration's rules, then defaults for
  // what is still unset.
  FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
  FcDefaultSubstitute(pattern.get());
  FcResult result = FcResultNoMatch;
  Pattern match(FcFontMatch(nullptr, pattern.get(), &result));
  FcChar8* file = nullptr;
  if (!match || FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch) return {};
  return reinterpret_cast<const char*>(file);
}

}  // namespace

const std::string& defaultFontPath() {
  // Initialised once even with concurrent first callers; an empty result is kept too, so fonts
  // installed later go unnoticed.
  static const std::string path = matchChineseSansSerif();
  return path;
}

std::optional<std::string> findFontFile(const std::string& name) {
  const std::string wanted = lowerCase(name);
  for (const InstalledFont& font : installedFonts()) {
    if (font.names.find(wanted) != std::string::npos) return font.file;
  }
  return std::nullopt;
}

}  // namespace tavisk
