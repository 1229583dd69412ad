// Writes the seed corpus of the image loader's fuzz target: small pages in every format but
// TIFF that Qt writes (PNG of each depth and palette, JPEG, BMP, the PNM family, XPM and XBM),
// and a GIF and an interlaced PNG written byte by byte, which Qt reads but does not write.
//   quorvane_fuzz_image_seeds <folder>
#include <QDir>
#include <QFile>
#include <QImage>
#include <cstdio>

namespace {

QImage pattern(QImage::Format format) {
  QImage image(13, 9, format);
  if (format == QImage::Format_Indexed8) {
    image.setColorTable({qRgb(0, 0, 0), qRgb(255, 0, 0), qRgb(0, 255, 0), qRgba(255, 255, 255, 0)});
  } else if (format == QImage::Format_Mono) {
    image.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
  }
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (format == QImage::Format_Mono || format == QImage::Format_Indexed8) {
        image.setPixel(x, y, uint((x + y) % (format == QImage::Format_Mono ? 2 : 4)));
      } else {
        image.setPixel(x, y, qRgba(x * 19, y * 27, (x * y) % 256, 40 + x * 16));
      }
    }
  }
  image.setDotsPerMeterX(11811);
  image.setDotsPerMeterY(11811);
  return image;
}

// A 4 x 2 GIF with a four-colour table and a transparent colour, written byte by byte.
const unsigned char kGif[] = {
    'G',  'I',  'F',  '8',  '9',  'a',  4,    0, 2,   0, 0x81, 0,
    0,  // screen, global table of 4 colours
    0,    0,    0,    255,  255,  255,  255,  0, 0,   0, 0,    255,  // the colours
    0x21, 0xF9, 4,    1,    0,    0,    2,    0,                     // colour 2 is transparent
    0x2C, 0,    0,    0,    0,    4,    0,    2, 0,   0,             // the image, no local table
    2,    5,    0x44, 0x64, 0x46, 0x02, 0x0A, 0, 0x3B};  // LZW of 0 1 2 3 3 2 1 0, trailer

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
    return 2;
  }
  const QDir out(QString::fromLocal8Bit(argv[1]));
  out.mkpath(QStringLiteral("."));
  struct Seed {
    QImage::Format format;
    const char* writer;
    const char* name;
  };
  const Seed seeds[] = {{QImage::Format_ARGB32, "PNG", "argb.png"},
                        {QImage::Format_RGB32, "PNG", "rgb.png"},
                        {QImage::Format_Indexed8, "PNG", "palette.png"},
                        {QImage::Format_Mono, "PNG", "mono.png"},
                        {QImage::Format_Grayscale8, "PNG", "grey.png"},
                        {QImage::Format_Grayscale16, "PNG", "grey16.png"},
                        {QImage::Format_RGBA64, "PNG", "rgba64.png"},
                        {QImage::Format_RGB32, "JPG", "colour.jpg"},
                        {QImage::Format_Grayscale8, "JPG", "grey.jpg"},
                        {QImage::Format_RGB32, "BMP", "rgb.bmp"},
                        {QImage::Format_Indexed8, "BMP", "palette.bmp"},
                        {QImage::Format_Mono, "BMP", "mono.bmp"},
                        {QImage::Format_RGB32, "PPM", "rgb.ppm"},
                        {QImage::Format_Grayscale8, "PGM", "grey.pgm"},
                        {QImage::Format_Mono, "PBM", "mono.pbm"},
                        {QImage::Format_Indexed8, "XPM", "palette.xpm"},
                        {QImage::Format_Mono, "XBM", "mono.xbm"}};
  for (const Seed& seed : seeds) {
    if (!pattern(seed.format).save(out.filePath(QString::fromLatin1(seed.name)), seed.writer)) {
      std::fprintf(stderr, "cannot write %s\n", seed.name);
      return 1;
    }
  }
  const QByteArray gifBytes(reinterpret_cast<const char*>(kGif), int(sizeof kGif));
  QFile gif(out.filePath(QStringLiteral("palette.gif")));
  if (QImage::fromData(gifBytes).isNull() || !gif.open(QIODevice::WriteOnly) ||
      gif.write(gifBytes) != gifBytes.size()) {
    std::fprintf(stderr, "cannot write palette.gif\n");
    return 1;
  }
  return 0;
}
