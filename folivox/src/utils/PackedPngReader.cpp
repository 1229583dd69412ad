#include "utils/PackedPngReader.h"

#include <png.h>

#include <QDebug>
#include <QFile>
#include <algorithm>
#include <cstring>
#include <vector>

#include "utils/PageImageKinds.h"

namespace BinaryImageEncoding {
namespace {

constexpr qint64 kLargestFile = 167772160;
constexpr int kPeekBytes = 29;
// Two book pages of the pipeline's largest side (32766) next to each other.
constexpr png_uint_32 kLargestSide = 65536;
constexpr png_alloc_size_t kLargestChunkAllocation = 4194304;
constexpr png_uint_32 kMostAncillaryChunks = 128;
// A spread of two pages at the pipeline's largest pixel count (2 x 10^8 RGB pixels, 600 MB),
// with room to spare.
constexpr quint64 kToneDecodedLimit = 1073741824ull;
constexpr quint64 kBilevelDecodedLimit = 268435456ull;
constexpr size_t kLongestTextValue = 65536;
// Deflate turns one byte into at most 1032 (a 258-byte match in two bits).
constexpr quint64 kDeflateMostExpansion = 1032;

enum class PageKind { Grey, Rgb, Bilevel };

// The reader's state for one file; everything the libpng frame touches lives here, outside it.
struct PackedPngSource {
  QByteArray fileBytes;
  quint64 readPosition = 0;
  QImage image;
  std::vector<png_bytep> rowPointers;
};

struct PngReadState {
  png_structp png = nullptr;
  png_infop info = nullptr;
  png_infop endInfo = nullptr;
  PageKind kind = PageKind::Grey;
  PackedPngSource source;
};

// Frees libpng's structures on every way out of the reader.
struct PngReadGuard {
  PngReadState& state;
  ~PngReadGuard() { png_destroy_read_struct(&state.png, &state.info, &state.endInfo); }
};

void readFromSource(png_structp png, png_bytep out, size_t size) {
  auto* source = static_cast<PackedPngSource*>(png_get_io_ptr(png));
  if (size > quint64(source->fileBytes.size()) - source->readPosition) {
    png_error(png, "Truncated packed PNG");
  }
  std::memcpy(out, source->fileBytes.constData() + source->readPosition, size);
  source->readPosition += size;
}

void ignoreReadWarning(png_structp, png_const_charp) {}

// libpng's own error handler would print to the terminal; the caller reports instead.
[[noreturn]] void stopReading(png_structp png, png_const_charp) { png_longjmp(png, 1); }

bool hasToneMarker(png_structp png, png_infop info, PageKind kind) {
  png_textp texts = nullptr;
  const int count = png_get_text(png, info, &texts, nullptr);
  for (int i = 0; i < count; ++i) {
    if (!texts[i].key || !texts[i].text || std::strcmp(texts[i].text, "1") != 0) continue;
    if (std::strcmp(texts[i].key, kPictureToneKey) == 0) return true;
    if (kind == PageKind::Rgb && std::strcmp(texts[i].key, kStampCompositeKey) == 0) return true;
  }
  return false;
}

// The colour table of a bi-level file, empty when its palette is not black and white.
QVector<QRgb> bilevelColourTable(png_structp png, png_infop info, int colourType) {
  if (colourType == PNG_COLOR_TYPE_GRAY) return {0xFF000000, 0xFFFFFFFF};
  png_colorp palette = nullptr;
  int entries = 0;
  if (png_get_PLTE(png, info, &palette, &entries) != PNG_INFO_PLTE || entries != 2) return {};
  const QRgb first = qRgb(palette[0].red, palette[0].green, palette[0].blue);
  const QRgb second = qRgb(palette[1].red, palette[1].green, palette[1].blue);
  const bool blackWhite = first == 0xFF000000 && second == 0xFFFFFFFF;
  const bool whiteBlack = first == 0xFFFFFFFF && second == 0xFF000000;
  if (!blackWhite && !whiteBlack) return {};
  return {first, second};
}

bool allocateImage(PngReadState& state, int width, int height, int colourType) {
  PackedPngSource& source = state.source;
  switch (state.kind) {
    case PageKind::Grey:
      source.image = QImage(width, height, QImage::Format_Grayscale8);
      break;
    case PageKind::Rgb:
      source.image = QImage(width, height, QImage::Format_RGB888);
      break;
    case PageKind::Bilevel:
      source.image = QImage(width, height, QImage::Format_Mono);
      if (source.image.isNull()) return false;
      source.image.setColorTable(bilevelColourTable(state.png, state.info, colourType));
      source.image.fill(1);
      break;
  }
  if (source.image.isNull()) return false;
  source.rowPointers.resize(size_t(height));
  for (int y = 0; y < height; ++y) source.rowPointers[size_t(y)] = source.image.scanLine(y);
  return true;
}

// Bytes of one decoded row, as libpng hands it over.
quint64 packedRowBytes(PageKind kind, quint64 width) {
  switch (kind) {
    case PageKind::Bilevel:
      return (width + 7) / 8;
    case PageKind::Rgb:
      return 3 * width;
    case PageKind::Grey:
      break;
  }
  return width;
}

// Every libpng call that can raise an error runs in this frame, which owns no object with a
// destructor: libpng's longjmp back to it skips nothing.
bool decodeInPlainFrame(PngReadState& state) {
  png_structp png = state.png;
  png_infop info = state.info;
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_read_fn(png, &state.source, readFromSource);
  png_set_user_limits(png, kLargestSide, kLargestSide);
  png_set_chunk_malloc_max(png, kLargestChunkAllocation);
  png_set_chunk_cache_max(png, kMostAncillaryChunks);
  png_read_info(png, info);

  const png_uint_32 width = png_get_image_width(png, info);
  const png_uint_32 height = png_get_image_height(png, info);
  const int bitDepth = png_get_bit_depth(png, info);
  const int colourType = png_get_color_type(png, info);
  if (state.kind == PageKind::Bilevel) {
    if (bitDepth != 1 ||
        (colourType != PNG_COLOR_TYPE_GRAY && colourType != PNG_COLOR_TYPE_PALETTE))
      return false;
  } else {
    const int expectedType = state.kind == PageKind::Rgb ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_GRAY;
    if (bitDepth != 8 || colourType != expectedType) return false;
    if (!hasToneMarker(png, info, state.kind)) return false;
  }
  if (width == 0 || height == 0) return false;
  // The header's sizes passed refusalOfHeader before libpng saw the file.
  const quint64 rowBytes = packedRowBytes(state.kind, width);
  if (png_get_valid(png, info, PNG_INFO_tRNS)) return false;
  if (state.kind == PageKind::Bilevel && bilevelColourTable(png, info, colourType).size() != 2) {
    return false;
  }
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  if (png_get_rowbytes(png, info) != rowBytes) return false;
  if (!allocateImage(state, int(width), int(height), colourType)) return false;
  png_read_image(png, state.source.rowPointers.data());
  png_read_end(png, state.endInfo);
  return true;
}

void takeTextKeys(png_structp png, png_infop info, QImage& image) {
  png_textp texts = nullptr;
  const int count = png_get_text(png, info, &texts, nullptr);
  for (int i = 0; i < count; ++i) {
    if (!texts[i].key || !texts[i].text) continue;
    if (std::strlen(texts[i].text) > kLongestTextValue) continue;
    image.setText(QString::fromUtf8(texts[i].key), QString::fromUtf8(texts[i].text));
  }
}

quint32 bigEndian32(const QByteArray& bytes, int at) {
  const auto* p = reinterpret_cast<const uchar*>(bytes.constData() + at);
  return quint32(p[0]) << 24 | quint32(p[1]) << 16 | quint32(p[2]) << 8 | p[3];
}

// Why the sizes the header declares cannot be a page file of ours; empty when they can.
QString refusalOfHeader(const QByteArray& head, PageKind kind, qint64 fileBytes) {
  const quint64 width = bigEndian32(head, 16);
  const quint64 height = bigEndian32(head, 20);
  const QString declared = QStringLiteral("declares %1 x %2 pixels").arg(width).arg(height);
  if (width > kLargestSide || height > kLargestSide) {
    return QStringLiteral("%1; page files have at most %2 a side").arg(declared).arg(kLargestSide);
  }
  const quint64 rowBytes = packedRowBytes(kind, width);
  // As the decoded image holds them: rows padded to 32 bits.
  const quint64 decoded = (rowBytes + 3) / 4 * 4 * height;
  const quint64 limit = kind == PageKind::Bilevel ? kBilevelDecodedLimit : kToneDecodedLimit;
  if (decoded > limit) {
    return QStringLiteral("%1, more than the %2 bytes a page file decodes to")
        .arg(declared)
        .arg(limit);
  }
  // Each row carries one filter byte; compressed, all of it needs at least this many bytes.
  if ((rowBytes + 1) * height > quint64(fileBytes) * kDeflateMostExpansion) {
    return QStringLiteral("%1, more image data than its %2 bytes can hold")
        .arg(declared)
        .arg(fileBytes);
  }
  return {};
}

// A chunk's name as written when it is one (four letters), else its bytes in hex.
QString chunkName(const QByteArray& name) {
  const bool letters = std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
  });
  return letters ? QString::fromLatin1(name) : QString::fromLatin1(name.toHex());
}

