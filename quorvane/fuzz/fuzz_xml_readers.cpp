// Parses arbitrary text as XML and hands every element to each of the library's XML readers.
#include <QDomDocument>
#include <QDomElement>
#include <cstddef>
#include <cstdint>

#include "core/Dpi.h"
#include "core/ImageSettings.h"
#include "core/Margins.h"
#include "core/OrthogonalRotation.h"
#include "core/ProjectReader.h"
#include "core/XmlNodeReader.h"

namespace {

void readAll(const QDomElement& element) {
  XmlNodeReader::pointF(element);
  XmlNodeReader::lineF(element);
  XmlNodeReader::polygonF(element);
  XmlNodeReader::rect(element);
  XmlNodeReader::rectF(element);
  XmlNodeReader::size(element);
  XmlNodeReader::sizeF(element);
  XmlNodeReader::string(element);
  Dpi dpi(element);
  dpi.toSize();
  DotsPerMeter(dpi).isNull();
  Margins margins(element);
  ImageSettings::PageParams params(element);
  OrthogonalRotation rotation(element);
  rotation.rotateClockwise();
  rotation.transform(QSizeF(10, 20));
  ProjectReader reader(element);
  reader.imageId(1);
  reader.pageId(1);
}

void walk(const QDomElement& element, int depth) {
  if (depth > 64) return;
  readAll(element);
  for (QDomElement child = element.firstChildElement(); !child.isNull();
       child = child.nextSiblingElement()) {
    walk(child, depth + 1);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  QDomDocument doc;
  if (!doc.setContent(QByteArray(reinterpret_cast<const char*>(data), int(size)))) return 0;
  walk(doc.documentElement(), 0);
  return 0;
}
