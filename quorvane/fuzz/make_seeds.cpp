// Writes the seed corpora of the TIFF and XML fuzz targets: small TIFFs of every layout the
// reader decodes (bit depths, palettes, alpha, tiles, planes, compressions, byte orders, pages)
// and the XML the library's writers produce.
//   quorvane_fuzz_seeds <tiff folder> <xml folder>
#include <tiffio.h>

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QImage>
#include <cstdio>
#include <functional>
#include <vector>

#include "core/Dpi.h"
#include "core/ImageMetadata.h"
#include "core/ImageSettings.h"
#include "core/Margins.h"
#include "core/OrthogonalRotation.h"
#include "core/PageInfo.h"
#include "core/ProjectWriter.h"
#include "core/TiffWriter.h"
#include "core/XmlNodeWriter.h"
#include "deskew/Params.h"
#include "output/Params.h"
#include "page_layout/Params.h"
#include "page_split/Params.h"
#include "select_content/Params.h"

namespace {

// Small, but uneven on purpose of coverage: 12 pixels of 1 bit do not fill whole bytes, and 9 rows
// do not divide into strips of 4.
constexpr uint32_t kWidth = 12;
constexpr uint32_t kHeight = 9;

QImage pattern(QImage::Format format) {
  QImage image(int(kWidth), int(kHeight), format);
  if (format == QImage::Format_Indexed8) {
    image.setColorTable({qRgb(0, 0, 0), qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(255, 255, 255)});
  }
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (format == QImage::Format_Mono || format == QImage::Format_Indexed8) {
        // For these two formats setPixel takes an index, not a colour, so it must stay below the
        // table's size. At x = 2, y = 1 the sum is 3: entry 3, white, in the indexed image and 1
        // in the mono one.
        image.setPixel(x, y, uint((x + y) % (format == QImage::Format_Mono ? 2 : 4)));
      } else {
        // The factors keep each channel within a byte at this size: red reaches 11 * 20 = 220,
        // green 8 * 25 = 200 and alpha 64 + 11 * 15 = 229. A larger image would need smaller ones.
        image.setPixel(x, y, qRgba(x * 20, y * 25, (x * y) % 256, 64 + x * 15));
      }
    }
  }
  return image;
}

// One page per call of `page`, written by libtiff tag by tag.
void writeTiff(const QString& path, const char* mode, int pages,
               const std::function<void(TIFF*, int)>& page) {
  TIFF* tiff = TIFFOpen(QFile::encodeName(path).constData(), mode);
  // A file that cannot be opened is skipped without a message; main only checks that each folder
  // holds some file in the end.
  if (tiff == nullptr) return;
  for (int i = 0; i < pages; ++i) {
    page(tiff, i);
    // Closes the current page and starts an empty directory, so the callback has to set all its
    // tags again for every page.
    TIFFWriteDirectory(tiff);
  }
  TIFFClose(tiff);
}

// Call this before any pixel data is written, since libtiff fixes the layout at the first write.
// Callers may add or replace tags between this call and the first row.
void basicTags(TIFF* tiff, uint16_t bits, uint16_t samples, uint16_t photometric,
               uint16_t compression) {
  TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, kWidth);
  TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, kHeight);
  TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, bits);
  TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, samples);
  TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, photometric);
  TIFFSetField(tiff, TIFFTAG_COMPRESSION, compression);
  TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
  // The 9 rows fall into strips of 4, 4 and 1, so the last strip is a short one. The value is
  // unsigned because TIFFSetField takes it as a variadic argument and cannot convert it.
  TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, 4u);
}

// Rows of the given bytes each, all from the same generator.
void stripRows(TIFF* tiff, size_t rowBytes, int sampleOffset = 0) {
  // rowBytes must match the scanline size that the tags imply, because libtiff takes that many
  // bytes from the buffer whatever its length.
  std::vector<uint8_t> row(rowBytes);
  for (uint32_t y = 0; y < kHeight; ++y) {
    // Values wrap at 256: in row 0, byte 7 is 259 and is stored as 3. The row is refilled every
    // time, which also matters because libtiff may swap the bytes of 16-bit samples in the
    // caller's buffer.
    for (size_t i = 0; i < rowBytes; ++i) row[i] = uint8_t(i * 37 + y * 11 + sampleOffset);
    // The offset doubles as the plane number, which libtiff heeds only when planes are stored
    // separately. Rows go in ascending order, as compressed strips cannot be written at random.
    TIFFWriteScanline(tiff, row.data(), y, uint16_t(sampleOffset));
  }
}

