// The update server's list of a version's installed files: one archive path per line, "/" as
// separator, the first line's top folder naming the installation folder as the server had it.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace Quendal {

struct FileList {
  QStringList lines;  // trimmed, empty lines left out, in file order
  QString root;       // the first line up to its first "/", or all of it

  // Reads UTF-8 list text. False, with `unsafeLine` set, when a line is absolute or climbs
  // with "..": such a list could make the archive read files outside the installation.
  static bool parse(const QByteArray& text, FileList& list, QString* unsafeLine = nullptr);
  // Where `line` lies below the parent of the installation folder named `bundleName`: the
  // line itself, with the list's root renamed to the bundle's name when the two differ.
  QString localPath(const QString& line, const QString& bundleName) const;
};

}  // namespace Quendal
