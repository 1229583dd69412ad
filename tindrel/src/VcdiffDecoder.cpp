#include "VcdiffDecoder.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>

#include "SourceBlocks.h"
#include "VcdiffCodeTable.h"
#include "VcdiffVarint.h"

namespace tindrel::vcdiff {
namespace {

constexpr std::uint8_t kMagic[4] = {0xd6, 0xc3, 0xc4, 0x00};

// File header indicator bits.
constexpr std::uint8_t kHeaderSecondary = 0x01;
constexpr std::uint8_t kHeaderCodeTable = 0x02;
constexpr std::uint8_t kHeaderApplication = 0x04;
// Window indicator bits (the checksum bit is xdelta3's).
constexpr std::uint8_t kWindowSource = 0x01;
constexpr std::uint8_t kWindowTarget = 0x02;
constexpr std::uint8_t kWindowChecksum = 0x04;
// Delta indicator bits: which sections went through the secondary compressor.
constexpr std::uint8_t kDataCompressed = 0x01;
constexpr std::uint8_t kInstructionsCompressed = 0x02;
constexpr std::uint8_t kAddressesCompressed = 0x04;

// Secondary compressor ids xdelta3 writes.
constexpr int kSecondaryDjw = 1;
constexpr int kSecondaryLzma = 2;
constexpr int kSecondaryFgk = 16;

std::size_t varintLength(std::uint64_t value) {
  std::size_t length = 1;
  while (value >>= 7) ++length;
  return length;
}

}  // namespace

VcdiffDecoder::VcdiffDecoder(PatchReader reader, SourceBlocks& source, TargetWriter writer)
    : reader_(std::move(reader)), source_(source), writer_(std::move(writer)) {}

bool VcdiffDecoder::atEnd() {
  if (inputPos_ < inputEnd_) return false;
  if (inputDone_) return true;
  if (input_.empty()) input_.resize(kInputPiece);
  inputPos_ = 0;
  inputEnd_ = reader_(input_.data(), input_.size());
  // A short piece is the end of the patch; a patch of whole pieces ends with an empty read.
  if (inputEnd_ < input_.size()) inputDone_ = true;
  return inputEnd_ == 0;
}

std::uint8_t VcdiffDecoder::nextByte() {
  if (atEnd()) throw VcdiffError(kInvalidInput, "patch cut short");
  return input_[inputPos_++];
}

std::uint64_t VcdiffDecoder::nextVarint() {
  std::uint64_t value = 0;
  for (int digits = 0; digits < 10; ++digits) {
    const std::uint8_t byte = nextByte();
    if (value >> 57) throw VcdiffError(kInvalidInput, "integer overflows 64 bits");
    value = value << 7 | (byte & 0x7f);
    if (!(byte & 0x80)) return value;
  }
  throw VcdiffError(kInvalidInput, "integer longer than 64 bits");
}

void VcdiffDecoder::nextBytes(std::uint8_t* out, std::size_t length) {
  while (length > 0) {
    if (atEnd()) throw VcdiffError(kInvalidInput, "patch cut short");
    const std::size_t piece = std::min(length, inputEnd_ - inputPos_);
    std::memcpy(out, input_.data() + inputPos_, piece);
    inputPos_ += piece;
    out += piece;
    length -= piece;
  }
}

void VcdiffDecoder::decode() {
  readFileHeader();
  while (!atEnd()) readWindow(nextByte());
}

void VcdiffDecoder::readFileHeader() {
  std::uint8_t magic[4];
  for (std::uint8_t& byte : magic) {
    if (atEnd()) throw VcdiffError(kInvalidInput, "not a VCDIFF patch");
    byte = nextByte();
  }
  if (std::memcmp(magic, kMagic, 3) != 0) throw VcdiffError(kInvalidInput, "not a VCDIFF patch");
  if (magic[3] != kMagic[3]) throw VcdiffError(kUnsupported, "unsupported VCDIFF version");
  const std::uint8_t indicator = nextByte();
  if (indicator & ~(kHeaderSecondary | kHeaderCodeTable | kHeaderApplication)) {
    throw VcdiffError(kInvalidInput, "invalid header indicator");
  }
  if (indicator & kHeaderSecondary) {
    secondaryId_ = nextByte();
    if (secondaryId_ == kSecondaryDjw || secondaryId_ == kSecondaryFgk) {
      throw VcdiffError(kUnsupported, std::string("secondary compressor ") +
                                          (secondaryId_ == kSecondaryDjw ? "DJW" : "FGK") +
                                          " is not supported (use LZMA or none)");
    }
    if (secondaryId_ != kSecondaryLzma) {
      throw VcdiffError(kUnsupported,
                        "unknown secondary compressor " + std::to_string(secondaryId_));
    }
  }
  if (indicator & kHeaderCodeTable) {
    throw VcdiffError(kUnsupported, "application-defined code tables are not supported");
  }
  if (indicator & kHeaderApplication) {
    const std::uint64_t length = nextVarint();
    if (length > kInputPiece) throw VcdiffError(kInvalidInput, "application header too long");
    applicationHeader_.resize(static_cast<std::size_t>(length));
    nextBytes(applicationHeader_.data(), applicationHeader_.size());
  }
}

void VcdiffDecoder::readWindow(std::uint8_t windowIndicator) {
  if (windowIndicator & ~(kWindowSource | kWindowTarget | kWindowChecksum) ||
      (windowIndicator & kWindowSource && windowIndicator & kWindowTarget)) {
    throw VcdiffError(kInvalidInput, "invalid window indicator");
  }
  if (windowIndicator & kWindowTarget) {
    throw VcdiffError(kUnsupported, "windows copying from earlier target data are not supported");
  }
  sourceLength_ = 0;
  sourcePosition_ = 0;
  if (windowIndicator & kWindowSource) {
    sourceLength_ = nextVarint();
    sourcePosition_ = nextVarint();
    if (sourcePosition_ > source_.size() || sourceLength_ > source_.size() - sourcePosition_) {
      throw VcdiffError(kSourceRange, "source segment beyond the end of the old archive");
    }
  }
  const std::uint64_t deltaLength = nextVarint();
  const std::uint64_t targetLength = nextVarint();
  const std::uint8_t deltaIndicator = nextByte();
  const std::uint64_t dataLength = nextVarint();
  const std::uint64_t instructionsLength = nextVarint();
  const std::uint64_t addressesLength = nextVarint();
  if (targetLength > kMaxWindow || dataLength > kMaxWindow || instructionsLength > kMaxWindow ||
      addressesLength > kMaxWindow) {
    throw VcdiffError(kInvalidInput, "window larger than any patch writes");
  }
  if (deltaIndicator & ~(kDataCompressed | kInstructionsCompressed | kAddressesCompressed)) {
    throw VcdiffError(kInvalidInput, "invalid delta indicator");
  }
  if (deltaIndicator && secondaryId_ == 0) {
    throw VcdiffError(kInvalidInput, "compressed section without a secondary compressor");
  }
  std::uint32_t expectedChecksum = 0;
  const bool checked = windowIndicator & kWindowChecksum;
  if (checked) {
    for (int i = 0; i < 4; ++i) expectedChecksum = expectedChecksum << 8 | nextByte();
  }
  const std::uint64_t counted = varintLength(targetLength) + 1 + varintLength(dataLength) +
                                varintLength(instructionsLength) + varintLength(addressesLength) +
                                (checked ? 4 : 0) + dataLength + instructionsLength +
                                addressesLength;
  if (counted != deltaLength) throw VcdiffError(kInvalidInput, "inconsistent window lengths");

  data_.resize(static_cast<std::size_t>(dataLength));
  instructions_.resize(static_cast<std::size_t>(instructionsLength));
  addresses_.resize(static_cast<std::size_t>(addressesLength));
  nextBytes(data_.data(), data_.size());
  nextBytes(instructions_.data(), instructions_.size());
  nextBytes(addresses_.data(), addresses_.size());
  unpackSection(data_, deltaIndicator & kDataCompressed, dataDecoder_);
  unpackSection(instructions_, deltaIndicator & kInstructionsCompressed, instructionsDecoder_);
  unpackSection(addresses_, deltaIndicator & kAddressesCompressed, addressesDecoder_);

  target_.resize(static_cast<std::size_t>(targetLength));
  targetPos_ = 0;
  runInstructions();

  if (checked) {
    const uLong actual = adler32_z(adler32_z(0, nullptr, 0), target_.data(), target_.size());
    if (actual != expectedChecksum) {
      throw VcdiffError(kChecksum, "target window checksum mismatch");
    }
  }
  writer_(target_.data(), target_.size());
}

void VcdiffDecoder::unpackSection(ByteBuffer& section, bool compressed, LzmaSection& decoder) {
  if (!compressed) return;
  decoder.decode(section, kMaxWindow, scratch_);
  section.swap(scratch_);
}

void VcdiffDecoder::runInstructions() {
  const CodeTable& table = defaultCodeTable();
  cache_.reset();
  const std::uint8_t* instruction = instructions_.data();
  const std::uint8_t* instructionsEnd = instruction + instructions_.size();
  const std::uint8_t* data = data_.data();
  const std::uint8_t* dataEnd = data + data_.size();
  const std::uint8_t* address = addresses_.data();
  const std::uint8_t* addressesEnd = address + addresses_.size();
  const std::size_t targetLength = target_.size();

  while (instruction < instructionsEnd) {
    const CodeTableEntry& entry = table[*instruction++];
    for (const HalfInstruction* half : {&entry.first, &entry.second}) {
      if (half->type == kNoop) continue;
      std::uint64_t size = half->size;
      if (size == 0) size = readVarint(instruction, instructionsEnd);
      if (size > targetLength - targetPos_) {
        throw VcdiffError(kInvalidInput, "instruction runs past the target window");
      }
      const std::size_t length = static_cast<std::size_t>(size);
      std::uint8_t* out = target_.data() + targetPos_;
      switch (half->type) {
        case kAdd:
          if (length > static_cast<std::size_t>(dataEnd - data)) {
            throw VcdiffError(kInvalidInput, "data section cut short");
          }
          // An empty ADD may come with an empty data section, which has no address to copy from.
          if (length > 0) std::memcpy(out, data, length);
          data += length;
          break;
        case kRun: {
          if (data == dataEnd) throw VcdiffError(kInvalidInput, "data section cut short");
          const std::uint8_t byte = *data++;
          if (length > 0) std::memset(out, byte, length);
          break;
        }
        default:
          copy(cache_.decode(sourceLength_ + targetPos_, half->mode, address, addressesEnd),
               length);
          break;
      }
      targetPos_ += length;
    }
  }
  if (targetPos_ != targetLength || data != dataEnd || address != addressesEnd) {
    throw VcdiffError(kInvalidInput, "window sections do not match its target length");
  }
}

void VcdiffDecoder::copy(std::uint64_t address, std::size_t size) {
  if (address >= sourceLength_ + targetPos_) {
    throw VcdiffError(kInvalidInput, "copy from beyond the decoded data");
  }
  std::uint8_t* out = target_.data() + targetPos_;
  if (address < sourceLength_) {
    const std::size_t fromSource =
        static_cast<std::size_t>(std::min<std::uint64_t>(size, sourceLength_ - address));
    source_.read(sourcePosition_ + address, out, fromSource);
    out += fromSource;
    size -= fromSource;
    address = sourceLength_;
  }
  if (size == 0) return;
  // From the target window itself; the copy may overlap its own output (a repeat).
  const std::uint8_t* from = target_.data() + (address - sourceLength_);
  const std::size_t distance = static_cast<std::size_t>(out - from);
  if (distance >= size) {
    std::memcpy(out, from, size);
    return;
  }
  while (size > 0) {
    const std::size_t piece = std::min(size, distance);
    std::memcpy(out, from, piece);
    out += piece;
    size -= piece;
  }
}

}  // namespace tindrel::vcdiff
