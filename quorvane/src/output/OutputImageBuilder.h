#pragma once

#include <memory>
#include <optional>

#include "output/OutputImage.h"

namespace output {

// Chooses the output variant from the parts it was given: the renderer's image and masks, or
// the layer files of a stored split output.
class OutputImageBuilder {
 public:
  OutputImageBuilder& setImage(const QImage& image);
  OutputImageBuilder& setForegroundImage(const QImage& image);
  OutputImageBuilder& setBackgroundImage(const QImage& image);
  OutputImageBuilder& setOriginalBackgroundImage(const QImage& image);
  OutputImageBuilder& setForegroundType(ForegroundType type);
  OutputImageBuilder& setForegroundMask(const imageproc::BinaryImage& mask);
  OutputImageBuilder& setBackgroundMask(const imageproc::BinaryImage& mask);

  // Throws std::invalid_argument when the parts make no variant.
  std::unique_ptr<OutputImage> build() const;

 private:
  std::optional<QImage> m_image;
  std::optional<QImage> m_foregroundImage;
  std::optional<QImage> m_backgroundImage;
  std::optional<QImage> m_originalBackgroundImage;
  std::optional<ForegroundType> m_foregroundType;
  std::optional<imageproc::BinaryImage> m_foregroundMask;
  std::optional<imageproc::BinaryImage> m_backgroundMask;
};

}  // namespace output
