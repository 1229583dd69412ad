// The interface languages the language menu offers, and how the choice is stored: the setting
// "System/language" holds the entry's index plus one, so 0 (or nothing) means the automatic one.
#pragma once

#include <QString>
#include <QVector>

struct LanguageEntry {
  QString displayName;  // never translated: each language names itself
  QString iconPath;
  QString fileName;  // empty for the built-in (Simplified Chinese) texts
};

namespace LanguageTable {

const QVector<LanguageEntry>& entries();
// The setting that keeps the choice: "System/language".
QString settingPath();
// The entry a stored "System/language" value selects: 0 for anything outside 1..count.
int entryForStoredValue(int stored);
int storedValueForEntry(int entry);
// Where the translation file of an entry lies (in the translations folder); empty without a
// file.
QString translationPath(int entry);
// The folder translation files are read from: "translations" beside the executable, unless
// tests point the table at a folder of their own (an empty path returns to the default).
void setTranslationsFolder(const QString& folder);

}  // namespace LanguageTable