void writeTiffSeeds(const QString& folder) {
  const auto path = [&](const char* name) { return folder + "/" + name; };
  // The library's own writer, for every image format it takes.
  const std::pair<const char*, QImage::Format> written[] = {
      {"writer_mono.tif", QImage::Format_Mono},
      {"writer_indexed.tif", QImage::Format_Indexed8},
      {"writer_grey.tif", QImage::Format_Grayscale8},
      {"writer_rgb.tif", QImage::Format_RGB32},
      {"writer_argb.tif", QImage::Format_ARGB32},
  };
  for (const auto& [name, format] : written) TiffWriter::writeImage(path(name), pattern(format));
  TiffWriter::writeImages(path("writer_two_pages.tif"),
                          {pattern(QImage::Format_RGB32), pattern(QImage::Format_Mono)});

  struct Layout {
    const char* name;
    const char* mode;
    uint16_t bits, samples, photometric, compression;
  };
  // In libtiff's modes the "b" of "wb" asks for big-endian order, not for a binary file as in
  // fopen; plain "w" uses the host's order.
  const Layout layouts[] = {
      {"grey2.tif", "w", 2, 1, PHOTOMETRIC_MINISBLACK, COMPRESSION_NONE},
      {"grey4_white.tif", "w", 4, 1, PHOTOMETRIC_MINISWHITE, COMPRESSION_PACKBITS},
      {"grey16_big_endian.tif", "wb", 16, 1, PHOTOMETRIC_MINISBLACK, COMPRESSION_LZW},
      {"rgb8_deflate.tif", "w", 8, 3, PHOTOMETRIC_RGB, COMPRESSION_ADOBE_DEFLATE},
      {"rgb16.tif", "wb", 16, 3, PHOTOMETRIC_RGB, COMPRESSION_NONE},
      {"bilevel_g4.tif", "w", 1, 1, PHOTOMETRIC_MINISWHITE, COMPRESSION_CCITTFAX4},
      {"bilevel_g3.tif", "w", 1, 1, PHOTOMETRIC_MINISWHITE, COMPRESSION_CCITTFAX3},
      {"bilevel_packbits.tif", "w", 1, 1, PHOTOMETRIC_MINISBLACK, COMPRESSION_PACKBITS},
  };
  for (const Layout& layout : layouts) {
    writeTiff(path(layout.name), layout.mode, 1, [&](TIFF* tiff, int) {
      basicTags(tiff, layout.bits, layout.samples, layout.photometric, layout.compression);
      // Rounds the row up to whole bytes: 12 pixels of 1 bit take (12 + 7) / 8 = 2 bytes, of 4
      // bits 6 bytes, and three 16-bit samples per pixel take 72.
      stripRows(tiff, (size_t(kWidth) * layout.bits * layout.samples + 7) / 8);
    });
  }
  writeTiff(path("palette4.tif"), "w", 1, [](TIFF* tiff, int) {
    basicTags(tiff, 4, 1, PHOTOMETRIC_PALETTE, COMPRESSION_NONE);
    // A colour map has one 16-bit entry per possible pixel value, so 4 bits need 16 in each
    // channel. libtiff works out that length from the bits per sample, which is why basicTags
    // comes first.
    std::vector<uint16_t> red(16), green(16), blue(16);
    for (int i = 0; i < 16; ++i) {
      red[i] = uint16_t(i * 4096);
      green[i] = uint16_t(65535 - i * 4096);
      blue[i] = uint16_t(i * 2048);
    }
    TIFFSetField(tiff, TIFFTAG_COLORMAP, red.data(), green.data(), blue.data());
    stripRows(tiff, (kWidth * 4 + 7) / 8);
  });
  writeTiff(path("rgba_unassociated.tif"), "w", 1, [](TIFF* tiff, int) {
    basicTags(tiff, 8, 4, PHOTOMETRIC_RGB, COMPRESSION_LZW);
    const uint16_t extra = EXTRASAMPLE_UNASSALPHA;
    // Declares the fourth sample as alpha that the colours are not multiplied by; RGB itself
    // accounts for only three.
    TIFFSetField(tiff, TIFFTAG_EXTRASAMPLES, 1, &extra);
    stripRows(tiff, kWidth * 4);
  });
  writeTiff(path("grey_float.tif"), "w", 1, [](TIFF* tiff, int) {
    basicTags(tiff, 32, 1, PHOTOMETRIC_MINISBLACK, COMPRESSION_NONE);
    // The generator's bytes are taken as raw floats, so samples are not confined to 0 to 1. On a
    // little-endian host the first four bytes, 0, 37, 74 and 111, make a value of about 6e28.
    TIFFSetField(tiff, TIFFTAG_SAMPLEFORMAT, SAMPLEFORMAT_IEEEFP);
    stripRows(tiff, kWidth * 4);
  });
  writeTiff(path("rgb_planar.tif"), "w", 1, [](TIFF* tiff, int) {
    basicTags(tiff, 8, 3, PHOTOMETRIC_RGB, COMPRESSION_NONE);
    // Replaces the contiguous layout set by basicTags, and so has to come before the first row.
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_SEPARATE);
    // A scanline now holds one sample per pixel, hence 12 bytes rather than 36. Each plane is
    // written whole before the next.
    for (int plane = 0; plane < 3; ++plane) stripRows(tiff, kWidth, plane);
  });
  writeTiff(path("rgb_tiled.tif"), "w", 1, [](TIFF* tiff, int) {
    basicTags(tiff, 8, 3, PHOTOMETRIC_RGB, COMPRESSION_NONE);
    // TIFF wants tile sides in multiples of 16. One 16 x 16 tile covers the whole 12 x 9 image, so
    // a single write is enough, but the buffer must hold the full tile of 768 bytes, padding
    // included.
    TIFFSetField(tiff, TIFFTAG_TILEWIDTH, 16u);
    TIFFSetField(tiff, TIFFTAG_TILELENGTH, 16u);
    std::vector<uint8_t> tile(16 * 16 * 3, 0x5a);
    TIFFWriteTile(tiff, tile.data(), 0, 0, 0, 0);
  });
  writeTiff(path("three_pages_mixed.tif"), "w", 3, [](TIFF* tiff, int page) {
    // Page 0 is 8-bit grey, page 1 is 1-bit and page 2 is RGB, with rows of 12, 2 and 36 bytes, so
    // nothing about the layout carries over from one page to the next.
    const uint16_t bits = page == 1 ? 1 : 8;
    basicTags(tiff, bits, page == 2 ? 3 : 1, page == 2 ? PHOTOMETRIC_RGB : PHOTOMETRIC_MINISBLACK,
              COMPRESSION_NONE);
    TIFFSetField(tiff, TIFFTAG_XRESOLUTION, 300.0f);
    TIFFSetField(tiff, TIFFTAG_YRESOLUTION, 150.0f);
    TIFFSetField(tiff, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
    stripRows(tiff, (size_t(kWidth) * bits * (page == 2 ? 3 : 1) + 7) / 8);
  });
}

