#pragma once

#include <QString>

// A file path whose file is deleted when its holder goes away; empty owns nothing.
class OwnedTempFile {
 public:
  OwnedTempFile() = default;
  // Takes the path over, leaving the given string empty.
  explicit OwnedTempFile(QString& path);
  OwnedTempFile(OwnedTempFile&& other) noexcept;
  OwnedTempFile& operator=(OwnedTempFile&& other) noexcept;
  ~OwnedTempFile();

  const QString& path() const { return m_path; }

 private:
  void removeFile();

  QString m_path;
};
