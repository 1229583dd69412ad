/*
 * Keeps user preferences in one QSettings object held by the process-wide instance. Each getter
 * asks the store again and supplies its own default, so nothing is cached in this class and a
 * value set earlier is seen at once. The general preferences go through value(), which puts the
 * group name before the key, while the two margin switches use complete keys and go to the store
 * directly.
 */
#include "core/ApplicationSettings.h"

namespace {

const QString kGroup = QStringLiteral("settings");
const QString kCurrentProfileKey = QStringLiteral("current_profile");
const QString kBwCompressionKey = QStringLiteral("bw_compression");
const QString kColorCompressionKey = QStringLiteral("color_compression");
const QString kUnitsKey = QStringLiteral("units");
const QString kBlackOnWhiteDetectionKey = QStringLiteral("black_on_white_detection");
const QString kBlackOnWhiteDetectionAtOutputKey =
    QStringLiteral("black_on_white_detection_at_output");
const QString kEnableOpenGlKey = QStringLiteral("enable_opengl");

// These already hold their group, so they must not pass through keyOf(), which would give
// "settings/margins/leftRightLinked".
const QString kLeftRightLinkedKey = QStringLiteral("margins/leftRightLinked");
const QString kTopBottomLinkedKey = QStringLiteral("margins/topBottomLinked");

const QString kDefaultProfile = QStringLiteral("Default");
const QString kDefaultUnits = QStringLiteral("mm");

// "units" becomes "settings/units"; QSettings takes the slash as a group separator.
QString keyOf(const QString& keyName) { return kGroup + '/' + keyName; }

}  // namespace

ApplicationSettings& ApplicationSettings::getInstance() {
  static ApplicationSettings instance;
  return instance;
}

// User scope looks in the user's settings first and falls back to system-wide ones, so a getter's
// default counts only when neither has the key.
ApplicationSettings::ApplicationSettings()
    : m_settings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("quendal"),
                 QStringLiteral("Folivox")) {}

QVariant ApplicationSettings::value(const QString& keyName, const QVariant& defaultValue) const {
  return m_settings.value(keyOf(keyName), defaultValue);
}

QString ApplicationSettings::getCurrentProfile() const {
  return value(kCurrentProfileKey, kDefaultProfile).toString();
}

void ApplicationSettings::setCurrentProfile(const QString& profile) {
  m_settings.setValue(keyOf(kCurrentProfileKey), profile);
}

// The default covers a missing key only: stored text that is not a number makes toInt() return 0,
// not 4.
int ApplicationSettings::getTiffBwCompression() const {
  return value(kBwCompressionKey, 4).toInt();
}

int ApplicationSettings::getTiffColorCompression() const {
  return value(kColorCompressionKey, 5).toInt();
}

QString ApplicationSettings::getUnits() const { return value(kUnitsKey, kDefaultUnits).toString(); }

bool ApplicationSettings::isBlackOnWhiteDetectionEnabled() const {
  return value(kBlackOnWhiteDetectionKey, true).toBool();
}

bool ApplicationSettings::isBlackOnWhiteDetectionOutputEnabled() const {
  return value(kBlackOnWhiteDetectionAtOutputKey, true).toBool();
}

bool ApplicationSettings::isOpenGlEnabled() const {
  return value(kEnableOpenGlKey, false).toBool();
}

bool ApplicationSettings::isLeftRightMarginsLinked() const {
  return m_settings.value(kLeftRightLinkedKey, true).toBool();
}

void ApplicationSettings::setLeftRightMarginsLinked(bool linked) {
  m_settings.setValue(kLeftRightLinkedKey, linked);
}

bool ApplicationSettings::isTopBottomMarginsLinked() const {
  return m_settings.value(kTopBottomLinkedKey, true).toBool();
}

void ApplicationSettings::setTopBottomMarginsLinked(bool linked) {
  m_settings.setValue(kTopBottomLinkedKey, linked);
}
