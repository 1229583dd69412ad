#pragma once

// Reader of book page PNG files: 1-bit grey or two-colour palette files become Mono pages, 8-bit
// grey and RGB files marked as picture tone or stamp composite become Grayscale8 or RGB888 pages,
// with their text keys and resolution. Anything else gives a null image, so callers can fall
// back to the general image reader.

#include <QImage>
#include <QString>

namespace BinaryImageEncoding {

QImage readPackedPng(const QString& path);

}  // namespace BinaryImageEncoding