// Why the chunk list cannot be read safely; empty when it can. libpng allocates a text or
// unknown chunk's declared length and clears it before reading it (a 300-byte file declaring
// a 1.9 GB tEXt cost that much memory), whatever the chunk limit: each chunk must fit in
// what is left of the file, and only image data may pass the chunk limit.
QString refusalOfChunks(const QByteArray& bytes) {
  constexpr qint64 kChunkFrame = 12;  // length, name, CRC
  for (qint64 at = 8; at + 8 <= bytes.size();) {
    const quint64 length = bigEndian32(bytes, int(at));
    const QByteArray name = bytes.mid(int(at) + 4, 4);
    const quint64 left = quint64(std::max<qint64>(0, bytes.size() - at - kChunkFrame));
    if (length > left) {
      return QStringLiteral("chunk %1 declares %2 bytes, more than the %3 left in the file")
          .arg(chunkName(name), QString::number(length), QString::number(left));
    }
    if (name != "IDAT" && length > kLargestChunkAllocation) {
      return QStringLiteral("chunk %1 declares %2 bytes, more than the %3 a chunk may hold")
          .arg(chunkName(name), QString::number(length), QString::number(kLargestChunkAllocation));
    }
    if (name == "IEND") break;
    at += kChunkFrame + qint64(length);
  }
  return {};
}

