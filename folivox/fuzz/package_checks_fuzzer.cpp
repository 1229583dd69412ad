// Runs the checks of a downloaded package on arbitrary packages, digest texts and signature
// texts: the digest comparison of the delta (any letter case) and of the full package (exact),
// and the Ed25519 check, whose every verdict is compared with libsodium's own detached check.
#include <sodium.h>
#include <unistd.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <cstddef>
#include <cstdint>

#include "FuzzKey.h"
#include "QuietQt.h"
#include "services/update/PackageVerification.h"
#include "utils/Sha256Digest.h"

namespace {

using folivox::fuzz::PackageCheck;

struct Input {
  const std::uint8_t* at;
  std::size_t left;
  QByteArray take(std::size_t count) {
    count = std::min(count, left);
    QByteArray bytes(reinterpret_cast<const char*>(at), static_cast<int>(count));
    at += count;
    left -= count;
    return bytes;
  }
  QByteArray takeCounted() { return take(left ? static_cast<std::uint8_t>(take(1)[0]) : 0); }
};

// What a correct check says about `signatureText` over `digest`.
bool reference(const QByteArray& digest, const QString& signatureText, const QByteArray& key) {
  static const QRegularExpression kHex(QStringLiteral("^[0-9A-Fa-f]{128}$"));
  if (!kHex.match(signatureText).hasMatch()) return false;
  const QByteArray signature = QByteArray::fromHex(signatureText.toLatin1());
  return crypto_sign_verify_detached(reinterpret_cast<const unsigned char*>(signature.constData()),
                                     reinterpret_cast<const unsigned char*>(digest.constData()),
                                     static_cast<unsigned long long>(digest.size()),
                                     reinterpret_cast<const unsigned char*>(key.constData())) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  folivox::fuzz::silenceQtMessages();
  static const folivox::fuzz::FuzzKey key;
  Quendal::setUpdatePublicKeyHex(Quendal::hexString(
      QByteArray(reinterpret_cast<const char*>(key.publicKey.data()), crypto_sign_PUBLICKEYBYTES)));
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const QString package =
      QDir::tempPath() + "/folivox-fuzz-package-" + QString::number(getpid());
  Input input{data, size};
  const int check = input.left ? static_cast<std::uint8_t>(input.take(1)[0]) % 3 : 0;
  const QString digestText = QString::fromLatin1(input.takeCounted());
  const QString signatureText = QString::fromLatin1(input.takeCounted());
  const QByteArray bytes = input.take(input.left);
  const QByteArray key = Quendal::fromHexString(Quendal::updatePublicKeyHex());

  if (check == static_cast<int>(PackageCheck::RawSignature)) {
    // The raw check on whatever lengths came: only 64-byte signatures may ever pass.
    const QByteArray signature = bytes.left(64);
    const bool verified = Quendal::verifyEd25519(bytes.mid(64), signature, key);
    if (verified && signature.size() != crypto_sign_BYTES) __builtin_trap();
    return 0;
  }
  QFile file(package);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) {
    __builtin_trap();
  }
  file.close();
  const QByteArray digest = Sha256Digest::ofFile(package);
  if (digest.size() != 32) __builtin_trap();
  const QString actual = Quendal::hexString(digest);
  const bool digestMatches = check == static_cast<int>(PackageCheck::Delta)
                                 ? actual == digestText.toLower()
                                 : actual == digestText;
  const bool signed_ = Quendal::verifyPackageSignature(digest, signatureText);
  if (signed_ != reference(digest, signatureText, key)) __builtin_trap();
  // A full package's digest that matches exactly matches in any case too.
  if (digestMatches && check == static_cast<int>(PackageCheck::Full) &&
      actual != digestText.toLower()) {
    __builtin_trap();
  }
  return 0;
}
