/*
 * Passes ownership of a file by swapping paths, so that one holder at a time deletes it.
 */
#include "core/OwnedTempFile.h"

#include <QFile>

OwnedTempFile::OwnedTempFile(QString& path) { m_path.swap(path); }

OwnedTempFile::OwnedTempFile(OwnedTempFile&& other) noexcept { m_path.swap(other.m_path); }

OwnedTempFile& OwnedTempFile::operator=(OwnedTempFile&& other) noexcept {
  // Without this test, self-assignment would delete the file it should keep.
  if (this != &other) {
    removeFile();
    m_path.swap(other.m_path);
  }
  return *this;
}

OwnedTempFile::~OwnedTempFile() { removeFile(); }

void OwnedTempFile::removeFile() {
  // A file that is already gone is no error.
  if (!m_path.isEmpty()) QFile::remove(m_path);
  m_path.clear();
}
