#include "core/DeclaredImageSize.h"

#include <QIODevice>
#include <QImageReader>
#include <algorithm>

#include "core/ImageSizeLimit.h"

namespace {

// No format the loader reads packs more pixels into a byte: deflate's 1032 bytes from one, at
// one bit a pixel (LZW and JPEG pack far fewer).
constexpr qint64 kMostPixelsPerByte = 1032 * 8;

QSize gifLogicalScreen(QIODevice& device) {
  const QByteArray head = device.peek(10);
  if (head.size() < 10 || !head.startsWith("GIF8")) return QSize();
  const auto little16 = [&head](int at) {
    return int(uchar(head[at])) | int(uchar(head[at + 1])) << 8;
  };
  return QSize(little16(6), little16(8));
}

}  // namespace

QSize declaredImageSize(QImageReader& reader, QIODevice& device) {
  const QSize screen = gifLogicalScreen(device);
  const QSize reported = reader.size();
  if (!screen.isValid()) return reported;
  if (!reported.isValid()) return screen;
  return reported.expandedTo(screen);
}

QString refusalOfDeclaredSize(const QSize& declared, qint64 fileBytes) {
  if (!declared.isValid()) return {};
  const qint64 width = declared.width();
  const qint64 height = declared.height();
  const QString what = QStringLiteral("Image of %1 x %2 pixels refused: ").arg(width).arg(height);
  if (exceedsImagePixelLimit(width, height)) {
    return what + QStringLiteral("more than %1 pixels").arg(kMaxImagePixels);
  }
  if (fileBytes >= 0 && width * height > std::max<qint64>(fileBytes, 1) * kMostPixelsPerByte) {
    return what + QStringLiteral("more than its %1 bytes can hold").arg(fileBytes);
  }
  return {};
}
