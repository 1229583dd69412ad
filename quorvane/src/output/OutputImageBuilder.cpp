/*
 * Collects optional parts and picks the output class from those that were set. An image with its
 * foreground mask and type is wrapped as it is. Layer images are first merged again, with the
 * masks recovered from the pure white and pure black areas that the layers carry.
 */
#include "output/OutputImageBuilder.h"

#include <stdexcept>

#include "imaging/BinaryThreshold.h"
#include "imaging/ImageCombination.h"

namespace output {

using imageproc::BinaryImage;
using imageproc::BinaryThreshold;

namespace {

// Recovers the type from the pixel format. An 8-bit image counts as Indexed only if its palette
// holds a non-grey colour; with a grey palette it is Color.
ForegroundType foregroundTypeOf(const QImage& image) {
  if (image.format() == QImage::Format_Mono || image.format() == QImage::Format_MonoLSB) {
    return ForegroundType::BlackWhite;
  }
  if (image.format() == QImage::Format_Indexed8 && !image.isGrayscale()) {
    return ForegroundType::Indexed;
  }
  return ForegroundType::Color;
}

// Thresholding at 255 turns grey 254 black and leaves 255 white. After the inversion 254 is white,
// so background, and 255 is black, so foreground.
std::unique_ptr<OutputImage> buildFromLayers(const QImage& foreground, const QImage& background) {
  if (foreground.isNull() || background.isNull()) {
    // A null layer gives an object whose isNull() is true, not a null pointer or an exception, so
    // callers have to test the result.
    return std::make_unique<OutputImageWithForegroundMask>(QImage(), BinaryImage(),
                                                           ForegroundType::Color);
  }
  // The background layer is pure white where the foreground is.
  const BinaryImage mask = BinaryImage(background, BinaryThreshold(255)).inverted();
  QImage image = background.copy();
  imageproc::combineImages(image, foreground);
  return std::make_unique<OutputImageWithForegroundMask>(image, mask, foregroundTypeOf(foreground));
}

std::unique_ptr<OutputImage> buildFromLayers(const QImage& foreground, const QImage& background,
                                             const QImage& originalBackground) {
  if (foreground.isNull() || background.isNull() || originalBackground.isNull()) {
    return std::make_unique<OutputImageWithOriginalBackgroundMask>(
        QImage(), BinaryImage(), ForegroundType::Color, BinaryImage());
  }
  // The original background is pure white over the foreground, pure black over the background
  // layer.
  const BinaryImage foregroundMask =
      BinaryImage(originalBackground, BinaryThreshold(255)).inverted();
  // Threshold 1 makes only grey 0 black, so greys 1 to 254 fall in neither mask and stay original
  // background.
  const BinaryImage backgroundMask(originalBackground, BinaryThreshold(1));
  QImage image = originalBackground.copy();
  // The white and then the black marker areas are overwritten by their layers, so the fill colours
  // do not show in the combined image.
  imageproc::combineImages(image, foreground, foregroundMask);
  imageproc::combineImages(image, background, backgroundMask);
  return std::make_unique<OutputImageWithOriginalBackgroundMask>(
      image, foregroundMask, foregroundTypeOf(foreground), backgroundMask);
}

}  // namespace

// A part counts as given once its setter has run, even with a null image, and a later call
// replaces it.
OutputImageBuilder& OutputImageBuilder::setImage(const QImage& image) {
  m_image = image;
  return *this;
}

OutputImageBuilder& OutputImageBuilder::setForegroundImage(const QImage& image) {
  m_foregroundImage = image;
  return *this;
}

OutputImageBuilder& OutputImageBuilder::setBackgroundImage(const QImage& image) {
  m_backgroundImage = image;
  return *this;
}

OutputImageBuilder& OutputImageBuilder::setOriginalBackgroundImage(const QImage& image) {
  m_originalBackgroundImage = image;
  return *this;
}

OutputImageBuilder& OutputImageBuilder::setForegroundType(ForegroundType type) {
  m_foregroundType = type;
  return *this;
}

OutputImageBuilder& OutputImageBuilder::setForegroundMask(const BinaryImage& mask) {
  m_foregroundMask = mask;
  return *this;
}

OutputImageBuilder& OutputImageBuilder::setBackgroundMask(const BinaryImage& mask) {
  m_backgroundMask = mask;
  return *this;
}

std::unique_ptr<OutputImage> OutputImageBuilder::build() const {
  // Image, mask and type go first, so layer images set beside them are ignored. Without the type,
  // the same image and mask fall through to the tests below.
  if (m_image && m_foregroundMask && m_foregroundType) {
    if (m_backgroundMask) {
      return std::make_unique<OutputImageWithOriginalBackgroundMask>(
          *m_image, *m_foregroundMask, *m_foregroundType, *m_backgroundMask);
    }
    return std::make_unique<OutputImageWithForegroundMask>(*m_image, *m_foregroundMask,
                                                           *m_foregroundType);
  }
  if (m_foregroundImage && m_backgroundImage) {
    return m_originalBackgroundImage
               ? buildFromLayers(*m_foregroundImage, *m_backgroundImage, *m_originalBackgroundImage)
               : buildFromLayers(*m_foregroundImage, *m_backgroundImage);
  }
  // Layers were not complete, so the image stands alone and any mask that was set is dropped.
  if (m_image) return std::make_unique<OutputImagePlain>(*m_image);
  throw std::invalid_argument("OutputImageBuilder::build(): invalid arguments.");
}

}  // namespace output
