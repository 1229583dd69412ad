#include "sane/SaneScanner.h"

#include <sane/saneopts.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr double kMmPerInch = 25.4;
const SANE_String_Const kModes[] = {SANE_VALUE_SCAN_MODE_COLOR, SANE_VALUE_SCAN_MODE_GRAY,
                                    SANE_VALUE_SCAN_MODE_LINEART, nullptr};
constexpr std::size_t kModeSize = 16;

HRESULT command(SCANINFO& info, LONG number, LONG value) {
  VAL val{};
  val.lVal = value;
  val.pScanInfo = &info;
  return MicroEntry(number, &val);
}

SANE_Status toSaneStatus(HRESULT result) {
  switch (result) {
    case S_OK:
      return SANE_STATUS_GOOD;
    case E_INVALIDARG:
      return SANE_STATUS_INVAL;
    case WIA_ERROR_BUSY:
      return SANE_STATUS_DEVICE_BUSY;
    case E_OUTOFMEMORY:
      return SANE_STATUS_NO_MEM;
    case HRESULT_CANCELLED:
      return SANE_STATUS_CANCELLED;
    default:
      return SANE_STATUS_IO_ERROR;
  }
}

SANE_Option_Descriptor number(const char* name, const char* title, const char* desc,
                              SANE_Value_Type type, SANE_Unit unit, const SANE_Range* range) {
  SANE_Option_Descriptor d{};
  d.name = name;
  d.title = title;
  d.desc = desc;
  d.type = type;
  d.unit = unit;
  d.size = sizeof(SANE_Word);
  d.cap = SANE_CAP_SOFT_SELECT | SANE_CAP_SOFT_DETECT;
  d.constraint_type = SANE_CONSTRAINT_RANGE;
  d.constraint.range = range;
  return d;
}

}  // namespace

SaneScanner::SaneScanner() {
  initialised_ = command(info_, CMD_INITIALIZE, 0) == S_OK;
  xRange_ = {0, SANE_FIX(bedWidthMm()), 0};
  yRange_ = {0, SANE_FIX(bedHeightMm()), 0};
  window_[2] = xRange_.max;
  window_[3] = yRange_.max;
  resolution_ = std::max<LONG>(1, info_.OpticalXResolution);

  SANE_Option_Descriptor& count = descriptors_[kOptionCount];
  count.name = SANE_NAME_NUM_OPTIONS;
  count.title = SANE_TITLE_NUM_OPTIONS;
  count.desc = SANE_DESC_NUM_OPTIONS;
  count.type = SANE_TYPE_INT;
  count.size = sizeof(SANE_Word);
  count.cap = SANE_CAP_SOFT_DETECT;

  SANE_Option_Descriptor& mode = descriptors_[kMode];
  mode.name = SANE_NAME_SCAN_MODE;
  mode.title = SANE_TITLE_SCAN_MODE;
  mode.desc = SANE_DESC_SCAN_MODE;
  mode.type = SANE_TYPE_STRING;
  mode.size = kModeSize;
  mode.cap = SANE_CAP_SOFT_SELECT | SANE_CAP_SOFT_DETECT;
  mode.constraint_type = SANE_CONSTRAINT_STRING_LIST;
  mode.constraint.string_list = kModes;

  descriptors_[kResolution] =
      number(SANE_NAME_SCAN_RESOLUTION, SANE_TITLE_SCAN_RESOLUTION, SANE_DESC_SCAN_RESOLUTION,
             SANE_TYPE_INT, SANE_UNIT_DPI, &resolutionRange_);
  descriptors_[kTopLeftX] = number(SANE_NAME_SCAN_TL_X, SANE_TITLE_SCAN_TL_X, SANE_DESC_SCAN_TL_X,
                                   SANE_TYPE_FIXED, SANE_UNIT_MM, &xRange_);
  descriptors_[kTopLeftY] = number(SANE_NAME_SCAN_TL_Y, SANE_TITLE_SCAN_TL_Y, SANE_DESC_SCAN_TL_Y,
                                   SANE_TYPE_FIXED, SANE_UNIT_MM, &yRange_);
  descriptors_[kBottomRightX] =
      number(SANE_NAME_SCAN_BR_X, SANE_TITLE_SCAN_BR_X, SANE_DESC_SCAN_BR_X, SANE_TYPE_FIXED,
             SANE_UNIT_MM, &xRange_);
  descriptors_[kBottomRightY] =
      number(SANE_NAME_SCAN_BR_Y, SANE_TITLE_SCAN_BR_Y, SANE_DESC_SCAN_BR_Y, SANE_TYPE_FIXED,
             SANE_UNIT_MM, &yRange_);
}

SaneScanner::~SaneScanner() {
  cancel();
  if (initialised_) command(info_, CMD_UNINITIALIZE, 0);
}

double SaneScanner::bedWidthMm() const { return info_.BedWidth * kMmPerInch / 1000.0; }
double SaneScanner::bedHeightMm() const { return info_.BedHeight * kMmPerInch / 1000.0; }

const SANE_Option_Descriptor* SaneScanner::descriptor(SANE_Int option) const {
  return option >= 0 && option < kOptions ? &descriptors_[option] : nullptr;
}

