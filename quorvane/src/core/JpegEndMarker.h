#pragma once

#include <QByteArray>

// Whether the marker stream of a JPEG file runs from its start-of-image marker through every
// segment and entropy-coded scan to its end-of-image marker. Qt's reader fills the rows of a
// file cut short with grey and calls it a success; this tells such a file apart without decoding
// a pixel. Bytes after the end-of-image marker are allowed, as every decoder ignores them.
bool jpegReachesEndOfImage(const QByteArray& bytes);
