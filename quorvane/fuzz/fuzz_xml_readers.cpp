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
#include "deskew/Params.h"
#include "output/Params.h"
#include "page_layout/Params.h"
#include "page_split/Params.h"
#include "select_content/Params.h"

namespace {

// The element's tag is not looked at, so a reader mostly meets elements meant for another one and
// has to cope with absent or unfitting attributes and children. Most results are dropped; the
// calls on them are there to run the code that works on the values just read.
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

  // The stages' per-page records, and what their tasks derive from them.
  const page_split::Params split(element);
  // All three are asked for whatever the layout read, so an outline is also requested for a
  // sub-page that the layout may not have.
  for (const auto subPage : {PageId::Single, PageId::Left, PageId::Right}) {
    split.pageLayout().pageOutline(subPage);
  }
  split.pageLayout().toLayoutType();
  deskew::Params(element).dependencies.matches(deskew::Dependencies());
  const select_content::Params content(element);
  content.dependencies.compatibleWith(select_content::Dependencies());
  page_layout::Params(element).alignment();
  output::Params(element).depthPerception.value();
}

void walk(const QDomElement& element, int depth) {
  // Bounds the recursion on deeply nested input. The root is at depth 0, so elements down to depth
  // 64 are read and anything deeper is skipped with its subtree.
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
  // Text that is not well-formed XML ends here; the readers only ever see elements of a parsed
  // document.
  if (!doc.setContent(QByteArray(reinterpret_cast<const char*>(data), int(size)))) return 0;
  walk(doc.documentElement(), 0);
  return 0;
}
