// The three entry points a scanning service calls.
#include <algorithm>
#include <cstring>
#include <new>

#include "client/BrokerClient.h"
#include "compat/WiaMicrodriver.h"
#include "driver/ScanCycle.h"
#include "driver/WiaScanContext.h"

#define OSTRAWEL_EXPORT __attribute__((visibility("default")))

namespace {

constexpr int kDeviceInfoBudgetMs = 500;
constexpr std::uint32_t kDefaultWidth = 4160;
constexpr std::uint32_t kDefaultHeight = 3104;
constexpr std::uint32_t kDefaultDpi = 300;

// Scan and MicroEntry share state only through this opaque pointer in SCANINFO; it is null after
// CMD_UNINITIALIZE, so callers test it before use.
WiaScanContext* contextOf(const SCANINFO* info) {
  return static_cast<WiaScanContext*>(info->pMicroDriverContext);
}

// Rounds up, for a numerator of 0 or more and a positive denominator. Rounding up lets the bed
// size survive the way back to pixels: 4160 pixels at 300 dpi give 13867, and 300 * 13867 / 1000
// is 4160 again, while 13866 would give 4159.
LONG ceilDivide(std::int64_t numerator, std::int64_t denominator) {
  return static_cast<LONG>((numerator + denominator - 1) / denominator);
}

// The broker is asked only when the context is created. A repeated CMD_INITIALIZE keeps the
// context with its device data and scan mode, but puts the SCANINFO settings back to their
// defaults.
HRESULT initialize(SCANINFO& info) {
  WiaScanContext* context = contextOf(&info);
  if (context == nullptr) {
    context = new (std::nothrow) WiaScanContext;
    if (context == nullptr) return E_OUTOFMEMORY;
    // A failed query does not fail the initialisation: the default sizes stand in for the device
    // and stay for the life of this context.
    if (BrokerClient::queryDeviceInfo(context->device, BrokerClient::wiaPipeName(),
                                      kDeviceInfoBudgetMs) != quendal::wia::Status::Ok) {
      context->device = {0,           kDefaultWidth, kDefaultHeight,
                         kDefaultDpi, kDefaultDpi,   u"Folivox WIA Scanner"};
    }
    info.pMicroDriverContext = context;
  }
  // A successful answer can still hold zeros, and a zero resolution would make ceilDivide divide
  // by zero.
  const auto orDefault = [](std::uint32_t value, std::uint32_t fallback) {
    return static_cast<std::int64_t>(value == 0 ? fallback : value);
  };
  const std::int64_t xDpi = orDefault(context->device.xDpi, kDefaultDpi);
  const std::int64_t yDpi = orDefault(context->device.yDpi, kDefaultDpi);
  const std::int64_t width = orDefault(context->device.width, kDefaultWidth);
  const std::int64_t height = orDefault(context->device.height, kDefaultHeight);

  info.ADF = info.TPA = info.Endorser = 0;
  info.OpticalXResolution = static_cast<LONG>(xDpi);
  info.OpticalYResolution = static_cast<LONG>(yDpi);
  // The bed is kept in thousandths of an inch, independent of the chosen resolution, whereas the
  // window below is in pixels.
  info.BedWidth = std::max<LONG>(1, ceilDivide(width * 1000, xDpi));
  info.BedHeight = std::max<LONG>(1, ceilDivide(height * 1000, yDpi));
  info.IntensityRange = {-1000, 1000, 1};
  info.ContrastRange = {-1000, 1000, 1};
  info.SupportedCompressionType = 0;
  info.SupportedDataTypes = 7;
  info.Intensity = info.Contrast = 0;
  info.Xresolution = static_cast<LONG>(xDpi);
  info.Yresolution = static_cast<LONG>(yDpi);
  info.Window_xPos = info.Window_yPos = 0;
  info.WindowXExtent = static_cast<LONG>(width);
  info.WindowYExtent = static_cast<LONG>(height);
  info.DataType = WIA_DATA_COLOR;
  info.Negative = info.Mirror = info.Compression = 0;
  info.RawDataFormat = 0;
  info.RawPixelOrder = 1;
  info.bNeedDataAlignment = 1;
  info.DelayBetweenRead = 0;
  info.MaxBufferSize = 0x100000;
  info.WidthPixels = std::max<LONG>(1, static_cast<LONG>(width));
  info.Lines = std::max<LONG>(1, static_cast<LONG>(height));
  info.PixelBits = 24;
  info.WidthBytes = 3 * info.WidthPixels;
  return S_OK;
}

}  // namespace

