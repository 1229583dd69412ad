/*
 * Cuts one combined image into layers by masks whose black pixels mark what belongs to a layer.
 * The foreground mask parts the foreground from the rest, and the background mask parts that rest
 * into background and original background. White or black fills the places a layer leaves out, so
 * that the layers can be merged again.
 */
#include "output/OutputImage.h"

#include "core/Dpi.h"
#include "imaging/ImageCombination.h"
#include "imaging/Posterizer.h"

namespace output {

using imageproc::applyMask;
using imageproc::BinaryImage;

// Layers are cut from copies of m_image, so a resolution set later does not reach layers already
// returned.
void OutputImagePlain::setDpm(const DotsPerMeter& dpm) {
  m_image.setDotsPerMeterX(dpm.horizontal());
  m_image.setDotsPerMeterY(dpm.vertical());
}

OutputImageWithForegroundMask::OutputImageWithForegroundMask(const QImage& image,
                                                             const BinaryImage& foregroundMask,
                                                             ForegroundType foregroundType)
    : OutputImagePlain(image), m_foregroundMask(foregroundMask), m_foregroundType(foregroundType) {}

bool OutputImageWithForegroundMask::isNull() const {
  return OutputImagePlain::isNull() || m_foregroundMask.isNull();
}

QImage OutputImageWithForegroundMask::foregroundImage() const {
  QImage image = toImage().copy();
  // applyMask() keeps what lies under black mask pixels: grey 40 under black stays 40 here and
  // becomes 255 in backgroundImage().
  applyMask(image, m_foregroundMask, imageproc::WHITE);
  switch (m_foregroundType) {
    case ForegroundType::BlackWhite:
      return image.convertToFormat(QImage::Format_Mono);
    case ForegroundType::Indexed:
      return imageproc::Posterizer::buildPalette(image);
    case ForegroundType::Color:
      break;
  }
  return image;
}

QImage OutputImageWithForegroundMask::backgroundImage() const {
  QImage image = toImage().copy();
  applyMask(image, m_foregroundMask.inverted(), imageproc::WHITE);
  return image;
}

OutputImageWithOriginalBackgroundMask::OutputImageWithOriginalBackgroundMask(
    const QImage& image, const BinaryImage& foregroundMask, ForegroundType foregroundType,
    const BinaryImage& backgroundMask)
    : OutputImageWithForegroundMask(image, foregroundMask, foregroundType),
      m_backgroundMask(backgroundMask) {}

bool OutputImageWithOriginalBackgroundMask::isNull() const {
  return OutputImageWithForegroundMask::isNull() || m_backgroundMask.isNull();
}

QImage OutputImageWithOriginalBackgroundMask::backgroundImage() const {
  QImage image = OutputImageWithForegroundMask::backgroundImage();
  applyMask(image, m_backgroundMask, imageproc::WHITE);
  return image;
}

QImage OutputImageWithOriginalBackgroundMask::originalBackgroundImage() const {
  // The base version is needed here: the override has already whitened everything outside the
  // background mask, the original background included.
  QImage image = OutputImageWithForegroundMask::backgroundImage();
  applyMask(image, m_backgroundMask.inverted(), imageproc::BLACK);
  return image;
}

}  // namespace output
