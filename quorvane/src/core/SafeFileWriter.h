#pragma once

#include <QString>
#include <QTemporaryFile>
#include <memory>

// Writes a file under a temporary name beside its target, then moves it over the target in one
// step, so that readers never see a half-written file and a failed write keeps the old one.
class SafeFileWriter {
 public:
  SafeFileWriter() = default;
  ~SafeFileWriter() { abort(); }
  SafeFileWriter(const SafeFileWriter&) = delete;
  SafeFileWriter& operator=(const SafeFileWriter&) = delete;

  // An open device to write to, or null. Drops a temporary file of an earlier call.
  QIODevice* beginWrite(const QString& targetPath);
  // Moves the written file onto the target, replacing it; the temporary file goes on failure.
  bool commit();
  // Deletes the temporary file.
  void abort();

 private:
  std::unique_ptr<QTemporaryFile> m_file;
};

// Renames a file onto a path in one step, replacing a file already there.
bool moveFileReplacing(const QString& from, const QString& to);
