/*
 * Finds out which hardware encoders work by opening a small context of each, and remembers the
 * answers for the life of the process. SystemEncoderTable sends every question through
 * hardwareEncoderUsable and its cache; computeHwAccelCaps sums up a table as one record, and
 * hwAccelAvailable answers single kinds from both.
 */
#include "recorder/HwAccelProbe.h"

#include <cstring>
#include <map>
#include <mutex>
#include <string>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/log.h>
}

namespace tavisk {
namespace {

struct EncoderPair {
  const char* h264;
  const char* hevc;
  int kind;
  const char* displayName;
};

// Order is priority: the first entry with a working H.264 encoder becomes the reported
// accelerator.
constexpr EncoderPair kProbeOrder[] = {
    {"h264_nvenc", "hevc_nvenc", 3, "NVENC"},
    {"h264_qsv", "hevc_qsv", 4, "QSV"},
    {"h264_amf", "hevc_amf", 5, "AMF"},
    {"h264_mf", "hevc_mf", 7, "Media Foundation"},
};

bool tryOpenEncoder(const char* name) {
  const AVCodec* codec = avcodec_find_encoder_by_name(name);
  if (codec == nullptr) return false;
  AVCodecContext* context = avcodec_alloc_context3(codec);
  if (context == nullptr) return false;
  context->width = 640;
  context->height = 480;
  context->time_base = AVRational{1, 30};
  context->framerate = AVRational{30, 1};
  context->bit_rate = 1000000;
  context->max_b_frames = 0;
  // The encoder's first listed format is used, so that a wrong pixel format is not what makes the
  // trial fail.
  context->pix_fmt = (codec->pix_fmts != nullptr) ? codec->pix_fmts[0] : AV_PIX_FMT_NV12;
  // Failing to open is the expected answer on most machines; keep FFmpeg from shouting it.
  const int previousLevel = av_log_get_level();
  // The log level is global to FFmpeg, so it has to be restored right after the attempt.
  av_log_set_level(AV_LOG_QUIET);
  const bool opened = avcodec_open2(context, codec, nullptr) == 0;
  av_log_set_level(previousLevel);
  avcodec_free_context(&context);
  return opened;
}

std::mutex usableMutex;                    // guards usableByName
std::map<std::string, bool> usableByName;  // an open attempt is costly: answer each name once

class SystemEncoderTable : public HardwareEncoderTable {
 public:
  bool present(const std::string& name) const override {
    return hardwareEncoderUsable(name.c_str());
  }
};

// The static is initialized once, even when several threads ask at the same time; the first caller
// waits for the whole probe.
const tavisk_hw_accel_caps& cachedCaps() {
  static const tavisk_hw_accel_caps caps = computeHwAccelCaps(systemEncoderTable());
  return caps;
}

}  // namespace

// The lock is held during the trial, so two threads never open the same name twice. Failures are
// cached too: an encoder that becomes usable later is not noticed until the process restarts.
bool hardwareEncoderUsable(const char* name) {
  std::lock_guard lock(usableMutex);
  auto found = usableByName.find(name);
  if (found != usableByName.end()) return found->second;
  const bool usable = tryOpenEncoder(name);
  usableByName.emplace(name, usable);
  return usable;
}

const HardwareEncoderTable& systemEncoderTable() {
  static const SystemEncoderTable table;
  return table;
}

// H.264 and HEVC may come from different entries: with H.264 only on QSV and HEVC only on AMF,
// accel_type is 4, the name is "QSV" and both flags are set. With HEVC alone, type, name and
// maximum size stay zero.
tavisk_hw_accel_caps computeHwAccelCaps(const HardwareEncoderTable& table) {
  tavisk_hw_accel_caps record{};
  for (const EncoderPair& pair : kProbeOrder) {
    if (table.present(pair.h264)) {
      record.h264_available = 1;
      if (record.accel_type == 0) record.accel_type = pair.kind;
    }
    if (table.present(pair.hevc)) record.hevc_available = 1;
  }
  if (record.h264_available) {
    record.max_width = 4096;
    record.max_height = 2160;
    for (const EncoderPair& pair : kProbeOrder) {
      if (pair.kind == record.accel_type) {
        // The record starts zeroed and the last byte is never written, so the name stays
        // terminated even if cut short.
        std::strncpy(record.name, pair.displayName, sizeof record.name - 1);
      }
    }
  }
  return record;
}

// Kinds 3 to 7, where they consult the table, ask about H.264 only; kind 1 is also satisfied by
// HEVC alone.
bool hwAccelAvailable(int kind, const tavisk_hw_accel_caps& caps,
                      const HardwareEncoderTable& table) {
  switch (kind) {
    case 1:
      return caps.h264_available == 1 || caps.hevc_available == 1;
    case 2:
      return false;
    case 3:
      return table.present("h264_nvenc");
    case 4:
      return table.present("h264_qsv");
    case 5:
      return table.present("h264_amf");
    case 6:
      return table.present("h264_vaapi");
    case 7:
      return table.present("h264_mf");
    case 8:
      return caps.accel_type == 8;
    case 0:  // software encoding, always there
      return true;
    default:  // not an encoder kind: nothing to be available
      return false;
  }
}

void probeHwAccelCaps(tavisk_hw_accel_caps* out) {
  if (out == nullptr) return;
  *out = cachedCaps();
}

bool isHwAccelAvailable(int kind) {
  return hwAccelAvailable(kind, cachedCaps(), systemEncoderTable());
}

}  // namespace tavisk
