#pragma once

// Reader of book page PNG files: 1-bit grey or two-colour palette files become Mono pages, 8-bit
// grey and RGB files marked as picture tone or stamp composite become Grayscale8 or RGB888 pages,
// with their text keys and resolution. Anything else gives a null image, so callers can fall
// back to the general image reader. A header that declares more than a page file holds (or more
// image data than the file's bytes can hold) is refused before anything is allocated, with a
// warning in the log: outside files must not make the reader decode gigabytes.

#include <QImage>
#include <QString>

namespace BinaryImageEncoding {

// `error`, when given, receives why a file gave a null image.
QImage readPackedPng(const QString& path, QString* error = nullptr);

}  // namespace BinaryImageEncoding
