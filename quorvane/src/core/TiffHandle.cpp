#include "core/TiffHandle.h"

#include <QIODevice>

namespace {

QIODevice& deviceOf(thandle_t handle) { return *static_cast<QIODevice*>(handle); }

tsize_t readFromDevice(thandle_t handle, tdata_t data, tsize_t size) {
  return tsize_t(deviceOf(handle).read(static_cast<char*>(data), size));
}

tsize_t writeToDevice(thandle_t handle, tdata_t data, tsize_t size) {
  return tsize_t(deviceOf(handle).write(static_cast<const char*>(data), size));
}

tsize_t refuse(thandle_t, tdata_t, tsize_t) { return 0; }

toff_t seekDevice(thandle_t handle, toff_t offset, int whence) {
  QIODevice& device = deviceOf(handle);
  qint64 target = qint64(offset);
  if (whence == SEEK_CUR) {
    target += device.pos();
  } else if (whence == SEEK_END) {
    target += device.size();
  }
  // A damaged file points anywhere: past the end of a device being read is no position, and
  // answering with the unchanged one tells libtiff the seek failed.
  const bool reachable = target >= 0 && (device.isWritable() || target <= device.size());
  if (reachable) device.seek(target);
  return toff_t(device.pos());
}

int closeDevice(thandle_t handle) {
  deviceOf(handle).close();
  return 0;
}

toff_t sizeOfDevice(thandle_t handle) { return toff_t(deviceOf(handle).size()); }

int mapNothing(thandle_t, tdata_t*, toff_t*) { return 0; }

void unmapNothing(thandle_t, tdata_t, toff_t) {}

// A few header bytes can declare strips or tiles of any size, and libtiff allocates a buffer
// for one before reading it: no single buffer may exceed what the largest page we load takes
// (16384 x 16384 pixels at 32 bits).
constexpr tmsize_t kMaxSingleAllocation = tmsize_t{1} << 30;

TIFF* openTiff(QIODevice& device, TiffHandle::Mode mode) {
  TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
  TIFFOpenOptionsSetMaxSingleMemAlloc(options, kMaxSingleAllocation);
  TIFF* tiff =
      TIFFClientOpenExt("file", mode == TiffHandle::Read ? "rBm" : "wBm", &device,
                        // Writing reads too: a further page is linked to the one before.
                        readFromDevice, mode == TiffHandle::Write ? writeToDevice : refuse,
                        seekDevice, closeDevice, sizeOfDevice, mapNothing, unmapNothing, options);
  TIFFOpenOptionsFree(options);
  return tiff;
}

}  // namespace

TiffHandle::TiffHandle(QIODevice& device, Mode mode) : m_tiff(openTiff(device, mode)) {}

TiffHandle::~TiffHandle() {
  if (m_tiff) TIFFClose(m_tiff);
}
