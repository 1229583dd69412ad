/*
 * Holds the fixed list of languages and converts between a row's index, the stored number and the
 * path of its translation file. The only changeable state is the folder override, which
 * translationPath reads afresh at each call.
 */
#include "views/LanguageTable.h"

#include <QCoreApplication>

namespace LanguageTable {

// The row order is part of the saved settings: moving or inserting a row makes existing stored
// numbers select another language, so new rows belong at the end. The first two rows have no file
// and both mean the built-in texts.
const QVector<LanguageEntry>& entries() {
  static const QVector<LanguageEntry> table = {
      {QStringLiteral("自动 (简体中文)"), QStringLiteral(":/langs/globe.svg"), QString()},
      {QStringLiteral("简体中文"), QStringLiteral(":/langs/cn.svg"), QString()},
      {QStringLiteral("English"), QStringLiteral(":/langs/us.svg"), QStringLiteral("en.qm")},
      {QStringLiteral("繁體中文"), QStringLiteral(":/langs/tw.svg"), QStringLiteral("zh_TW.qm")},
      {QStringLiteral("日本語"), QStringLiteral(":/langs/jp.svg"), QStringLiteral("jp.qm")},
      {QStringLiteral("Русский"), QStringLiteral(":/langs/ru.svg"), QStringLiteral("ru_RU.qm")},
      {QStringLiteral("Deutsch"), QStringLiteral(":/langs/de.svg"), QStringLiteral("de_DE.qm")},
      {QStringLiteral("Italiano"), QStringLiteral(":/langs/it.svg"), QStringLiteral("it_IT.qm")},
      {QStringLiteral("Français"), QStringLiteral(":/langs/fr.svg"), QStringLiteral("fr.qm")},
      {QStringLiteral("Español"), QStringLiteral(":/langs/es.svg"), QStringLiteral("es_ES.qm")},
      {QStringLiteral("Nederlands"), QStringLiteral(":/langs/nl.svg"), QStringLiteral("nl_NL.qm")},
      {QStringLiteral("Polski"), QStringLiteral(":/langs/pl.svg"), QStringLiteral("pl_PL.qm")},
      {QStringLiteral("Português"), QStringLiteral(":/langs/pt.svg"), QStringLiteral("pt_PT.qm")},
      {QStringLiteral("Svenska"), QStringLiteral(":/langs/sv.svg"), QStringLiteral("sv_SE.qm")},
      {QStringLiteral("Čeština"), QStringLiteral(":/langs/cs.svg"), QStringLiteral("cs_CZ.qm")},
      {QStringLiteral("Română"), QStringLiteral(":/langs/ro.svg"), QStringLiteral("ro_RO.qm")},
      {QStringLiteral("Türkçe"), QStringLiteral(":/langs/tr.svg"), QStringLiteral("tr_TR.qm")},
      {QStringLiteral("한국어"), QStringLiteral(":/langs/kr.svg"), QStringLiteral("ko_KR.qm")},
  };
  return table;
}

QString settingPath() { return QStringLiteral("System/language"); }

// With 18 rows, a stored 3 selects row 2 (English), 18 selects the last row, and 19 falls back to
// row 0.
int entryForStoredValue(int stored) {
  return stored < 1 || stored > entries().size() ? 0 : stored - 1;
}

int storedValueForEntry(int entry) { return entry + 1; }

namespace {

// A static inside a function is created on first use, so it is ready even when called during
// static initialisation.
QString& translationsFolderOverride() {
  static QString folder;
  return folder;
}

}  // namespace

QString translationPath(int entry) {
  // The range is tested first, so the table is never indexed with a bad entry.
  if (entry < 0 || entry >= entries().size() || entries()[entry].fileName.isEmpty()) {
    return QString();
  }
  const QString& folder = translationsFolderOverride();
  return (folder.isEmpty()
              ? QCoreApplication::applicationDirPath() + QStringLiteral("/translations")
              : folder) +
         QLatin1Char('/') + entries()[entry].fileName;
}

void setTranslationsFolder(const QString& folder) { translationsFolderOverride() = folder; }

}  // namespace LanguageTable
