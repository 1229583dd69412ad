#pragma once

// Writer of continuous-tone book pages (picture tone, stamp composites) as 8-bit grey or RGB PNG
// files that keep every text key and the resolution. Pages of 64 MiB of raw pixels and more are
// compressed in parallel bands. The file is written beside its path and renamed at the end, so a
// failure leaves an earlier file at the path unchanged.

#include <QImage>
#include <QString>

namespace BinaryImageEncoding {

// Grayscale8 marked picture tone, or RGB888 marked picture tone or stamp composite.
bool writeTonePng(const QImage& image, const QString& path, QString* error = nullptr);

// RGB888 marked stamp composite only.
bool writeStampPng(const QImage& image, const QString& path, QString* error = nullptr);

// writeTonePng with the band count chosen by the caller: 0 has libpng compress the rows on the
// calling thread, n > 0 uses n parallel bands whatever the page size. For measurements.
bool writeTonePngInBands(const QImage& image, const QString& path, QString* error, int bandCount);

}  // namespace BinaryImageEncoding
