#pragma once

#include <QSize>
#include <QString>

class QIODevice;
class QImageReader;

// What a file's header asks the loader to decode, judged before any pixel is. A few header bytes
// may declare any size, and Qt's readers allocate and fill all of it however little data follows.

// The size the reader will decode: for a GIF, Qt reports the first frame but draws every frame
// on the logical screen, so the larger of the two counts. Invalid when nothing is declared.
QSize declaredImageSize(QImageReader& reader, QIODevice& device);

// Why `declared` pixels are not decoded from a file of `fileBytes` bytes (negative: unknown):
// more than 2^28 pixels, or more than the file's bytes can hold. Empty when they may be.
QString refusalOfDeclaredSize(const QSize& declared, qint64 fileBytes);
