#pragma once

#include <tiffio.h>

class QIODevice;

// A libtiff handle over a QIODevice, closed (which closes the device) when it goes away.
class TiffHandle {
 public:
  enum Mode { Read, Write };

  TiffHandle(QIODevice& device, Mode mode);
  ~TiffHandle();
  TiffHandle(const TiffHandle&) = delete;
  TiffHandle& operator=(const TiffHandle&) = delete;

  bool isOpen() const { return m_tiff != nullptr; }
  TIFF* get() const { return m_tiff; }

 private:
  TIFF* m_tiff;
};