void writeXml(const QString& path, const QDomDocument& doc) {
  QFile file(path);
  if (file.open(QIODevice::WriteOnly)) file.write(doc.toByteArray());
}

void writeXmlSeeds(const QString& folder) {
  // Every writer's element under one root: the target hands each element to every reader.
  QDomDocument doc;
  QDomElement root = doc.createElement("project");
  doc.appendChild(root);
  const XmlNodeWriter writer(doc);
  root.appendChild(writer.pointF({1.5, -2.25}, "point"));
  root.appendChild(writer.lineF({0, 0, 3.5, 4}, "line"));
  root.appendChild(writer.polygonF(QPolygonF({{0, 0}, {10, 0}, {10, 5}, {0, 5}}), "outline"));
  root.appendChild(writer.rect({1, 2, 30, 40}, "rect"));
  root.appendChild(writer.rectF({0.5, 0.25, 8.75, 9}, "rectF"));
  root.appendChild(writer.size({640, 480}, "size"));
  root.appendChild(writer.sizeF({21.0, 29.7}, "sizeF"));
  // The ampersand has to be escaped in the file, so the seed also holds an entity.
  root.appendChild(writer.string("scan & page", "name"));
  root.appendChild(Dpi(300, 150).toXml(doc, "dpi"));
  root.appendChild(Margins(1, 2.5, 3, 4.25).toXml(doc, "margins"));
  root.appendChild(ImageSettings::PageParams().toXml(doc, "image-params"));
  // Turned once here, then reused in the page-split and deskew dependencies below, so those
  // records carry a rotation other than the default.
  OrthogonalRotation rotation;
  rotation.rotateClockwise();
  root.appendChild(rotation.toXml(doc, "rotation"));
  const ImageId spread("/scans/spread.tif", 2);
  // Two pages cut from one image and one uncut page of another, so the project has both a shared
  // and an unshared image.
  const PageSequence pages = {
      PageInfo(PageId(spread, PageId::Left), ImageMetadata(), 1, false, false),
      PageInfo(PageId(spread, PageId::Right), ImageMetadata(), 1, false, false),
      PageInfo(PageId(ImageId("/scans/single.jpg", 0), PageId::Single), ImageMetadata(), 1, false,
               false)};
  root.appendChild(ProjectWriter(pages).toXml(doc, "ids"));
  // The stages' per-page records.
  root.appendChild(page_split::Params(
                       page_split::PageLayout(QRectF(0, 0, 2000, 1500), QLineF(1000, 0, 990, 1500)),
                       page_split::Dependencies(QSize(2000, 1500), rotation, page_split::TWO_PAGES),
                       AutoManualMode::MODE_MANUAL)
                       .toXml(doc, "page-split-params"));
  root.appendChild(deskew::Params(1.25,
                                  deskew::Dependencies(QPolygonF(QRectF(0, 0, 9, 7)), rotation),
                                  AutoManualMode::MODE_AUTO)
                       .toXml(doc, "deskew-params"));
  select_content::Params content(select_content::Dependencies(QPolygonF(QRectF(0, 0, 90, 70))));
  // Set before the record is written, and passed on to the page-layout record below, so both
  // describe the same content box.
  content.contentRect = QRectF(5, 6, 70, 50);
  root.appendChild(content.toXml(doc, "select-content-params"));
  root.appendChild(page_layout::Params(Margins(10, 5, 10, 5), QRectF(0, 0, 90, 70),
                                       content.contentRect, QSizeF(20, 15),
                                       page_layout::Alignment(), true)
                       .toXml(doc, "page-layout-params"));
  root.appendChild(output::Params().toXml(doc, "output-params"));
  writeXml(folder + "/all_writers.xml", doc);

  // Each writer's element alone, as a document of its own.
  for (QDomElement element = root.firstChildElement(); !element.isNull();
       element = element.nextSiblingElement()) {
    QDomDocument single;
    // A deep copy, because a node belongs to its document. It leaves the element in place under
    // root, which the loop needs to step to the next sibling.
    single.appendChild(single.importNode(element, true));
    // The tag becomes the file name, so elements under root need distinct tags; a repeated one
    // would overwrite the earlier file.
    writeXml(folder + "/" + element.tagName() + ".xml", single);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <tiff folder> <xml folder>\n", argv[0]);
    return 2;
  }
  const QString tiffFolder = QString::fromLocal8Bit(argv[1]);
  const QString xmlFolder = QString::fromLocal8Bit(argv[2]);
  // Neither TIFFOpen nor QFile creates missing folders, so both must exist before the seeds are
  // written.
  QDir().mkpath(tiffFolder);
  QDir().mkpath(xmlFolder);
  writeTiffSeeds(tiffFolder);
  writeXmlSeeds(xmlFolder);
  // The writing functions return nothing, so the outcome is judged by the files found in the
  // folders: the exit code is 0 only when both hold at least one.
  const int tiffs = int(QDir(tiffFolder).entryList(QDir::Files).size());
  const int xmls = int(QDir(xmlFolder).entryList(QDir::Files).size());
  std::printf("%d TIFF and %d XML seeds\n", tiffs, xmls);
  return tiffs > 0 && xmls > 0 ? 0 : 1;
}
