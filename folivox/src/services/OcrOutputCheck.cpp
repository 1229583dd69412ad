/*
 * Judges a finished OCR file and turns a refusal into text for the user. Cheap checks come first:
 * existence and size, then for a package its signature and listing, and last the XML text. The
 * plain-text and OOXML paths both end in judgeText, the one place that sets ok to true. A refusal
 * goes through fail with an English reason, and ocrFailureText picks its message by searching that
 * reason for fixed phrases, so rewording a reason can change what the user sees.
 */
#include "services/OcrOutputCheck.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QXmlStreamReader>
#include <string>
#include <vector>

#include "archive/ZipPackage.h"
#include "services/OutputParams.h"

namespace OcrOutputValidation {
namespace {

bool inRange(ushort unit, ushort low, ushort high) { return unit >= low && unit <= high; }

// Matches a name anywhere in the text, whatever its case, so a language list need not be split
// first.
bool containsAny(const QString& text, std::initializer_list<const char*> names) {
  for (const char* name : names) {
    if (text.contains(QLatin1String(name), Qt::CaseInsensitive)) return true;
  }
  return false;
}

// The text of every character-data token that is not only white space, each followed by one
// blank; false with the reader's error text.
bool gatherXmlText(const QByteArray& xml, QString* text, QString* error) {
  QXmlStreamReader reader(xml);
  // atEnd() also turns true on malformed XML, so the loop ends either way and only hasError()
  // tells the cases apart. Text gathered before the error stays in the output string.
  while (!reader.atEnd()) {
    reader.readNext();
    if (reader.isCharacters() && !reader.isWhitespace()) {
      *text += reader.text();
      *text += QLatin1Char(' ');
    }
  }
  if (reader.hasError()) {
    *error = reader.errorString();
    return false;
  }
  return true;
}

bool readPart(const QString& path, const QString& entry, QByteArray* bytes, QString* error) {
  std::string contents;
  std::string reason;
  if (!platform::archive::readZipEntry(QFile::encodeName(path).toStdString(), entry.toStdString(),
                                       &contents, &reason)) {
    *error = QString::fromStdString(reason);
    return false;
  }
  *bytes = QByteArray::fromStdString(contents);
  return true;
}

// Hands back the check it was given, so a caller can return it at once with the sizes and counters
// gathered so far.
OcrOutputCheck& fail(OcrOutputCheck& check, const QString& reason) {
  check.ok = false;
  check.reason = reason;
  return check;
}

// The last step of both kinds: recognised text that does not contradict the languages.
OcrOutputCheck& judgeText(OcrOutputCheck& check, const QString& text, const QString& languages,
                          const char* emptyReason) {
  countScripts(text, check);
  if (text.isEmpty() || check.characters == 0) {
    return fail(check, QString::fromLatin1(emptyReason));
  }
  QString reason;
  if (scriptContradictsLanguages(check, languages, &reason)) return fail(check, reason);
  check.ok = true;
  return check;
}

}  // namespace

// The counters are not reset first. "A1 я" adds 3 characters, 1 digit, 2 letters, 1 latin and 1
// cyrillic. A character outside the basic plane arrives as two surrogates, which add 2 to
// characters and nothing to letters.
void countScripts(const QString& text, OcrOutputCheck& check) {
  for (const QChar character : text) {
    if (character.isSpace()) continue;
    ++check.characters;
    if (character.isDigit()) ++check.digits;
    if (!character.isLetter()) continue;
    ++check.letters;
    const ushort unit = character.unicode();
    // A letter outside these ranges, such as é or kana, raises only characters and letters, and so
    // lowers the share of each script.
    if (inRange(unit, 0x0400, 0x052F) || inRange(unit, 0x2DE0, 0x2DFF) ||
        inRange(unit, 0xA640, 0xA69F)) {
      ++check.cyrillic;
    } else if (inRange(unit, 'A', 'Z') || inRange(unit, 'a', 'z')) {
      ++check.latin;
    } else if (inRange(unit, 0x3400, 0x4DBF) || inRange(unit, 0x4E00, 0x9FFF) ||
               inRange(unit, 0xF900, 0xFAFF)) {
      ++check.cjk;
    }
  }
}

bool scriptContradictsLanguages(const OcrOutputCheck& check, const QString& languages,
                                QString* reason) {
  const bool cyrillicAsked =
      containsAny(languages, {"Russian", "Ukrainian", "Belarusian", "Bulgarian"});
  const bool cjkAsked = containsAny(languages, {"Chinese", "Japanese", "Korean"});
  // Shares are compared by multiplying, which avoids rounding and a division by zero. Of 100
  // letters, 60 CJK with 4 Cyrillic contradict the request, but with 5 Cyrillic they do not. Fewer
  // than 20 letters are too few to contradict.
  const bool contradicts = cyrillicAsked && !cjkAsked && check.letters >= 20 &&
                           check.cjk * 100 >= check.letters * 60 &&
                           check.cyrillic * 100 < check.letters * 5;
  if (contradicts && reason) {
    *reason = QStringLiteral(
                  "recognized script contradicts requested language (letters=%1, cyrillic=%2, "
                  "cjk=%3)")
                  .arg(check.letters)
                  .arg(check.cyrillic)
                  .arg(check.cjk);
  }
  return contradicts;
}

// The order of the tests matters: "OOXML contains no recognized text or cell values" also holds
// "OOXML", so the test for missing text must run before the one for an invalid file. A reason that
// matches no phrase, such as "output file does not exist", gets the general message at the end.
QString ocrFailureText(const QString& reason) {
  const auto user = [](const char* text) {
    return QCoreApplication::translate("OutputService", text);
  };
  if (containsAny(reason, {"no recognized text"})) {
    return user(QT_TRANSLATE_NOOP("OutputService", "未识别到有效文字"));
  }
  if (containsAny(reason, {"empty"}))
    return user(QT_TRANSLATE_NOOP("OutputService", "输出文件为空"));
  if (containsAny(reason, {"script contradicts"})) {
    return user(QT_TRANSLATE_NOOP("OutputService", "识别结果与所选 OCR 语言不一致"));
  }
  if (containsAny(reason, {"OOXML", "ZIP signature", "document.xml", "workbook"})) {
    return user(QT_TRANSLATE_NOOP("OutputService", "生成的 Word/Excel 文件无效"));
  }
  if (containsAny(reason, {"cannot open"})) {
    return user(QT_TRANSLATE_NOOP("OutputService", "无法读取输出文件"));
  }
  return user(QT_TRANSLATE_NOOP("OutputService", "导出结果未通过校验"));
}

OcrOutputCheck validateOcrOutput(const QString& path, int outputFormat, const QString& languages) {
  OcrOutputCheck check;
  const QFileInfo info(path);
  if (!info.exists()) return fail(check, QStringLiteral("output file does not exist"));
  if (!info.isFile()) return fail(check, QStringLiteral("output path is not a regular file"));
  check.fileSize = info.size();
  if (check.fileSize <= 0) return fail(check, QStringLiteral("output file is empty"));
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    return fail(check, QStringLiteral("cannot open output: %1").arg(file.errorString()));
  }

