// A signing key pair for update tests: installed as the client's update key, it signs
// packages as the update server would.
#pragma once

#include <sodium.h>

#include <QByteArray>

#include "services/update/PackageVerification.h"

namespace folivox::testing {

class UpdateTestKey {
 public:
  UpdateTestKey() {
    if (sodium_init() < 0) return;
    crypto_sign_keypair(publicKey_, secretKey_);
  }
  ~UpdateTestKey() { Quendal::setUpdatePublicKeyHex(original_); }

  void install() {
    Quendal::setUpdatePublicKeyHex(Quendal::hexString(
        QByteArray(reinterpret_cast<const char*>(publicKey_), sizeof publicKey_)));
  }
  QByteArray sign(const QByteArray& digest) const {
    unsigned char signature[crypto_sign_BYTES];
    crypto_sign_detached(signature, nullptr, reinterpret_cast<const unsigned char*>(digest.data()),
                         static_cast<unsigned long long>(digest.size()), secretKey_);
    return QByteArray(reinterpret_cast<const char*>(signature), sizeof signature);
  }

 private:
  unsigned char publicKey_[crypto_sign_PUBLICKEYBYTES];
  unsigned char secretKey_[crypto_sign_SECRETKEYBYTES];
  QString original_ = Quendal::updatePublicKeyHex();
};

}  // namespace folivox::testing