bool kindFromHeader(const QByteArray& head, PageKind& kind) {
  const int bitDepth = uchar(head[24]);
  const int colourType = uchar(head[25]);
  if (bitDepth == 8 && colourType == 2) {
    kind = PageKind::Rgb;
  } else if (bitDepth == 8 && colourType == 0) {
    kind = PageKind::Grey;
  } else if (bitDepth == 1 && (colourType == 0 || colourType == 3)) {
    kind = PageKind::Bilevel;
  } else {
    return false;
  }
  return true;
}

}  // namespace

QImage readPackedPng(const QString& path, QString* error) {
  const auto refuse = [error](const QString& reason) {
    if (error) *error = reason;
    return QImage();
  };
  const QString notAPage = QStringLiteral("not a readable book page file");
  PngReadState state;
  {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return refuse(file.errorString());
    if (file.size() > kLargestFile) {
      return refuse(QStringLiteral("larger than the %1 bytes of a page file").arg(kLargestFile));
    }
    const QByteArray head = file.peek(kPeekBytes);
    if (head.size() < kPeekBytes || !kindFromHeader(head, state.kind)) return refuse(notAPage);
    if (const QString refusal = refusalOfHeader(head, state.kind, file.size());
        !refusal.isEmpty()) {
      qWarning().noquote() << "[PackedPng] refused" << path << refusal;
      return refuse(refusal);
    }
    state.source.fileBytes = file.readAll();
  }
  const QByteArray& bytes = state.source.fileBytes;
  if (bytes.size() < 8 || png_sig_cmp(reinterpret_cast<png_const_bytep>(bytes.constData()), 0, 8))
    return refuse(notAPage);
  if (const QString refusal = refusalOfChunks(bytes); !refusal.isEmpty()) {
    qWarning().noquote() << "[PackedPng] refused" << path << refusal;
    return refuse(refusal);
  }

  PngReadGuard guard{state};
  state.png =
      png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, stopReading, ignoreReadWarning);
  if (!state.png) return refuse(notAPage);
  state.info = png_create_info_struct(state.png);
  state.endInfo = png_create_info_struct(state.png);
  if (!state.info || !state.endInfo) return refuse(notAPage);
  if (!decodeInPlainFrame(state)) return refuse(notAPage);

  QImage image = std::move(state.source.image);
  takeTextKeys(state.png, state.info, image);
  takeTextKeys(state.png, state.endInfo, image);
  png_uint_32 dpmX = 0;
  png_uint_32 dpmY = 0;
  int unit = 0;
  if (png_get_pHYs(state.png, state.info, &dpmX, &dpmY, &unit) == PNG_INFO_pHYs &&
      unit == PNG_RESOLUTION_METER) {
    image.setDotsPerMeterX(int(dpmX));
    image.setDotsPerMeterY(int(dpmY));
  }
  return image;
}

}  // namespace BinaryImageEncoding
