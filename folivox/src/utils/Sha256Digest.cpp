/*
 * Feeds the file through one running hash piece by piece, so memory use stays small however large
 * the file is.
 */
#include "utils/Sha256Digest.h"

#include <QCryptographicHash>
#include <QFile>

namespace Sha256Digest {

QByteArray ofFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  QCryptographicHash hash(QCryptographicHash::Sha256);
  QByteArray piece;
  while (!(piece = file.read(1 << 20)).isEmpty()) hash.addData(piece);
  return hash.result();
}

}  // namespace Sha256Digest
