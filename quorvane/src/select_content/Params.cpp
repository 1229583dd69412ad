/*
 * Stores a Params in XML and reads it back, with the boxes, size and dependencies as child
 * elements and the three switches as attributes. The constructor and toXml share the child names
 * only as repeated literals, so a name changed in one must change in the other.
 */
#include "select_content/Params.h"

#include <QDomDocument>
#include <QDomElement>

#include "core/XmlNodeReader.h"
#include "core/XmlNodeWriter.h"

namespace select_content {

// Children are looked up by name, so their order in the element does not matter. A fineTuneCorners
// value other than "1", or a missing one, reads as false.
Params::Params(const QDomElement& element)
    : contentRect(XmlNodeReader::rectF(element.namedItem("content-rect").toElement())),
      contentSizeMM(XmlNodeReader::sizeF(element.namedItem("content-size-mm").toElement())),
      pageRect(XmlNodeReader::rectF(element.namedItem("page-rect").toElement())),
      dependencies(element.namedItem("dependencies").toElement()),
      contentDetectionMode(stringToMode(element.attribute("contentDetectionMode"))),
      pageDetectionMode(stringToMode(element.attribute("pageDetectionMode"))),
      fineTuneCorners(element.attribute("fineTuneCorners") == "1") {}

QDomElement Params::toXml(QDomDocument& doc, const QString& name) const {
  const XmlNodeWriter writer(doc);
  QDomElement element = doc.createElement(name);
  writeDetectionSwitches(element, contentDetectionMode, pageDetectionMode, fineTuneCorners);
  element.appendChild(writer.rectF(contentRect, "content-rect"));
  element.appendChild(writer.rectF(pageRect, "page-rect"));
  element.appendChild(writer.sizeF(contentSizeMM, "content-size-mm"));
  element.appendChild(dependencies.toXml(doc, "dependencies"));
  return element;
}

}  // namespace select_content
