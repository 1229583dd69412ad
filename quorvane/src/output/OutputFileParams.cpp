/*
 * Takes a file's size and time from disk or from XML, writes them back, and compares records by
 * size.
 */
#include "output/OutputFileParams.h"

#include <QDateTime>
#include <QDomDocument>
#include <QDomElement>
#include <QFileInfo>

namespace output {

OutputFileParams::OutputFileParams(const QFileInfo& file) {
  // A missing file leaves the defaults, size -1 and time 0.
  if (!file.exists()) return;
  m_size = file.size();
  m_mtime = file.lastModified().toTime_t();
}

OutputFileParams::OutputFileParams(const QDomElement& element) {
  if (element.hasAttribute("size")) m_size = element.attribute("size").toLongLong();
  if (element.hasAttribute("mtime")) m_mtime = element.attribute("mtime").toLongLong();
}

QDomElement OutputFileParams::toXml(QDomDocument& doc, const QString& name) const {
  if (!isValid()) return QDomElement();
  QDomElement element = doc.createElement(name);
  element.setAttribute("size", QString::number(m_size));
  element.setAttribute("mtime", QString::number(m_mtime));
  return element;
}

bool OutputFileParams::matches(const OutputFileParams& other) const {
  // Two invalid records do not match although both sizes are -1; an empty file, size 0, is valid.
  return isValid() && other.isValid() && m_size == other.m_size;
}

}  // namespace output
