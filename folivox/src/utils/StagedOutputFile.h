// The application's side of the staged file writer (platform/files): a file written under a
// hidden temporary name beside its final path and moved into place only once complete and on
// disk, so a failed or interrupted write never leaves a partial file under the final name. An
// existing final path that is not a regular file is refused. The temporary file is removed on
// destruction unless committed.
#pragma once

#include <QFile>
#include <QString>

#include "files/StagedFile.h"

class StagedOutputFile {
 public:
  // Creates the empty temporary file in the folder of `finalPath`.
  explicit StagedOutputFile(const QString& finalPath);

  bool isValid() const { return staged_.isOpen(); }
  // The path for the writer; empty when the temporary file could not be made.
  QString temporaryPath() const;
  QString errorString() const;

  // Renames the finished file onto the final path, replacing what is there.
  bool commitReplacing() { return staged_.commit(); }
  // Renames the finished file to `path` only when nothing exists there yet (atomically, so two
  // writers never take the same name); false with `clashed` set when something does.
  bool commitExclusive(const QString& path, bool* clashed);

 private:
  platform::files::StagedFile staged_;
};

// Removes from `folder` the temporary files of writers that were killed or crashed before they
// committed; files still being written stay. Answers how many went.
int removeAbandonedStagedFiles(const QString& folder);

// Writes through a StagedOutputFile with a QFile on its temporary path: `write` gets the file
// opened for writing and answers whether everything went in; then the file is committed. False
// with `error` set (when given) on any failure; nothing replaces the final path then.
template <typename Write>
bool writeStaged(const QString& finalPath, Write&& write, QString* error = nullptr) {
  StagedOutputFile staged(finalPath);
  QFile file(staged.temporaryPath());
  const auto failed = [&](const QString& text) {
    if (error) *error = text;
    return false;
  };
  if (!staged.isValid()) return failed(staged.errorString());
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return failed(file.errorString());
  const bool written = write(file);
  file.close();
  if (!written || file.error() != QFileDevice::NoError) return failed(file.errorString());
  if (!staged.commitReplacing()) return failed(staged.errorString());
  return true;
}
