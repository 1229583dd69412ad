/*
 * Sets up inputs for recorder tests and inspects what the recorder leaves behind. Stream facts and
 * pixel colours come from the text or raw bytes that ffprobe and ffmpeg print, while the box list
 * is read straight from the file. Log lines arrive through a process-wide callback and are kept
 * under a mutex, since they can come from another thread than the one asking. The waits poll the
 * recorder's public getters, so a file is best probed once recording has finished.
 */
#include "RecorderTestSupport.h"

#include <array>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <opencv2/core.hpp>
#include <sstream>
#include <thread>

namespace recordertest {
namespace {

// Returns only what the command prints to standard output. The exit status is dropped and a pipe
// that can't be opened gives an empty string, so callers judge failure by missing output.
std::string run(const std::string& command) {
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  std::string output;
  if (!pipe) return output;
  std::array<char, 4096> buffer{};
  size_t read;
  while ((read = fread(buffer.data(), 1, buffer.size(), pipe.get())) > 0) {
    output.append(buffer.data(), read);
  }
  return output;
}

std::string quoted(const std::filesystem::path& file) { return "'" + file.string() + "'"; }

}  // namespace

tavisk_recorder_config softwareConfig(const std::string& path, int32_t width, int32_t height) {
  tavisk_recorder_config config{};
  // The configuration borrows the characters of `path`, so the caller's string must outlive each
  // use of the result; a temporary would leave a dangling pointer.
  config.output_path = path.c_str();
  config.video = {0, width, height, 30, 2000, 12000, 1, 2, 2, 80, 0};
  return config;
}

tavisk::testing::ImagePtr solidFrame(int32_t width, int32_t height, uint8_t blue, uint8_t green,
                                     uint8_t red, int32_t channels, int32_t format) {
  // OpenCV stores the scalar's values in channel order, so format 3 needs red first: blue 10 and
  // red 200 begin each pixel with 200 there, otherwise with 10. The fourth value matters only for
  // four channels.
  cv::Scalar colour =
      format == 3 ? cv::Scalar(red, green, blue, 255) : cv::Scalar(blue, green, red, 255);
  cv::Mat mat(height, width, CV_8UC(channels), colour);
  return tavisk::testing::imageOf(mat, format);
}

RecorderLog::RecorderLog() { tavisk_set_log_callback(&RecorderLog::onLog, this); }
// Unregisters before the members are destroyed, so that no later message is sent to a dead object.
RecorderLog::~RecorderLog() { tavisk_set_log_callback(nullptr, nullptr); }

void RecorderLog::onLog(tavisk_log_level, const char*, const char* message, void* self) {
  auto* log = static_cast<RecorderLog*>(self);
  std::lock_guard lock(log->mutex);
  log->lines.emplace_back(message);
}

bool RecorderLog::contains(const std::string& text) {
  std::lock_guard lock(mutex);
  for (const std::string& line : lines) {
    if (line == text) return true;
  }
  return false;
}

int RecorderLog::count(const std::string& fragment) {
  std::lock_guard lock(mutex);
  int found = 0;
  // Adds one per matching line, even when the fragment occurs twice in it.
  for (const std::string& line : lines) found += line.find(fragment) != std::string::npos;
  return found;
}

std::vector<ProbedStream> probeStreams(const std::filesystem::path& file) {
  const std::string output =
      run("ffprobe -v error -count_packets -show_entries "
          "stream=codec_type,codec_name,width,height,nb_read_packets -of csv=p=0 " +
          quoted(file) + " 2>/dev/null");
  std::vector<ProbedStream> streams;
  std::istringstream lines(output);
  std::string line;
  while (std::getline(lines, line)) {
    // codec_name,codec_type,[width,height,]nb_read_packets
    std::vector<std::string> fields;
    std::istringstream parts(line);
    std::string field;
    while (std::getline(parts, field, ',')) fields.push_back(field);
    if (fields.size() < 3) continue;
    ProbedStream stream;
    stream.codecName = fields[0];
    stream.codecType = fields[1];
    if (stream.codecType == "video" && fields.size() >= 5) {
      stream.width = std::stoi(fields[2]);
      stream.height = std::stoi(fields[3]);
    }
    // The packet count is last for each kind of stream: "h264,video,320,240,30" and "aac,audio,30"
    // both give 30.
    stream.frames = std::stoi(fields.back());
    streams.push_back(stream);
  }
  return streams;
}

std::vector<std::string> topLevelBoxes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<std::string> boxes;
  for (;;) {
    unsigned char header[8];
    if (!in.read(reinterpret_cast<char*>(header), 8)) break;
    // Sizes are big-endian and include the header: bytes 00 00 00 20 mean 32, leaving 24 to skip.
    uint64_t size = (uint64_t{header[0]} << 24) | (header[1] << 16) | (header[2] << 8) | header[3];
    boxes.emplace_back(reinterpret_cast<char*>(header + 4), 4);
    uint64_t skip = size - 8;
    // Size 1 announces a 64-bit size after the type, so 16 bytes are already consumed.
    if (size == 1) {
      unsigned char large[8];
      if (!in.read(reinterpret_cast<char*>(large), 8)) break;
      size = 0;
      for (unsigned char byte : large) size = (size << 8) | byte;
      skip = size - 16;
    } else if (size < 8) {
      // Size 0 means the box runs to the end of the file, so nothing can follow; its type is
      // already listed.
      break;
    }
    in.seekg(static_cast<std::streamoff>(skip), std::ios::cur);
  }
  return boxes;
}

