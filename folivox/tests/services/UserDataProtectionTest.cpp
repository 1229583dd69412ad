/*
 * Seals small byte strings with a key kept in a file and checks that they open again, and that
 * damage or loose file permissions make the calls fail. The DpapiSecret test covers the text
 * layer, which reports failure as an empty string.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "dataprotection/UserDataProtection.h"
#include "services/DpapiSecret.h"

namespace {

using platform::dataprotection::Bytes;
using platform::dataprotection::UserDataProtection;

TEST(UserDataProtection, RoundTripsAndMakesAPrivateKeyFile) {
  QTemporaryDir dir;
  // The folder "sub" does not exist yet, so protect() has to create it along with the key file.
  const std::string keyPath = (dir.path() + "/sub/secret.key").toStdString();
  const UserDataProtection protection(keyPath);
  // The zero byte and 0xff show that data is handled as raw bytes, not as text that ends at a
  // zero.
  const Bytes plain{'p', 'w', 0, 0xff};
  const auto sealed = protection.protect(plain);
  ASSERT_TRUE(sealed.has_value());
  EXPECT_NE(*sealed, plain);
  EXPECT_EQ(protection.unprotect(*sealed), plain);

  struct stat info {};
  ASSERT_EQ(stat(keyPath.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST(UserDataProtection, DamagedBlobsAndOpenKeyFilesAreRefused) {
  QTemporaryDir dir;
  const std::string keyPath = (dir.path() + "/secret.key").toStdString();
  const UserDataProtection protection(keyPath);
  auto sealed = protection.protect({'a', 'b', 'c'});
  ASSERT_TRUE(sealed.has_value());
  Bytes damaged = *sealed;
  // Flipping a single bit must be noticed; returning altered data would be worse than returning
  // none.
  damaged.back() ^= 1;
  EXPECT_FALSE(protection.unprotect(damaged).has_value());
  EXPECT_FALSE(protection.unprotect({1, 2, 3}).has_value());

  ::chmod(keyPath.c_str(), 0644);  // readable by others: not trusted any more
  // The blob is intact and the key unchanged, so the file mode alone causes the refusal, in both
  // directions.
  EXPECT_FALSE(protection.unprotect(*sealed).has_value());
  EXPECT_FALSE(protection.protect({'x'}).has_value());
}

// Empty input and unreadable input give the same result, so callers cannot tell them apart.
TEST(DpapiSecret, EmptyTextStaysEmptyAndGarbageGivesEmpty) {
  EXPECT_TRUE(DpapiSecret::protect("").isEmpty());
  EXPECT_TRUE(DpapiSecret::unprotect("").isEmpty());
  EXPECT_TRUE(DpapiSecret::unprotect("not base64 at all!").isEmpty());
  const QString sealed = DpapiSecret::protect(QString::fromUtf8("密码 pass"));
  EXPECT_FALSE(sealed.isEmpty());
  EXPECT_EQ(DpapiSecret::unprotect(sealed), QString::fromUtf8("密码 pass"));
}

}  // namespace
