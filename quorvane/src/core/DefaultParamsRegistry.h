#pragma once

#include <QString>

#include "core/DefaultParams.h"

// The default parameters of the profile named in the library's settings, chosen once per
// process: "Default", "Source" or a profile file. A missing or broken file gives "Default",
// and the setting is written back as "Default" so it is not looked for again.
class DefaultParamsRegistry {
 public:
  // Made on first use; thread-safe.
  static const DefaultParamsRegistry& getInstance();

  // Chooses by the current setting (the instance is made this way).
  DefaultParamsRegistry();

  const DefaultParams& getParams() const { return m_params; }
  const QString& profileName() const { return m_profileName; }

 private:
  QString m_profileName;
  DefaultParams m_params;
};
