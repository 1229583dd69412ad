// Writes the seed corpora of the scanner pipe's fuzz targets: the records, the requests a driver
// sends and the replies a server gives, each well-formed and in a few broken forms.
//   wia_fuzz_seeds <protocol folder> <request folder> <reply folder>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "WiaFuzzInputs.h"

namespace {

using namespace quendal::wia;
namespace fs = std::filesystem;

// Writes one seed as one file, in binary mode so that no byte is translated. An existing folder is
// accepted, and a seed of the same name is overwritten, so the tool can be run again on the same
// folders.
void save(const fs::path& folder, const std::string& name, const Bytes& bytes) {
  fs::create_directories(folder);
  std::ofstream(folder / name, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

Bytes join(const Bytes& first, const Bytes& second) {
  Bytes bytes = first;
  bytes.insert(bytes.end(), second.begin(), second.end());
  return bytes;
}

template <std::size_t N>
Bytes bytesOf(const std::array<std::uint8_t, N>& array) {
  return Bytes(array.begin(), array.end());
}

// Builds the bytes a client sends. The announced length is taken from the payload, so the result
// is consistent, and broken seeds are made by altering it afterwards.
Bytes request(Command command, std::uint32_t id, const Bytes& payload) {
  RequestHeader header;
  header.command = static_cast<std::uint16_t>(command);
  header.requestId = id;
  header.payloadLength = static_cast<std::uint32_t>(payload.size());
  return join(bytesOf(encode(header)), payload);
}

// Uses the fixed request id of the reply reader, because the driver's exchange refuses a reply
// that carries another id.
Bytes response(std::uint16_t command, Status status, const Bytes& payload) {
  ResponseHeader header;
  header.command = command;
  header.requestId = wia_fuzz::kReplyRequestId;
  header.status = static_cast<std::int32_t>(status);
  header.payloadLength = static_cast<std::uint32_t>(payload.size());
  return join(bytesOf(encode(header)), payload);
}

// Rows are packed without padding: 4 by 3 in colour gives a stride of 12 and 36 bytes, 5 by 2 in
// grey a stride of 5 and 10 bytes. The bytes count upwards and wrap after 255.
CapturedImage image(std::uint32_t width, std::uint32_t height, std::uint32_t format) {
  CapturedImage image;
  image.width = width;
  image.height = height;
  image.pixelFormat = format;
  image.stride = width * (format == kGrey ? 1 : 3);
  image.data.resize(std::size_t{image.stride} * height);
  for (std::size_t i = 0; i < image.data.size(); ++i) image.data[i] = static_cast<std::uint8_t>(i);
  return image;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s PROTOCOL_FOLDER REQUEST_FOLDER REPLY_FOLDER\n", argv[0]);
    return 2;
  }
  const fs::path protocol = argv[1], requests = argv[2], replies = argv[3];

  DeviceCapabilities capabilities{2, 4160, 3104, 300, 300, u"Scripted Camera"};
  const Bytes capabilityBytes = encode(capabilities);
  // The two requests differ in format, in the final flag and in whether the middle fields are
  // zero, so the corpus starts with both kinds of values.
  const CaptureRequest colour{640, 480, kColour, 10, 20, 320, 240, 1280, 960, true};
  const CaptureRequest grey{8, 2, kGrey, 0, 0, 0, 0, 0, 0, false};
  const Bytes colourReply = encodeCaptureReply(image(4, 3, kColour));
  const Bytes greyReply = encodeCaptureReply(image(5, 2, kGrey));

  save(protocol, "request-header", bytesOf(encode(RequestHeader{kMagic, 2, 3, 7, 40})));
  save(protocol, "response-header", bytesOf(encode(ResponseHeader{kMagic, 2, 2, 7, 0, 276})));
  save(protocol, "capabilities", capabilityBytes);
  save(protocol, "capture-request", encode(colour));
  save(protocol, "capture-reply-colour", colourReply);
  save(protocol, "capture-reply-grey", greyReply);

  save(requests, "ping", request(Command::Ping, 1, {}));
  save(requests, "device-info", request(Command::GetDeviceInfo, 2, {}));
  save(requests, "capture-colour", request(Command::Capture, 3, encode(colour)));
  save(requests, "capture-grey", request(Command::Capture, 4, encode(grey)));
  Bytes shortCapture = request(Command::Capture, 5, encode(grey));
  // The header still announces the full payload, so the server meets the end of the stream while
  // reading it.
  shortCapture.resize(shortCapture.size() - 7);
  save(requests, "capture-cut-short", shortCapture);
  Bytes badMagic = request(Command::Ping, 6, {});
  // The first byte belongs to the magic value, so the header is no longer well-formed although its
  // length is right.
  badMagic[0] = 'X';
  save(requests, "bad-magic", badMagic);
  // A ping may carry no payload, so these three bytes make a well-formed header with a length the
  // command does not allow.
  save(requests, "ping-with-payload", request(Command::Ping, 7, {1, 2, 3}));

  // Adds the leading byte from which the reply reader takes the command to send. The answer's own
  // command must be the same number, or the exchange ends as a protocol error before its payload
  // is read.
  const auto selected = [](Command command, const Bytes& answer) {
    return join({static_cast<std::uint8_t>(command)}, answer);
  };
  save(replies, "ping", selected(Command::Ping, response(1, Status::Ok, {})));
  save(replies, "ping-not-previewing",
       selected(Command::Ping, response(1, Status::NotPreviewing, {})));
  save(replies, "device-info",
       selected(Command::GetDeviceInfo, response(2, Status::Ok, capabilityBytes)));
  // The colour image has the size and format the reply reader asks for, while the grey one has
  // neither.
  save(replies, "capture-colour", selected(Command::Capture, response(3, Status::Ok, colourReply)));
  save(replies, "capture-grey", selected(Command::Capture, response(3, Status::Ok, greyReply)));
  Bytes cut = selected(Command::Capture, response(3, Status::Ok, colourReply));
  // Five payload bytes are missing, yet the announced length is still no larger than the whole
  // input, so the reply reader does not skip this seed and the payload read runs into the end.
  cut.resize(cut.size() - 5);
  save(replies, "capture-cut-short", cut);
  return 0;
}
