/*
 * Converts an alignment to and from XML, using two word tables indexed by the enum values.
 */
#include "page_layout/Alignment.h"

#include <QDomDocument>
#include <QDomElement>

namespace page_layout {

namespace {

// The order must follow the enums in both tables, since the index is the value: "bottom" is found
// at 2, which is BOTTOM, and BOTTOM writes names[2].
const char* const kVerticalNames[] = {"top", "center", "bottom", "auto", "original"};
const char* const kHorizontalNames[] = {"left", "center", "right", "auto", "original"};

// The index of `text` among the five names; the centre (1) for any other text.
int indexOf(const char* const (&names)[5], const QString& text) {
  for (int i = 0; i < 5; ++i) {
    if (text == names[i]) return i;
  }
  return 1;
}

}  // namespace

// toInt() gives 0 for missing or non-numeric text, so such a "null" attribute leaves the alignment
// not null.
Alignment::Alignment(const QDomElement& element)
    : m_vert(Vertical(indexOf(kVerticalNames, element.attribute("vert")))),
      m_hor(Horizontal(indexOf(kHorizontalNames, element.attribute("hor")))),
      m_isNull(element.attribute("null").toInt() != 0) {}

QDomElement Alignment::toXml(QDomDocument& doc, const QString& name) const {
  QDomElement element = doc.createElement(name);
  element.setAttribute("vert", kVerticalNames[m_vert]);
  element.setAttribute("hor", kHorizontalNames[m_hor]);
  element.setAttribute("null", m_isNull ? 1 : 0);
  return element;
}

}  // namespace page_layout
