// The media files of a folder, newest first: what the image and cache lists show.
#pragma once

#include <QStringList>

namespace MediaFiles {

QStringList listNewestFirst(const QString& folder);

}  // namespace MediaFiles