  if (outputFormat == FormatTxt) {
    QByteArray bytes = file.readAll();
    // Measured before the byte-order mark is removed: a file with nothing but the mark has 3
    // content bytes and still fails for lack of text.
    check.contentBytes = bytes.size();
    if (bytes.startsWith("\xEF\xBB\xBF")) bytes.remove(0, 3);
    const QString text = QString::fromUtf8(bytes).trimmed();
    return judgeText(check, text, languages, "OCR text output contains no recognized text");
  }

  const QByteArray signature = file.read(4);
  file.close();
  // Four bytes must be present, though only the first two are compared.
  if (signature.size() < 4 || !signature.startsWith("PK")) {
    return fail(check, QStringLiteral("OOXML ZIP signature is missing"));
  }
  std::vector<std::string> names;
  std::string listError;
  if (!platform::archive::listZipEntries(QFile::encodeName(path).toStdString(), &names,
                                         &listError)) {
    return fail(
        check,
        QStringLiteral("cannot inspect OOXML package: %1").arg(QString::fromStdString(listError)));
  }
  QStringList entries;
  for (const std::string& name : names) entries << QString::fromStdString(name);
  check.entryCount = entries.size();
  const QString listing = entries.join(QLatin1Char('\n'));

  QString entry;
  if (outputFormat == FormatDocx) {
    if (!listing.contains(QStringLiteral("word/document.xml"))) {
      return fail(check, QStringLiteral("DOCX is missing word/document.xml"));
    }
    entry = QStringLiteral("word/document.xml");
  } else if (outputFormat == FormatXlsx) {
    if (!listing.contains(QStringLiteral("xl/workbook.xml")) ||
        !listing.contains(QStringLiteral("xl/worksheets/"))) {
      return fail(check, QStringLiteral("XLSX is missing workbook or worksheet XML"));
    }
    for (const QString& line : entries) {
      // An entry such as xl/worksheets/_rels/sheet1.xml.rels also meets the folder test above, so
      // the worksheet is looked for by this longer path. The first match in listing order is the
      // one read.
      if (line.contains(QStringLiteral("xl/worksheets/sheet"))) {
        entry = line.trimmed();
        break;
      }
    }
    if (entry.isEmpty()) return fail(check, QStringLiteral("XLSX contains no worksheet"));
  } else {
    return fail(check, QStringLiteral("unsupported OCR validation format"));
  }

  QByteArray xml;
  QString error;
  if (!readPart(path, entry, &xml, &error)) {
    return fail(check, QStringLiteral("cannot read OCR content XML: %1").arg(error));
  }
  check.contentBytes = xml.size();
  QString text;
  if (!gatherXmlText(xml, &text, &error)) {
    return fail(check, QStringLiteral("invalid OCR content XML: %1").arg(error));
  }
  text = text.trimmed();

  const QString sharedStrings = QStringLiteral("xl/sharedStrings.xml");
  // An XLSX cell can hold just an index into the shared strings, so the worksheet XML alone may
  // show digits where the file has words. Without this part the worksheet text is judged by
  // itself.
  if (outputFormat == FormatXlsx && listing.contains(sharedStrings)) {
    QByteArray strings;
    if (!readPart(path, sharedStrings, &strings, &error)) {
      return fail(check, QStringLiteral("cannot read XLSX shared strings: %1").arg(error));
    }
    check.contentBytes += strings.size();
    QString stringText;
    if (!gatherXmlText(strings, &stringText, &error)) {
      return fail(check, QStringLiteral("invalid XLSX shared strings XML: %1").arg(error));
    }
    text += QLatin1Char(' ');
    text += stringText.trimmed();
  }
  return judgeText(check, text.trimmed(), languages,
                   "OOXML contains no recognized text or cell values");
}

}  // namespace OcrOutputValidation
