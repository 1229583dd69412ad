/*
 * Turns the settings in SCANINFO into one finished image in the context. captureFromBroker
 * refreshes the geometry, builds a request from it and has fetchImage ping the application before
 * asking for a capture. Where the application or camera is unavailable, a rendered message page
 * takes the image's place and the scan still succeeds. Either image then passes the same layout
 * check and conversions before it is stored for Scan to hand out.
 */
#include "driver/ScanCycle.h"

#include <algorithm>
#include <string>

#include "client/BrokerClient.h"
#include "log/WiaLog.h"
#include "placeholder/PixelConversions.h"
#include "placeholder/PlaceholderPage.h"

namespace {

using quendal::wia::Status;

constexpr const char* kTag = "microdriver";
constexpr int kPingBudgetMs = 400;
constexpr int kCaptureBudgetMs = 30000;

quendal::wia::CaptureRequest scanRequest(const SCANINFO& info, const WiaScanContext& context) {
  quendal::wia::CaptureRequest request;
  request.width = static_cast<std::uint32_t>(info.WidthPixels);
  request.lines = static_cast<std::uint32_t>(info.Lines);
  // Threshold scans also ask for grey; the packing to 1 bit happens after the image has arrived.
  request.pixelFormat =
      info.DataType == WIA_DATA_COLOR ? quendal::wia::kColour : quendal::wia::kGrey;
  request.windowLeft = static_cast<std::uint32_t>(std::max<LONG>(0, info.Window_xPos));
  request.windowTop = static_cast<std::uint32_t>(std::max<LONG>(0, info.Window_yPos));
  request.windowWidth = request.width;
  request.windowLines = request.lines;
  // The same conversion as in SetPixelWindow, so bed and window are measured in pixels of the same
  // resolution.
  request.bedWidth = static_cast<std::uint32_t>(
      std::max<std::int64_t>(1, std::int64_t{info.Xresolution} * info.BedWidth / 1000));
  request.bedHeight = static_cast<std::uint32_t>(
      std::max<std::int64_t>(1, std::int64_t{info.Yresolution} * info.BedHeight / 1000));
  request.preview = context.scanMode == 1;
  return request;
}

// The image of this scan: the camera's, or the page that says why there is none.
HRESULT fetchImage(const quendal::wia::CaptureRequest& request,
                   quendal::wia::CapturedImage& image) {
  const std::string& pipe = BrokerClient::wiaPipeName();
  // The short ping finds an absent application within its own budget instead of spending the much
  // longer capture budget.
  const Status probe = BrokerClient::ping(pipe, kPingBudgetMs);
  if (probe == Status::NoDevice || probe == Status::NotPreviewing || probe == Status::Timeout) {
    return renderPlaceholderPage(request, PlaceholderKind::LaunchApplication, image) ? S_OK
                                                                                     : E_FAIL;
  }
  if (probe != Status::Ok) return brokerStatusToHresult(probe);
  const Status status = BrokerClient::capture(request, image, pipe, kCaptureBudgetMs);
  if (status == Status::Ok) return S_OK;
  WiaLog::write(kTag, "Broker capture failed, status=" + std::to_string(static_cast<int>(status)));
  // After a successful ping the causes can be told apart, so each gets its own page, unlike the
  // single page above.
  PlaceholderKind kind;
  switch (status) {
    case Status::NoDevice:
      kind = PlaceholderKind::ConnectCamera;
      break;
    case Status::NotPreviewing:
      kind = PlaceholderKind::CameraBusy;
      break;
    case Status::Timeout:
      kind = PlaceholderKind::LaunchApplication;
      break;
    default:
      return brokerStatusToHresult(status);
  }
  // If the page cannot be drawn either, the caller gets the error of the capture itself.
  return renderPlaceholderPage(request, kind, image) ? S_OK : brokerStatusToHresult(status);
}

}  // namespace

void updateScanGeometry(SCANINFO& info) {
  info.WidthPixels = std::max<LONG>(1, info.WindowXExtent);
  info.Lines = std::max<LONG>(1, info.WindowYExtent);
  switch (info.DataType) {
    case WIA_DATA_THRESHOLD:
      info.PixelBits = 1;
      // Rounds up to whole bytes: 1001 pixels need 126.
      info.WidthBytes = (info.WidthPixels + 7) / 8;
      break;
    case WIA_DATA_GRAYSCALE:
      info.PixelBits = 8;
      info.WidthBytes = info.WidthPixels;
      break;
    default:
      info.DataType = WIA_DATA_COLOR;
      info.PixelBits = 24;
      info.WidthBytes = 3 * info.WidthPixels;
  }
}

HRESULT captureFromBroker(SCANINFO& info, WiaScanContext& context) {
  updateScanGeometry(info);
  const quendal::wia::CaptureRequest request = scanRequest(info, context);
  quendal::wia::CapturedImage image;
  if (const HRESULT fetched = fetchImage(request, image); fetched != S_OK) return fetched;

  const std::uint32_t bytesPerPixel = request.pixelFormat == quendal::wia::kGrey ? 1 : 3;
  // The stride must match exactly, because Scan copies the buffer as it is and the caller counts
  // on rows without padding.
  if (image.width != request.width || image.height != request.lines ||
      image.stride != bytesPerPixel * image.width || image.pixelFormat != request.pixelFormat) {
    WiaLog::write(kTag, "Broker returned incompatible image layout");
    return E_UNEXPECTED;
  }
  // At most one of the two conversions runs, since a threshold scan was requested as grey.
  if (request.pixelFormat == quendal::wia::kColour &&
      !swapRedBlue(image.data, image.width, image.height, image.stride)) {
    WiaLog::write(kTag, "WIA color conversion rejected image layout");
    return E_UNEXPECTED;
  }
  if (info.DataType == WIA_DATA_THRESHOLD &&
      !packThreshold1Bit(image.data, image.width, image.height, image.stride, 128)) {
    WiaLog::write(kTag, "WIA threshold conversion rejected image layout");
    return E_UNEXPECTED;
  }
  // Image and offset are replaced together and only after every check, so a failed scan leaves the
  // former image readable.
  context.image = std::move(image.data);
  context.readOffset = 0;
  return S_OK;
}

HRESULT brokerStatusToHresult(Status status) {
  switch (status) {
    case Status::Ok:
      return S_OK;
    case Status::BadRequest:
      return E_INVALIDARG;
    case Status::NoDevice:
      return WIA_ERROR_OFFLINE;
    case Status::NotPreviewing:
      return WIA_ERROR_BUSY;
    case Status::Timeout:
      return HRESULT_TIMEOUT;
    case Status::Stopping:
      return HRESULT_CANCELLED;
    default:
      return E_FAIL;
  }
}
