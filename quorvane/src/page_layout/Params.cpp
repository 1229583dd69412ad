/*
 * Holds one page's margins values and converts them to and from an XML element, the constructor
 * from an element reading the names that toXml writes.
 */
#include "page_layout/Params.h"

#include <QDomDocument>
#include <QDomElement>

#include "core/XmlNodeReader.h"
#include "core/XmlNodeWriter.h"

namespace page_layout {

// Page box first, content box second: both are QRectF, so swapped arguments would still compile.
Params::Params(const Margins& hardMarginsMM, const QRectF& pageRect, const QRectF& contentRect,
               const QSizeF& contentSizeMM, const Alignment& alignment, bool autoMargins)
    : m_hardMarginsMM(hardMarginsMM),
      m_contentRect(contentRect),
      m_pageRect(pageRect),
      m_contentSizeMM(contentSizeMM),
      m_alignment(alignment),
      m_autoMargins(autoMargins) {}

// Only the exact text "1" turns automatic margins on; a missing attribute reads as an empty string
// and so gives false.
Params::Params(const QDomElement& element)
    : m_hardMarginsMM(element.namedItem("hardMarginsMM").toElement()),
      m_contentRect(XmlNodeReader::rectF(element.namedItem("contentRect").toElement())),
      m_pageRect(XmlNodeReader::rectF(element.namedItem("pageRect").toElement())),
      m_contentSizeMM(XmlNodeReader::sizeF(element.namedItem("contentSizeMM").toElement())),
      m_alignment(element.namedItem("alignment").toElement()),
      m_autoMargins(element.attribute("autoMargins") == "1") {}

QDomElement Params::toXml(QDomDocument& doc, const QString& name) const {
  const XmlNodeWriter writer(doc);
  QDomElement element = doc.createElement(name);
  element.appendChild(m_hardMarginsMM.toXml(doc, "hardMarginsMM"));
  element.appendChild(writer.rectF(m_pageRect, "pageRect"));
  element.appendChild(writer.rectF(m_contentRect, "contentRect"));
  // A 0 x 0 size (no content) is not written and reads back as 0 x 0.
  if (!m_contentSizeMM.isNull()) {
    // isNull() is true for 0 x 0 only, so the unmeasured -1 x -1 is written and stays distinct
    // from a page with no content.
    element.appendChild(writer.sizeF(m_contentSizeMM, "contentSizeMM"));
  }
  element.appendChild(m_alignment.toXml(doc, "alignment"));
  element.setAttribute("autoMargins", m_autoMargins ? "1" : "0");
  return element;
}

}  // namespace page_layout