std::vector<int> centreColour(const std::filesystem::path& file) {
  const std::string size =
      run("ffprobe -v error -select_streams v:0 -show_entries "
          "stream=width,height -of csv=p=0 " +
          quoted(file));
  int width = 0;
  int height = 0;
  if (std::sscanf(size.c_str(), "%d,%d", &width, &height) != 2 || width <= 0) return {};
  const std::string pixels = run("ffmpeg -v error -i " + quoted(file) +
                                 " -frames:v 1 -f rawvideo -pix_fmt rgb24 - 2>/dev/null");
  // Rows are packed at three bytes per pixel: for 320x240 this is (120 * 320 + 160) * 3 = 115680.
  const size_t at = (static_cast<size_t>(height / 2) * width + width / 2) * 3;
  if (pixels.size() < at + 3) return {};
  return {static_cast<unsigned char>(pixels[at]), static_cast<unsigned char>(pixels[at + 1]),
          static_cast<unsigned char>(pixels[at + 2])};
}

namespace {
// Condition waits on the recorder's own counters; the bound (about 20 s) only ends a hung test.
template <typename Done>
bool pollUntil(Done done) {
  for (int i = 0; i < 20000; ++i) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // Looks once more, as the condition may have come true during the last sleep.
  return done();
}
}  // namespace

bool waitForWritten(tavisk_recorder_handle handle, int32_t count) {
  return pollUntil([&] {
    tavisk_recorder_stats stats{};
    // Compares with >= because the counter can pass `count` between two polls; a failed query just
    // means another try.
    return tavisk_recorder_get_stats(handle, &stats) == 0 && stats.frames_written >= count;
  });
}

bool waitForState(tavisk_recorder_handle handle, int32_t state) {
  // Sees only the state at each poll, so a state held for less than the polling interval can be
  // missed.
  return pollUntil([&] { return tavisk_recorder_get_state(handle) == state; });
}

TempFolder::TempFolder() {
  // mkdtemp replaces the X characters in place, which needs a writable array rather than a
  // literal.
  char pattern[] = "/tmp/tavisk-recorder-XXXXXX";
  root = mkdtemp(pattern);
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::filesystem::remove_all(root, ignored);
}

}  // namespace recordertest
