/*
 * Checks Sha256Digest::ofFile against a fixed digest, against Qt's own hash for a file of several
 * megabytes, and for paths that cannot be read.
 */
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

#include "TemporaryFolderTest.h"
#include "utils/Sha256Digest.h"

namespace {

using Sha256DigestTest = folivox::testing::TemporaryFolderTest;

// The file object goes out of scope on return, which flushes and closes it before the digest reads
// the path.
QString writeDigestedFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
  return path;
}

TEST_F(Sha256DigestTest, DigestsTheWholeFileAndNothingForAnUnreadableOne) {
  const QByteArray digest =
      Sha256Digest::ofFile(writeDigestedFile(path("patch.vcdiff"), "patch bytes"));
  EXPECT_EQ(digest.toHex(), "507fffbf22626b98b9b598495dd47f546047f922c80340ba8a7f26921a486829");
  // Longer than one read: every piece counts, in order.
  QByteArray large(3 * (1 << 20) + 17, '\0');
  // Shifting by 12 changes the pattern every 4096 bytes, so neighbouring blocks differ.
  for (int i = 0; i < large.size(); ++i) large[i] = char((i * 131) ^ (i >> 12));
  EXPECT_EQ(Sha256Digest::ofFile(writeDigestedFile(path("large.bin"), large)),
            QCryptographicHash::hash(large, QCryptographicHash::Sha256));
  EXPECT_TRUE(Sha256Digest::ofFile(path("none")).isEmpty());
  EXPECT_TRUE(Sha256Digest::ofFile(dir.path()).isEmpty());
  EXPECT_TRUE(Sha256Digest::ofFile(QString()).isEmpty());
}

}  // namespace
