#pragma once

class QDomDocument;
class QDomElement;
class QString;

namespace output {

// What the rendering found out about a page, as opposed to what the user chose.
struct ProcessingParams {
  // The page's picture rectangles have been turned into automatic zones once.
  bool autoZonesFound = false;
  // The user chose the page's black-on-white flag, so detection leaves it alone.
  bool blackOnWhiteSetManually = false;

  ProcessingParams() = default;
  // Attributes "autoZonesFound", "blackOnWhiteSetManually"; absent ones read as false.
  explicit ProcessingParams(const QDomElement& element);
  QDomElement toXml(QDomDocument& doc, const QString& name) const;
  bool operator==(const ProcessingParams& other) const = default;
};

}  // namespace output
