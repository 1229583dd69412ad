#pragma once

#include <QImage>

#include "core/ImageSettings.h"
#include "core/ImageTransformation.h"
#include "imaging/GrayImage.h"

// The per-page data that travels from stage task to stage task, by value.
class FilterData {
 public:
  explicit FilterData(const QImage& image);
  FilterData(const FilterData& other, const ImageTransformation& xform);
  FilterData(const FilterData& other, const ImageSettings::PageParams& imageParams);

  const QImage& origImage() const { return m_origImage; }
  const imageproc::GrayImage& grayImage() const { return m_grayImage; }
  const ImageTransformation& xform() const { return m_xform; }
  const ImageSettings::PageParams& imageParams() const { return m_imageParams; }

  int bwThreshold() const { return m_imageParams.getBwThreshold(); }
  bool isBlackOnWhite() const { return m_imageParams.isBlackOnWhite(); }
  // Threshold and grey image as if the ink were dark on light paper.
  int thresholdForDarkInk() const;
  imageproc::GrayImage grayForDarkInk() const;

 private:
  QImage m_origImage;
  imageproc::GrayImage m_grayImage;
  ImageTransformation m_xform;
  ImageSettings::PageParams m_imageParams;
};
