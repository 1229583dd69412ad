#include "services/DiagnosticsRedactor.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include "services/DpapiSecret.h"
#include "utils/AppPaths.h"

namespace {

constexpr int kShortestSecret = 4;

const QRegularExpression& credentialLinePattern() {
  static const QRegularExpression pattern(
      QStringLiteral("password|passwd|pwd\\s*[:=]|credential|secret|token\\s*[:=]|密码"),
      QRegularExpression::CaseInsensitiveOption);
  return pattern;
}

// Settings members whose string values are secrets ("passwordProtected" among them).
bool isCredentialKey(const QString& key) {
  static const QRegularExpression pattern(
      QStringLiteral("password|passwd|pwd|credential|secret|token|protected"),
      QRegularExpression::CaseInsensitiveOption);
  return pattern.match(key).hasMatch();
}

void collectSecrets(const QJsonValue& value, bool underCredentialKey,
                    DiagnosticsRedactor& redactor) {
  if (value.isObject()) {
    const QJsonObject object = value.toObject();
    for (auto it = object.begin(); it != object.end(); ++it) {
      collectSecrets(it.value(), underCredentialKey || isCredentialKey(it.key()), redactor);
    }
  } else if (value.isArray()) {
    for (const QJsonValue& entry : value.toArray()) {
      collectSecrets(entry, underCredentialKey, redactor);
    }
  } else if (value.isString() && underCredentialKey) {
    const QString text = value.toString();
    redactor.addSecret(text.toUtf8());
    redactor.addSecret(DpapiSecret::unprotect(text).toUtf8());
  }
}

}  // namespace

DiagnosticsRedactor DiagnosticsRedactor::forInstallation() {
  return fromFiles(AppPaths::configFilePath(), DpapiSecret::keyFilePath());
}

DiagnosticsRedactor DiagnosticsRedactor::fromFiles(const QString& settingsPath,
                                                   const QString& keyFilePath) {
  DiagnosticsRedactor redactor;
  redactor.protectFile(settingsPath);
  redactor.protectFile(keyFilePath);
  QFile settings(settingsPath);
  if (settings.open(QIODevice::ReadOnly)) {
    collectSecrets(QJsonDocument::fromJson(settings.readAll()).object(), false, redactor);
  }
  QFile key(keyFilePath);
  if (key.open(QIODevice::ReadOnly)) {
    const QByteArray bytes = key.readAll();
    redactor.addSecret(bytes);
    redactor.addSecret(bytes.toHex());
    redactor.addSecret(bytes.toHex().toUpper());
    redactor.addSecret(bytes.toBase64());
  }
  return redactor;
}

void DiagnosticsRedactor::addSecret(const QByteArray& secret) {
  if (secret.size() < kShortestSecret || secrets_.contains(secret)) return;
  secrets_.append(secret);
  longestSecret_ = std::max(longestSecret_, static_cast<int>(secret.size()));
}

void DiagnosticsRedactor::protectFile(const QString& path) {
  if (path.isEmpty()) return;
  protectedFiles_.append(QFileInfo(path).absoluteFilePath());
  const QString resolved = QFileInfo(path).canonicalFilePath();
  if (!resolved.isEmpty()) protectedFiles_.append(resolved);
}

bool DiagnosticsRedactor::isCredentialLine(const QByteArray& line) const {
  return credentialLinePattern().match(QString::fromUtf8(line)).hasMatch() || containsSecret(line);
}

bool DiagnosticsRedactor::containsSecret(const QByteArray& bytes) const {
  for (const QByteArray& secret : secrets_) {
    if (bytes.contains(secret)) return true;
  }
  return false;
}

bool DiagnosticsRedactor::isProtectedFile(const QString& path) const {
  const QFileInfo info(path);
  const QString resolved = info.canonicalFilePath();
  return protectedFiles_.contains(info.absoluteFilePath()) ||
         (!resolved.isEmpty() && protectedFiles_.contains(resolved));
}
