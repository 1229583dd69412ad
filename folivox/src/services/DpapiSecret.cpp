/*
 * Encrypts text with a key file belonging to the user and stores the result as Base64. Both
 * directions build a fresh UserDataProtection on the same path, so moving keyFilePath() makes
 * earlier secrets unreadable.
 */
#include "services/DpapiSecret.h"

#include <QByteArray>
#include <QDir>
#include <QStandardPaths>

#include "dataprotection/UserDataProtection.h"

namespace DpapiSecret {
namespace {

using platform::dataprotection::Bytes;
using platform::dataprotection::UserDataProtection;

UserDataProtection protection() {
  return UserDataProtection(QDir::toNativeSeparators(keyFilePath()).toStdString());
}

}  // namespace

QString keyFilePath() {
  // The generic location adds no application name, so the path does not depend on what the process
  // calls itself.
  QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  if (base.isEmpty()) base = QDir::homePath() + QStringLiteral("/.config");
  return base + QStringLiteral("/Quendal/Folivox/secret.key");
}

QString protect(const QString& plain) {
  if (plain.isEmpty()) return QString();
  const QByteArray utf8 = plain.toUtf8();
  const auto blob = protection().protect(Bytes(utf8.begin(), utf8.end()));
  if (!blob) return QString();
  return QString::fromLatin1(
      QByteArray(reinterpret_cast<const char*>(blob->data()), static_cast<int>(blob->size()))
          .toBase64());
}

QString unprotect(const QString& protectedText) {
  if (protectedText.isEmpty()) return QString();
  const QByteArray blob = QByteArray::fromBase64(protectedText.toLatin1());
  // fromBase64() skips invalid characters instead of failing, so text without any Base64 content
  // shows up here as an empty blob.
  if (blob.isEmpty()) return QString();
  const auto plain = protection().unprotect(Bytes(blob.begin(), blob.end()));
  if (!plain) return QString();
  return QString::fromUtf8(reinterpret_cast<const char*>(plain->data()),
                           static_cast<int>(plain->size()));
}

}  // namespace DpapiSecret
