#include "services/update/PackageVerification.h"

#include <sodium.h>

#include <QRegularExpression>
#include <vector>

#ifndef FOLIVOX_UPDATE_PUBLIC_KEY
#error "FOLIVOX_UPDATE_PUBLIC_KEY must name the update signing key"
#endif

namespace Quendal {
namespace {

QString& publicKeyHex() {
  static QString key = QStringLiteral(FOLIVOX_UPDATE_PUBLIC_KEY);
  return key;
}

}  // namespace

QString hexString(const QByteArray& bytes) { return QString::fromLatin1(bytes.toHex()); }

QByteArray fromHexString(const QString& text) { return QByteArray::fromHex(text.toLatin1()); }

bool verifyEd25519(const QByteArray& message, const QByteArray& signature,
                   const QByteArray& publicKey) {
  if (signature.size() != crypto_sign_BYTES || publicKey.size() != crypto_sign_PUBLICKEYBYTES) {
    return false;
  }
  if (sodium_init() < 0) return false;
  const QByteArray signedMessage = signature + message;
  std::vector<unsigned char> scratch(static_cast<std::size_t>(signedMessage.size()));
  unsigned long long scratchLength = 0;
  return crypto_sign_open(scratch.data(), &scratchLength,
                          reinterpret_cast<const unsigned char*>(signedMessage.constData()),
                          static_cast<unsigned long long>(signedMessage.size()),
                          reinterpret_cast<const unsigned char*>(publicKey.constData())) == 0;
}

QString updatePublicKeyHex() { return publicKeyHex(); }
void setUpdatePublicKeyHex(const QString& hex) { publicKeyHex() = hex; }

bool verifyPackageSignature(const QByteArray& digest, const QString& signatureHex) {
  // fromHex skips characters that are no digits: the text is checked whole first.
  static const QRegularExpression kSignature(QStringLiteral("^[0-9A-Fa-f]{128}$"));
  return kSignature.match(signatureHex).hasMatch() &&
         verifyEd25519(digest, fromHexString(signatureHex), fromHexString(updatePublicKeyHex()));
}

}  // namespace Quendal
