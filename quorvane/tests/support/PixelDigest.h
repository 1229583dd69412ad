#pragma once

#include <QCryptographicHash>
#include <QImage>
#include <string>

// The MD5 of an image's pixel rows without their padding: equal for equal pixels.
inline std::string pixelDigest(const QImage& image) {
  QCryptographicHash hash(QCryptographicHash::Md5);
  const int rowBytes = image.width() * image.depth() / 8;
  for (int y = 0; y < image.height(); ++y) {
    hash.addData(reinterpret_cast<const char*>(image.constScanLine(y)), rowBytes);
  }
  return hash.result().toHex().toStdString();
}
