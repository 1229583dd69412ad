#pragma once

#include <QtGlobal>

class QDomDocument;
class QDomElement;
class QFileInfo;
class QString;

namespace output {

// A written file as it was: its size and modification time. An invalid record (size -1)
// stands for a file that did not exist or does not apply.
class OutputFileParams {
 public:
  OutputFileParams() = default;
  explicit OutputFileParams(const QFileInfo& file);
  // Attributes "size" and "mtime"; absent ones keep the invalid record's values.
  explicit OutputFileParams(const QDomElement& element);

  // A null element for an invalid record, so it is absent from the document.
  QDomElement toXml(QDomDocument& doc, const QString& name) const;

  bool isValid() const { return m_size >= 0; }
  // Both valid and of one size; the modification time is kept for the record only.
  bool matches(const OutputFileParams& other) const;

  qint64 size() const { return m_size; }
  qint64 mtime() const { return m_mtime; }

 private:
  qint64 m_size = -1;
  qint64 m_mtime = 0;
};

}  // namespace output
