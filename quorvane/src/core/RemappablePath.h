#pragma once

#include <QString>

// A file or folder path in the normalised form that relinking compares and substitutes.
class RemappablePath {
 public:
  enum Kind : int32_t { File = 0, Directory = 1 };

  RemappablePath(const QString& path, Kind kind) : m_path(normalize(path)), m_kind(kind) {}

  const QString& path() const { return m_path; }
  Kind kind() const { return m_kind; }

  // Slashes for backslashes, "." and repeated slashes dropped, ".." resolved; a path that ".."
  // walks above its root (or a drive such as "C:") becomes empty. Leading "/" and "//" stay.
  static QString normalize(const QString& path);

 private:
  QString m_path;
  Kind m_kind;
};

// Gives the substitute of a path when the user relinks missing files.
class PathRemapper {
 public:
  virtual ~PathRemapper() = default;
  virtual QString substitutionPathFor(const RemappablePath& path) const = 0;
};
