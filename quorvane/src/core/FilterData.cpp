#include "core/FilterData.h"

#include "core/Dpi.h"

FilterData::FilterData(const QImage& image)
    : m_origImage(image),
      m_grayImage(image),
      m_xform(QRectF(image.rect()), Dpi(DotsPerMeter(image))),
      m_imageParams(imageproc::BinaryThreshold(0), true) {}

FilterData::FilterData(const FilterData& other, const ImageTransformation& xform)
    : FilterData(other) {
  m_xform = xform;
}

FilterData::FilterData(const FilterData& other, const ImageSettings::PageParams& imageParams)
    : FilterData(other) {
  m_imageParams = imageParams;
}

int FilterData::thresholdForDarkInk() const {
  return isBlackOnWhite() ? bwThreshold() : 256 - bwThreshold();
}

imageproc::GrayImage FilterData::grayForDarkInk() const {
  return isBlackOnWhite() ? m_grayImage : m_grayImage.inverted();
}
