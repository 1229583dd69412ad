// Where a finished output file goes: onto a given path, replacing what is there, or under the
// first free name of the collision rule, taken exclusively when the file is placed.
#pragma once

#include <QDir>
#include <QString>

#include "services/OutputNaming.h"

struct OutputTarget {
  QString path;  // replacing
  QString folder;
  QString base;
  QString extension;
  bool newName = false;

  static OutputTarget replacing(const QString& path) { return {path, {}, {}, {}, false}; }
  static OutputTarget fresh(const QString& folder, const QString& base, const QString& extension) {
    return {{}, folder, base, extension, true};
  }
  // The path the write aims at now; empty when a new name is wanted and all are taken.
  QString currentPath() const {
    return newName ? OutputNaming::firstFreePath(folder, base, extension) : path;
  }
  // For messages: the path, or the plain new name in its folder.
  QString describe() const { return newName ? QDir(folder).filePath(base + extension) : path; }
};
