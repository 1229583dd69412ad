#pragma once

#include <QSettings>
#include <QString>

// The library's user preferences, under the group "settings" of the user's settings store, and
// the margins panel's two link switches under "margins". Only the current profile name and the
// link switches are ever written.
class ApplicationSettings {
 public:
  // Created on first use, once per process.
  static ApplicationSettings& getInstance();

  QString getCurrentProfile() const;
  void setCurrentProfile(const QString& profile);

  // TIFF compression codes: 4 (CCITT Group 4) and 5 (LZW) by default.
  int getTiffBwCompression() const;
  int getTiffColorCompression() const;

  QString getUnits() const;

  bool isBlackOnWhiteDetectionEnabled() const;
  bool isBlackOnWhiteDetectionOutputEnabled() const;
  bool isOpenGlEnabled() const;

  // Both true by default.
  bool isLeftRightMarginsLinked() const;
  void setLeftRightMarginsLinked(bool linked);
  bool isTopBottomMarginsLinked() const;
  void setTopBottomMarginsLinked(bool linked);

 private:
  ApplicationSettings();

  QVariant value(const QString& keyName, const QVariant& defaultValue) const;

  QSettings m_settings;
};
