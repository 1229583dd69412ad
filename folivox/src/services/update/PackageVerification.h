// Signatures of downloaded update packages: hexadecimal text and Ed25519 (libsodium). A package
// is signed by the update server over its 32-byte SHA-256 (`Sha256Digest`).
#pragma once

#include <QByteArray>
#include <QString>

namespace Quendal {

QString hexString(const QByteArray& bytes);
// The text's Latin-1 bytes read as hexadecimal; malformed text gives bytes that fail checks.
QByteArray fromHexString(const QString& text);
bool verifyEd25519(const QByteArray& message, const QByteArray& signature,
                   const QByteArray& publicKey);

// The public half of the update server's signing key, 64 hexadecimal digits. Set at build time
// (FOLIVOX_UPDATE_PUBLIC_KEY); tests install their own.
QString updatePublicKeyHex();
void setUpdatePublicKeyHex(const QString& hex);

// The update server's signature (exactly 128 hexadecimal digits) over a package's digest.
bool verifyPackageSignature(const QByteArray& digest, const QString& signatureHex);

}  // namespace Quendal
