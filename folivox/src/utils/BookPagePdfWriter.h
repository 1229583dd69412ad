#pragma once

// The one PDF writer of the application: one image per page, bi-level pages and stamp
// composites stored losslessly, other pages with JPEG quality, each page sized from its own
// resolution kind so that it prints at its true size.

#include <QImage>
#include <QList>
#include <QString>
#include <functional>

namespace BinaryImageEncoding {

// Called with the one-based page number and the page count before each page is drawn.
using PdfProgress = std::function<void(int page, int pageCount)>;

// Writes the document beside the path and renames it into place once it is finished, so a
// failure leaves an earlier file at the path, or nothing.
bool writePdf(const QList<QImage>& pages, const QString& path, QString* error, int jpegQuality,
              const PdfProgress& progress = {});

}  // namespace BinaryImageEncoding
