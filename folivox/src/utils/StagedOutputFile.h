// A file that is written under a temporary name beside its final path and only renamed into
// place once the writer has finished, so a failed or interrupted write never leaves a partial
// file under the final name. The temporary file is removed on destruction unless committed.
#pragma once

#include <QString>

class StagedOutputFile {
 public:
  // Creates the empty temporary file (mode 0666 less the umask) in the folder of `finalPath`.
  explicit StagedOutputFile(const QString& finalPath);
  ~StagedOutputFile();
  StagedOutputFile(const StagedOutputFile&) = delete;
  StagedOutputFile& operator=(const StagedOutputFile&) = delete;

  bool isValid() const { return !temporaryPath_.isEmpty(); }
  // The path for the writer; empty when the temporary file could not be made.
  QString temporaryPath() const { return temporaryPath_; }
  QString errorString() const { return error_; }

  // Renames the finished file onto the final path, replacing what is there.
  bool commitReplacing();
  // Renames the finished file to `path` only when nothing exists there yet (atomically, so two
  // writers never take the same name); false with `clashed` set when something does.
  bool commitExclusive(const QString& path, bool* clashed);

 private:
  QString finalPath_;
  QString temporaryPath_;
  QString error_;
};
