/*
 * Signs the digest of a small file with a test key and checks which digests and signatures the
 * verification accepts, for raw bytes, delta packages and full packages. The fixture installs the
 * key, writes the file and takes its digest before a test runs. The delta cases alter the correct
 * digest or signature text, and the returned error shows which check refused the package.
 */
#include <gtest/gtest.h>
#include <sodium.h>

#include <QFile>
#include <QTemporaryDir>

#include "UpdateTestKey.h"
#include "services/update/PackageVerification.h"
#include "services/update/UpdateService.h"
#include "utils/Sha256Digest.h"

namespace {

using namespace Quendal;

class PackageVerificationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    key_.install();
    path_ = folder_.path() + "/patch.vcdiff";
    QFile file(path_);
    file.open(QIODevice::WriteOnly);
    file.write("patch bytes");
    file.close();
    // Taken after the close, so that the buffered bytes have reached the file.
    digest_ = Sha256Digest::ofFile(path_);
  }

  folivox::testing::UpdateTestKey key_;
  QTemporaryDir folder_;
  QString path_;
  QByteArray digest_;
};

TEST_F(PackageVerificationTest, SignatureLengthsAreCheckedFirst) {
  const QByteArray signature = key_.sign(digest_);
  const QByteArray publicKey = fromHexString(updatePublicKeyHex());
  EXPECT_TRUE(verifyEd25519(digest_, signature, publicKey));
  // An Ed25519 signature has 64 bytes and a public key 32. This call and the next two are each one
  // byte off, at 63, 65 and 31.
  EXPECT_FALSE(verifyEd25519(digest_, signature.left(63), publicKey));
  EXPECT_FALSE(verifyEd25519(digest_, signature + 'x', publicKey));
  EXPECT_FALSE(verifyEd25519(digest_, signature, publicKey.left(31)));
  EXPECT_FALSE(verifyEd25519(Sha256Digest::ofFile(QString()), signature, publicKey));
}

struct DeltaCase {
  const char* name;
  friend void PrintTo(const DeltaCase& c, std::ostream* os) { *os << c.name; }
  // The true digest and signature exist only once SetUp has run, while the cases are built
  // earlier. Each case therefore carries functions that derive its input from the true values.
  QString (*digest)(const QString& actual);
  QString (*signature)(const QString& good);
  bool ok;
  const char* error;
};

class DeltaVerificationTest : public PackageVerificationTest,
                              public ::testing::WithParamInterface<DeltaCase> {};

TEST_P(DeltaVerificationTest, ChecksDigestThenSignature) {
  const QString good = hexString(key_.sign(digest_));
  const auto [ok, error] = UpdateService::verifyDeltaPackage(
      path_, GetParam().digest(hexString(digest_)), GetParam().signature(good));
  EXPECT_EQ(ok, GetParam().ok);
  EXPECT_EQ(error, GetParam().error);
}

// WrongSignature looks at the digit it replaces, so the text changes whatever the signature is.
// ShortSignature keeps 126 hex digits, which is 63 bytes. SignatureWithBlanks still holds all 128
// digits, so it shows that blanks are not skipped when the text is read.
INSTANTIATE_TEST_SUITE_P(
    Packages, DeltaVerificationTest,
    ::testing::Values(
        DeltaCase{"Good", [](const QString& d) { return d; }, [](const QString& s) { return s; },
                  true, ""},
        DeltaCase{"UpperCaseDigest", [](const QString& d) { return d.toUpper(); },
                  [](const QString& s) { return s.toUpper(); }, true, ""},
        DeltaCase{"WrongDigest", [](const QString& d) { return QString(d).replace(0, 2, "00"); },
                  [](const QString& s) { return s; }, false, "Delta SHA-256 mismatch"},
        DeltaCase{
            "WrongSignature", [](const QString& d) { return d; },
            [](const QString& s) { return QString(s).replace(10, 2, s[10] == '0' ? "11" : "00"); },
            false, "Ed25519 signature verification failed"},
        DeltaCase{"ShortSignature", [](const QString& d) { return d; },
                  [](const QString& s) { return s.left(126); }, false,
                  "Ed25519 signature verification failed"},
        DeltaCase{"SignatureWithBlanks", [](const QString& d) { return d; },
                  [](const QString& s) { return s.left(64) + " " + s.mid(64); }, false,
                  "Ed25519 signature verification failed"},
        DeltaCase{"NoSignature", [](const QString& d) { return d; },
                  [](const QString&) { return QString(); }, false,
                  "Ed25519 signature verification failed"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PackageVerificationTest, FullPackagesMustBeSignedAndMatchExactly) {
  const QString digest = hexString(digest_);
  const QString signature = hexString(key_.sign(digest_));
  EXPECT_TRUE(UpdateService::verifyFullPackage(path_, digest, signature).first);
  // Unlike the delta check, which takes an upper-case digest, this one compares the text exactly.
  EXPECT_EQ(UpdateService::verifyFullPackage(path_, digest.toUpper(), signature).second,
            "Full package SHA-256 mismatch");
  EXPECT_EQ(UpdateService::verifyFullPackage(path_, digest, QString()).second,
            "Ed25519 signature verification failed");
}

}  // namespace
