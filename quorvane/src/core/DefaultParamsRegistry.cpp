#include "core/DefaultParamsRegistry.h"

#include "core/ApplicationSettings.h"
#include "core/ProfileStore.h"

const DefaultParamsRegistry& DefaultParamsRegistry::getInstance() {
  static const DefaultParamsRegistry instance;
  return instance;
}

DefaultParamsRegistry::DefaultParamsRegistry() {
  ApplicationSettings& settings = ApplicationSettings::getInstance();
  const QString name = settings.getCurrentProfile();
  if (name == QLatin1String("Source")) {
    m_profileName = name;
    m_params = ProfileStore::sourceProfile();
    return;
  }
  if (name != QLatin1String("Default")) {
    if (std::optional<DefaultParams> read = ProfileStore::readProfile(name)) {
      m_profileName = name;
      m_params = *read;
      return;
    }
    settings.setCurrentProfile(QStringLiteral("Default"));
  }
  m_profileName = QStringLiteral("Default");
  m_params = ProfileStore::defaultProfile();
}
