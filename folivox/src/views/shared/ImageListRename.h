// The check of a file name typed into the image list, before the rename reaches the disk: a name
// must stay a plain name in the file's folder and keep the file's type.
#pragma once

#include <QString>

namespace ImageListRename {

// The name to rename `oldName` to, or an empty string when `typedName` is refused: empty (or
// blank), holding a path separator or "..". The old suffix is appended when the typed name does
// not end with it, so "page" for "scan.jpg" becomes "page.jpg"; a name of only the suffix is
// refused too.
QString checkedName(const QString& oldName, const QString& typedName);

}  // namespace ImageListRename
