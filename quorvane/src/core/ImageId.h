#pragma once

#include <QString>
#include <cstdint>

// One image: a file, or one page of a multi-page file. Page 0 takes the file as a single
// image; the pages of a multi-page file count from 1.
class ImageId {
 public:
  ImageId() = default;
  ImageId(const QString& filePath, int page) : m_filePath(filePath), m_page(page) {}

  const QString& filePath() const { return m_filePath; }
  int page() const { return m_page; }

  // Zero-based page of the file that holds this image (pages 0 and 1 are both the first).
  int zeroBasedPage() const { return m_page > 1 ? m_page - 1 : 0; }

  bool operator==(const ImageId& other) const;
  bool operator!=(const ImageId& other) const { return !(*this == other); }
  // Case-sensitive path order, then page.
  bool operator<(const ImageId& other) const;

 private:
  QString m_filePath;
  int m_page = 0;
};

uint64_t hashImageId(const ImageId& id);

// Building blocks of the identity hashes, shared with the page identity.
uint64_t hashIdentityText(const QString& text);
uint64_t hashIdentityInt(int32_t value);

struct ImageIdHash {
  size_t operator()(const ImageId& id) const { return size_t(hashImageId(id)); }
};
