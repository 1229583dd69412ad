#pragma once

#include <QImage>
#include <QPixmap>

// The reduced copy of a page that a stage hands to its view, as an image (made on a worker
// thread) or a pixmap; both null when the view is to make its own.
class ImageOrPixmap {
 public:
  ImageOrPixmap() = default;
  ImageOrPixmap(const QImage& image) : m_image(image) {}      // NOLINT: a plain conversion
  ImageOrPixmap(const QPixmap& pixmap) : m_pixmap(pixmap) {}  // NOLINT: a plain conversion

  bool isNull() const { return m_image.isNull() && m_pixmap.isNull(); }
  const QImage& image() const { return m_image; }
  const QPixmap& pixmap() const { return m_pixmap; }

  // A non-null pixmap wins over the image.
  QPixmap toPixmap() const { return m_pixmap.isNull() ? QPixmap::fromImage(m_image) : m_pixmap; }

 private:
  QImage m_image;
  QPixmap m_pixmap;
};
