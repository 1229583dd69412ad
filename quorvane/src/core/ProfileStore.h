#pragma once

#include <QString>
#include <optional>

#include "core/DefaultParams.h"

// The built-in profiles and the profile files ("<name>.stp", else "<name>.xml") of the
// profiles folder.
class ProfileStore {
 public:
  enum ReadStatus { Read = 0, NoFile = 1, WrongVersion = 2 };

  // "/profiles" in the application's writable data folder.
  static QString profilesDir();
  static DefaultParams defaultProfile();
  // Leaves the source as it is as far as it can: one uncut page, no turn, no content search,
  // no margins, colour output.
  static DefaultParams sourceProfile();
  // None when the file is missing, unreadable, not XML (NoFile), or not of version 3.
  static std::optional<DefaultParams> readProfile(const QString& name,
                                                  ReadStatus* status = nullptr);
};