extern "C" OSTRAWEL_EXPORT HRESULT MicroEntry(LONG lCommand, PVAL pValue) {
  if (pValue == nullptr || pValue->pScanInfo == nullptr) return E_INVALIDARG;
  SCANINFO& info = *pValue->pScanInfo;
  switch (lCommand) {
    case CMD_INITIALIZE:
      return initialize(info);
    case CMD_UNINITIALIZE:
      // Deleting null does nothing, so this may be repeated. Clearing the pointer makes a later
      // Scan return E_UNEXPECTED and the next CMD_INITIALIZE build a new context.
      delete contextOf(&info);
      info.pMicroDriverContext = nullptr;
      return S_OK;
    case CMD_SETXRESOLUTION:
      // Only the resolution changes here. The window stays in its old pixel numbers until
      // SetPixelWindow fits a new one to the bed at this resolution.
      info.Xresolution = std::max<LONG>(1, pValue->lVal);
      return S_OK;
    case CMD_SETYRESOLUTION:
      info.Yresolution = std::max<LONG>(1, pValue->lVal);
      return S_OK;
    case CMD_SETCONTRAST:
      info.Contrast = pValue->lVal;
      return S_OK;
    case CMD_SETINTENSITY:
      info.Intensity = pValue->lVal;
      return S_OK;
    case CMD_SETDATATYPE:
      // Checked before storing, because updateScanGeometry would silently turn an unknown type
      // into colour.
      if (pValue->lVal != WIA_DATA_THRESHOLD && pValue->lVal != WIA_DATA_GRAYSCALE &&
          pValue->lVal != WIA_DATA_COLOR) {
        return E_INVALIDARG;
      }
      info.DataType = pValue->lVal;
      // The row size depends on the type: 100 pixels take 13 bytes as threshold, 100 as grey and
      // 300 as colour.
      updateScanGeometry(info);
      return S_OK;
    case CMD_SETNEGATIVE:
      info.Negative = pValue->lVal;
      return S_OK;
    // Accepted without effect: the context, the settings and an image being read stay as they are.
    case CMD_RESETSCANNER:
    case CMD_DIAGNOSTIC:
    case CMD_STI_DEVICERESET:
    case CMD_SETDEVICEKEY:
      return S_OK;
    case CMD_GETSTATUS:
      pValue->lVal = 1;
      if (pValue->pGuid != nullptr) std::memset(pValue->pGuid, 0, sizeof(GUID));
      return S_OK;
    case CMD_GETCAPABILITIES:
      pValue->lVal = 0;
      pValue->pGuid = nullptr;
      pValue->ppButtonNames = nullptr;
      return S_OK;
    case CMD_SETSCANMODE: {
      // Without a context there is nowhere to keep the mode: the same answer Scan gives then.
      WiaScanContext* context = contextOf(&info);
      if (context == nullptr) return E_UNEXPECTED;
      if (pValue->lVal != 0 && pValue->lVal != 1) return E_INVALIDARG;
      // Read when the next SCAN_FIRST builds its request; an image already fetched is not
      // affected.
      context->scanMode = static_cast<std::uint32_t>(pValue->lVal);
      return S_OK;
    }
    default:
      return E_NOTIMPL;
  }
}

// SCAN_FIRST fetches the whole image and returns its first piece, and SCAN_NEXT returns the
// following ones. The end is S_OK with zero bytes: 250000 bytes read through a 100000-byte buffer
// arrive as 100000, 100000, 50000 and 0.
extern "C" OSTRAWEL_EXPORT HRESULT Scan(PSCANINFO pScanInfo, LONG lPhase, PBYTE pBuffer,
                                        LONG lLength, PLONG plReceived) {
  if (pScanInfo == nullptr || plReceived == nullptr) return E_INVALIDARG;
  *plReceived = 0;
  WiaScanContext* context = contextOf(pScanInfo);
  if (context == nullptr) return E_UNEXPECTED;
  std::lock_guard lock(context->mutex);
  switch (lPhase) {
    case SCAN_FIRST:
    case SCAN_NEXT: {
      if (pBuffer == nullptr || lLength <= 0) return E_INVALIDARG;
      if (lPhase == SCAN_FIRST) {
        // Negative HRESULTs are failures. The context is then unchanged, since captureFromBroker
        // stores its result as its last step.
        if (const HRESULT captured = captureFromBroker(*pScanInfo, *context); captured < 0) {
          return captured;
        }
      }
      // Cannot wrap below zero: readOffset grows by at most what is left and returns to 0 whenever
      // the image is replaced or cleared.
      const std::uint64_t left = context->image.size() - context->readOffset;
      const std::uint64_t count =
          std::min<std::uint64_t>(left, static_cast<std::uint64_t>(lLength));
      std::memcpy(pBuffer, context->image.data() + context->readOffset, count);
      context->readOffset += count;
      *plReceived = static_cast<LONG>(count);
      return S_OK;
    }
    case SCAN_FINISHED:
      context->image.clear();
      // clear() alone keeps the capacity, which for a 4160 x 3104 colour image is about 38 MB.
      context->image.shrink_to_fit();
      context->readOffset = 0;
      return S_OK;
    default:
      return E_INVALIDARG;
  }
}

extern "C" OSTRAWEL_EXPORT HRESULT SetPixelWindow(PSCANINFO pScanInfo, LONG x, LONG y, LONG xExtent,
                                                  LONG yExtent) {
  if (pScanInfo == nullptr || x < 0 || y < 0 || xExtent <= 0 || yExtent <= 0) {
    return E_INVALIDARG;
  }
  SCANINFO& info = *pScanInfo;
  // Thousandths of an inch to pixels, multiplied in 64 bits so that a high resolution cannot
  // overflow LONG before the division.
  const LONG fullWidth = static_cast<LONG>(
      std::max<std::int64_t>(1, std::int64_t{info.Xresolution} * info.BedWidth / 1000));
  const LONG fullHeight = static_cast<LONG>(
      std::max<std::int64_t>(1, std::int64_t{info.Yresolution} * info.BedHeight / 1000));
  // The position is limited first, so that at least one pixel remains for the extent: on a
  // 4160-pixel bed x = 5000 becomes 4159 and the width becomes 1.
  info.Window_xPos = std::min(x, fullWidth - 1);
  info.Window_yPos = std::min(y, fullHeight - 1);
  info.WindowXExtent = std::min(xExtent, fullWidth - info.Window_xPos);
  info.WindowYExtent = std::min(yExtent, fullHeight - info.Window_yPos);
  updateScanGeometry(info);
  return S_OK;
}
