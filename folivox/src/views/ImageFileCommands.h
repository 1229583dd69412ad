// The file side of the image list's rename and delete commands: where a typed name leads, and
// what the file system answered. The window turns the outcomes into toasts.
#pragma once

#include <QString>

namespace ImageFileCommands {

enum class RenameOutcome {
  Unchanged,  // the target is the file itself
  Renamed,
  Missing,  // the file is gone
  Invalid,  // the name is empty, names a folder or holds a path separator or ".."
  Exists,   // another file already has the name
  Failed    // the file system refused
};

struct RenameResult {
  RenameOutcome outcome = RenameOutcome::Unchanged;
  QString path;  // the new path when renamed, else the old one
};

// The file's folder + the typed name + the file's own suffix; a typed ending equal to that
// suffix (in any case) is dropped first. Empty when the typed name is not a plain file name.
QString renameTarget(const QString& oldPath, const QString& typedName);
RenameResult renameFile(const QString& oldPath, const QString& typedName);

// True when no file remains at `path`: the path is empty, there was no file, or it was removed.
bool removeImageFile(const QString& path);

}  // namespace ImageFileCommands