SANE_Status SaneScanner::control(SANE_Int option, SANE_Action action, void* value, SANE_Int* info) {
  if (info != nullptr) *info = 0;
  if (option < 0 || option >= kOptions || value == nullptr) return SANE_STATUS_INVAL;
  if (scanning_) return SANE_STATUS_DEVICE_BUSY;
  if (action == SANE_ACTION_GET_VALUE) {
    switch (option) {
      case kOptionCount:
        *static_cast<SANE_Word*>(value) = kOptions;
        break;
      case kMode:
        std::strncpy(static_cast<char*>(value), mode_.c_str(), kModeSize);
        break;
      case kResolution:
        *static_cast<SANE_Word*>(value) = resolution_;
        break;
      default:
        *static_cast<SANE_Word*>(value) = window_[option - kTopLeftX];
    }
    return SANE_STATUS_GOOD;
  }
  if (action != SANE_ACTION_SET_VALUE || option == kOptionCount) return SANE_STATUS_INVAL;
  if (option == kMode) {
    const char* wanted = static_cast<const char*>(value);
    const auto* found = std::find_if(kModes, kModes + 3, [wanted](SANE_String_Const mode) {
      return std::strcmp(mode, wanted) == 0;
    });
    if (found == kModes + 3) return SANE_STATUS_INVAL;
    mode_ = *found;
  } else if (option == kResolution) {
    resolution_ =
        std::clamp(*static_cast<SANE_Word*>(value), resolutionRange_.min, resolutionRange_.max);
  } else {
    const SANE_Range& range = option == kTopLeftX || option == kBottomRightX ? xRange_ : yRange_;
    window_[option - kTopLeftX] = std::clamp(*static_cast<SANE_Word*>(value), range.min, range.max);
  }
  if (info != nullptr) *info = SANE_INFO_RELOAD_PARAMS;
  return SANE_STATUS_GOOD;
}

SANE_Status SaneScanner::applyOptions() {
  const LONG dataType = mode_ == SANE_VALUE_SCAN_MODE_COLOR  ? WIA_DATA_COLOR
                        : mode_ == SANE_VALUE_SCAN_MODE_GRAY ? WIA_DATA_GRAYSCALE
                                                             : WIA_DATA_THRESHOLD;
  command(info_, CMD_SETXRESOLUTION, resolution_);
  command(info_, CMD_SETYRESOLUTION, resolution_);
  if (command(info_, CMD_SETDATATYPE, dataType) != S_OK) return SANE_STATUS_INVAL;
  const auto pixels = [this](SANE_Fixed mm) {
    return static_cast<LONG>(std::lround(SANE_UNFIX(mm) / kMmPerInch * resolution_));
  };
  const LONG left = pixels(std::min(window_[0], window_[2]));
  const LONG top = pixels(std::min(window_[1], window_[3]));
  const LONG right = pixels(std::max(window_[0], window_[2]));
  const LONG bottom = pixels(std::max(window_[1], window_[3]));
  return toSaneStatus(SetPixelWindow(&info_, left, top, std::max<LONG>(1, right - left),
                                     std::max<LONG>(1, bottom - top)));
}

SANE_Status SaneScanner::parameters(SANE_Parameters& parameters) {
  if (!scanning_) {
    if (const SANE_Status status = applyOptions(); status != SANE_STATUS_GOOD) return status;
  }
  parameters.format = info_.DataType == WIA_DATA_COLOR ? SANE_FRAME_RGB : SANE_FRAME_GRAY;
  parameters.last_frame = SANE_TRUE;
  parameters.bytes_per_line = info_.WidthBytes;
  parameters.pixels_per_line = info_.WidthPixels;
  parameters.lines = info_.Lines;
  parameters.depth = info_.DataType == WIA_DATA_THRESHOLD ? 1 : 8;
  return SANE_STATUS_GOOD;
}

SANE_Status SaneScanner::start() {
  if (scanning_) return SANE_STATUS_DEVICE_BUSY;
  if (const SANE_Status status = applyOptions(); status != SANE_STATUS_GOOD) return status;
  image_.clear();
  readOffset_ = 0;
  std::vector<BYTE> chunk(
      static_cast<std::size_t>(info_.MaxBufferSize > 0 ? info_.MaxBufferSize : 0x100000));
  LONG phase = SCAN_FIRST;
  for (;;) {
    LONG received = 0;
    const HRESULT result =
        Scan(&info_, phase, chunk.data(), static_cast<LONG>(chunk.size()), &received);
    if (result != S_OK) {
      LONG ignored = 0;
      Scan(&info_, SCAN_FINISHED, nullptr, 0, &ignored);
      return toSaneStatus(result);
    }
    if (received == 0) break;
    image_.insert(image_.end(), chunk.begin(), chunk.begin() + received);
    phase = SCAN_NEXT;
  }
  LONG ignored = 0;
  Scan(&info_, SCAN_FINISHED, nullptr, 0, &ignored);
  // SANE's line art has a set bit for black, the driver's for a light pixel.
  if (info_.DataType == WIA_DATA_THRESHOLD) {
    for (SANE_Byte& byte : image_) byte = static_cast<SANE_Byte>(~byte);
  }
  scanning_ = true;
  return SANE_STATUS_GOOD;
}

SANE_Status SaneScanner::read(SANE_Byte* data, SANE_Int maxLength, SANE_Int* length) {
  if (length != nullptr) *length = 0;
  if (data == nullptr || length == nullptr || maxLength < 0) return SANE_STATUS_INVAL;
  if (!scanning_) return SANE_STATUS_CANCELLED;
  if (readOffset_ >= image_.size()) {
    scanning_ = false;
    return SANE_STATUS_EOF;
  }
  const std::size_t count = std::min(image_.size() - readOffset_, std::size_t(maxLength));
  std::memcpy(data, image_.data() + readOffset_, count);
  readOffset_ += count;
  *length = static_cast<SANE_Int>(count);
  return SANE_STATUS_GOOD;
}

void SaneScanner::cancel() {
  scanning_ = false;
  image_.clear();
  image_.shrink_to_fit();
  readOffset_ = 0;
}
