#pragma once

#include <QImage>

#include "imaging/BinaryImage.h"

class DotsPerMeter;

namespace output {

// How the foreground layer of a split page is stored.
enum class ForegroundType : int { Color = 0, BlackWhite = 1, Indexed = 2 };

// A rendered page: the combined image, and for split pages what the layer files are made of.
class OutputImage {
 public:
  virtual ~OutputImage() = default;
  virtual QImage toImage() const = 0;
  virtual bool isNull() const = 0;
  virtual void setDpm(const DotsPerMeter& dpm) = 0;
  operator QImage() const { return toImage(); }
};

// The layers of a split page.
class OutputImageWithForeground : public virtual OutputImage {
 public:
  virtual QImage foregroundImage() const = 0;
  virtual QImage backgroundImage() const = 0;
};

// The layers of a split page that also keeps its original background.
class OutputImageWithOriginalBackground : public virtual OutputImageWithForeground {
 public:
  virtual QImage originalBackgroundImage() const = 0;
};

class OutputImagePlain : public virtual OutputImage {
 public:
  explicit OutputImagePlain(const QImage& image) : m_image(image) {}

  QImage toImage() const override { return m_image; }
  bool isNull() const override { return m_image.isNull(); }
  void setDpm(const DotsPerMeter& dpm) override;

 private:
  QImage m_image;
};

// Foreground where the mask is black, background elsewhere.
class OutputImageWithForegroundMask : public OutputImagePlain,
                                      public virtual OutputImageWithForeground {
 public:
  OutputImageWithForegroundMask(const QImage& image, const imageproc::BinaryImage& foregroundMask,
                                ForegroundType foregroundType);

  bool isNull() const override;
  QImage foregroundImage() const override;
  QImage backgroundImage() const override;

 protected:
  const imageproc::BinaryImage& foregroundMask() const { return m_foregroundMask; }

 private:
  imageproc::BinaryImage m_foregroundMask;
  ForegroundType m_foregroundType;
};

// As above, and the background layer only where the background mask is black.
class OutputImageWithOriginalBackgroundMask : public OutputImageWithForegroundMask,
                                              public virtual OutputImageWithOriginalBackground {
 public:
  OutputImageWithOriginalBackgroundMask(const QImage& image,
                                        const imageproc::BinaryImage& foregroundMask,
                                        ForegroundType foregroundType,
                                        const imageproc::BinaryImage& backgroundMask);

  bool isNull() const override;
  QImage backgroundImage() const override;
  // Pure white over the foreground, pure black over the background layer.
  QImage originalBackgroundImage() const override;

 private:
  imageproc::BinaryImage m_backgroundMask;
};

}  // namespace output
