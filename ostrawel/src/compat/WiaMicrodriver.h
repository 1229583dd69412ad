// The scanner microdriver records and values the driver's entry points use, written for Linux
// where the platform's own headers do not exist. Field names follow the platform's.
#pragma once

#include <cstdint>

using LONG = std::int32_t;
using HRESULT = std::int32_t;
using BYTE = std::uint8_t;
using PBYTE = BYTE*;
using PLONG = LONG*;

// The fields add up to 4 + 2 + 2 + 8 = 16 bytes without padding, the standard size of a GUID.
struct GUID {
  std::uint32_t Data1;
  std::uint16_t Data2;
  std::uint16_t Data3;
  std::uint8_t Data4[8];
};

struct RANGEVALUE {
  LONG lMin;
  LONG lMax;
  LONG lStep;
};

// The state of one scanner, passed by pointer to the scan calls and reachable through VAL for
// commands. Both sides read and write it in place, so field order and widths are part of the
// interface.
struct SCANINFO {
  LONG ADF;
  LONG TPA;
  LONG Endorser;
  LONG OpticalXResolution;
  LONG OpticalYResolution;
  // A bed 8.5 inches wide is 8500 here.
  LONG BedWidth;   // thousandths of an inch
  LONG BedHeight;  // thousandths of an inch
  RANGEVALUE IntensityRange;
  RANGEVALUE ContrastRange;
  LONG SupportedCompressionType;
  LONG SupportedDataTypes;
  LONG WidthPixels;
  LONG WidthBytes;
  LONG Lines;
  // Takes one of the WIA_DATA values below.
  LONG DataType;
  LONG PixelBits;
  LONG Intensity;
  LONG Contrast;
  LONG Xresolution;
  LONG Yresolution;
  LONG Window_xPos;
  LONG Window_yPos;
  LONG WindowXExtent;
  LONG WindowYExtent;
  LONG Negative;
  LONG Mirror;
  LONG Compression;
  LONG RawDataFormat;
  LONG RawPixelOrder;
  LONG bNeedDataAlignment;
  LONG DelayBetweenRead;
  LONG MaxBufferSize;
  void* pMicroDriverContext;
};
using PSCANINFO = SCANINFO*;

// One argument record serves all commands, and the command decides which members carry meaning.
// The pointers refer to storage held elsewhere.
struct VAL {
  LONG lVal;
  double dblVal;
  GUID* pGuid;
  PSCANINFO pScanInfo;
  char** ppButtonNames;
};
using PVAL = VAL*;

constexpr HRESULT S_OK = 0;
// HRESULT is signed and its top bit marks failure, so failures are negative: 0x80004001 becomes
// -2147467263. The literal does not fit a signed 32-bit value, hence the explicit cast.
constexpr HRESULT E_NOTIMPL = static_cast<HRESULT>(0x80004001);
constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005);
constexpr HRESULT E_UNEXPECTED = static_cast<HRESULT>(0x8000FFFF);
constexpr HRESULT E_OUTOFMEMORY = static_cast<HRESULT>(0x8007000E);
constexpr HRESULT E_INVALIDARG = static_cast<HRESULT>(0x80070057);
constexpr HRESULT WIA_ERROR_OFFLINE = static_cast<HRESULT>(0x80210005);
constexpr HRESULT WIA_ERROR_BUSY = static_cast<HRESULT>(0x80210006);
// This and the next value wrap Win32 error codes in the low 16 bits: 0x05B4 is 1460, 0x04C7 is
// 1223.
constexpr HRESULT HRESULT_TIMEOUT = static_cast<HRESULT>(0x800705B4);
constexpr HRESULT HRESULT_CANCELLED = static_cast<HRESULT>(0x800704C7);

// Microdriver commands.
constexpr LONG CMD_INITIALIZE = 100;
// The caller sends these numbers, so they are fixed and the gaps between them must stay.
constexpr LONG CMD_UNINITIALIZE = 101;
constexpr LONG CMD_SETXRESOLUTION = 102;
constexpr LONG CMD_SETYRESOLUTION = 103;
constexpr LONG CMD_SETCONTRAST = 104;
constexpr LONG CMD_SETINTENSITY = 105;
constexpr LONG CMD_SETDATATYPE = 106;
constexpr LONG CMD_SETNEGATIVE = 109;
constexpr LONG CMD_RESETSCANNER = 128;
constexpr LONG CMD_GETSTATUS = 129;
constexpr LONG CMD_DIAGNOSTIC = 130;
constexpr LONG CMD_STI_DEVICERESET = 131;
constexpr LONG CMD_GETCAPABILITIES = 132;
constexpr LONG CMD_SETSCANMODE = 135;
constexpr LONG CMD_SETDEVICEKEY = 136;

// Scan phases.
constexpr LONG SCAN_FIRST = 10;
// A scan opens with SCAN_FIRST, continues with SCAN_NEXT for further data and ends with
// SCAN_FINISHED.
constexpr LONG SCAN_NEXT = 20;
constexpr LONG SCAN_FINISHED = 30;

// Data types.
constexpr LONG WIA_DATA_THRESHOLD = 0;
constexpr LONG WIA_DATA_DITHER = 1;
constexpr LONG WIA_DATA_GRAYSCALE = 2;
constexpr LONG WIA_DATA_COLOR = 3;

extern "C" {
// C linkage keeps these names unmangled, so a host can look them up by plain name.
HRESULT MicroEntry(LONG lCommand, PVAL pValue);
// The caller supplies the buffer and its length, and the count of bytes delivered goes back
// through plReceived.
HRESULT Scan(PSCANINFO pScanInfo, LONG lPhase, PBYTE pBuffer, LONG lLength, PLONG plReceived);
HRESULT SetPixelWindow(PSCANINFO pScanInfo, LONG x, LONG y, LONG xExtent, LONG yExtent);
}
