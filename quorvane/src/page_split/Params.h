#pragma once

#include <QSize>

#include "core/AutoManualMode.h"
#include "core/OrthogonalRotation.h"
#include "page_split/LayoutType.h"
#include "page_split/PageLayout.h"

class QDomDocument;
class QDomElement;

namespace page_split {

// What a stored layout was found for: the image's size and quarter turn and the layout type
// asked for.
class Dependencies {
 public:
  Dependencies() = default;
  Dependencies(const QSize& imageSize, const OrthogonalRotation& rotation, LayoutType layoutType)
      : m_imageSize(imageSize), m_rotation(rotation), m_layoutType(layoutType) {}
  // Children "rotation", "size" and the text child "layoutType".
  explicit Dependencies(const QDomElement& element);

  const QSize& imageSize() const { return m_imageSize; }
  const OrthogonalRotation& rotation() const { return m_rotation; }
  LayoutType layoutType() const { return m_layoutType; }
  void setLayoutType(LayoutType type) { m_layoutType = type; }

  // Whether params found under `stored` (with its split-line mode) still serve this image: the
  // same size and turn, and the same layout type, or one-page-uncut asked for, or two pages
  // asked for over cutters the user placed.
  bool compatibleWith(const Dependencies& stored, AutoManualMode storedMode) const;

  // A null element for a 0 x 0 size.
  QDomElement toXml(QDomDocument& doc, const QString& name) const;

 private:
  QSize m_imageSize;
  OrthogonalRotation m_rotation;
  LayoutType m_layoutType = AUTO_LAYOUT_TYPE;
};

// One image's stored layout, what it was found for, and whether the user placed its cutters.
class Params {
 public:
  Params(const PageLayout& layout, const Dependencies& dependencies, AutoManualMode mode)
      : m_layout(layout), m_dependencies(dependencies), m_mode(mode) {}
  // Attribute "mode" ("manual" or auto), children "pages" and "dependencies".
  explicit Params(const QDomElement& element);

  const PageLayout& pageLayout() const { return m_layout; }
  const Dependencies& dependencies() const { return m_dependencies; }
  AutoManualMode mode() const { return m_mode; }

  QDomElement toXml(QDomDocument& doc, const QString& name) const;

 private:
  PageLayout m_layout;
  Dependencies m_dependencies;
  AutoManualMode m_mode;
};

}  // namespace page_split
