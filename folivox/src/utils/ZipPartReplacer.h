// Rewrites a ZIP package (a Word or Excel file) with some of its parts replaced. Every other
// entry (local header, data and central record) is copied byte for byte and keeps its place;
// a replaced part keeps its name, place, times and attributes and is stored deflated. Packages
// that need ZIP64, span disks or are encrypted are refused. Stateless; any thread.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

namespace ZipPartReplacer {

// Writes the package at `source` to `destination` with each named part's bytes replaced. False
// with a reason when the source is no such package, a named part is not in it, or a write
// fails; `destination` is then left for the caller to discard.
bool replaceParts(const QString& source, const QString& destination,
                  const QHash<QString, QByteArray>& parts, QString* error);

}  // namespace ZipPartReplacer
