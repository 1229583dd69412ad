/*
 * Ties detected boxes to the outline and switches they were found under, and works out which box
 * has gone stale. The comparison has a direction: the object it is called on is the wanted state,
 * the argument the recorded one. The reading constructor and toXml must keep to the same element
 * and attribute names, or stored switches are lost on the next load.
 */
#include "select_content/Dependencies.h"

#include <QDomDocument>
#include <QDomElement>

#include "core/XmlNodeReader.h"
#include "core/XmlNodeWriter.h"
#include "imaging/PolygonUtils.h"

namespace select_content {

void writeDetectionSwitches(QDomElement& element, AutoManualMode contentMode,
                            AutoManualMode pageMode, bool fineTuneCorners) {
  element.setAttribute("contentDetectionMode", modeToString(contentMode));
  element.setAttribute("pageDetectionMode", modeToString(pageMode));
  element.setAttribute("fineTuneCorners", fineTuneCorners ? "1" : "0");
}

Dependencies::Dependencies(const QPolygonF& rotatedPageOutline, AutoManualMode contentDetectionMode,
                           AutoManualMode pageDetectionMode, bool fineTuneCorners)
    : m_rotatedPageOutline(rotatedPageOutline),
      m_contentDetectionMode(contentDetectionMode),
      m_pageDetectionMode(pageDetectionMode),
      m_fineTuneCorners(fineTuneCorners) {}

Dependencies::Dependencies(const QDomElement& element)
    : m_rotatedPageOutline(
          XmlNodeReader::polygonF(element.namedItem("rotated-page-outline").toElement())) {
  // Without a "params" child this is a null element whose attributes read as empty strings; corner
  // fine-tuning is on only for exactly "1".
  const QDomElement params = element.namedItem("params").toElement();
  m_contentDetectionMode = stringToMode(params.attribute("contentDetectionMode"));
  m_pageDetectionMode = stringToMode(params.attribute("pageDetectionMode"));
  m_fineTuneCorners = params.attribute("fineTuneCorners") == "1";
}

bool Dependencies::compatibleWith(const Dependencies& stored, bool* contentChanged,
                                  bool* pageChanged) const {
  // Both start as stale, so a moved outline reports both boxes whatever the modes are.
  bool content = true;
  bool page = true;
  if (imageproc::PolygonUtils::fuzzyCompare(m_rotatedPageOutline, stored.m_rotatedPageOutline)) {
    // A wanted manual mode keeps its box whatever was stored. Wanted automatic against stored
    // disabled is stale, while two disabled page modes match even if their corner flags differ.
    content = m_contentDetectionMode != AutoManualMode::MODE_MANUAL &&
              m_contentDetectionMode != stored.m_contentDetectionMode;
    // The corner fine-tuning matters only to automatic page detection.
    page = m_pageDetectionMode != AutoManualMode::MODE_MANUAL &&
           !(m_pageDetectionMode == stored.m_pageDetectionMode &&
             (m_pageDetectionMode != AutoManualMode::MODE_AUTO ||
              m_fineTuneCorners == stored.m_fineTuneCorners));
  }
  if (contentChanged) *contentChanged = content;
  if (pageChanged) *pageChanged = page;
  return !content && !page;
}

QDomElement Dependencies::toXml(QDomDocument& doc, const QString& name) const {
  QDomElement element = doc.createElement(name);
  element.appendChild(XmlNodeWriter(doc).polygonF(m_rotatedPageOutline, "rotated-page-outline"));
  QDomElement params = doc.createElement("params");
  writeDetectionSwitches(params, m_contentDetectionMode, m_pageDetectionMode, m_fineTuneCorners);
  element.appendChild(params);
  return element;
}

}  // namespace select_content
