#pragma once

#include <QRectF>
#include <QSizeF>

#include "core/Margins.h"
#include "page_layout/Alignment.h"

namespace page_layout {

// One page's margins record: hard margins in millimetres around the content, the page and
// content boxes it was made for, the content's size in millimetres (-1 x -1 unmeasured), the
// alignment, and whether the margins follow the page box.
class Params {
 public:
  Params(const Margins& hardMarginsMM, const QRectF& pageRect, const QRectF& contentRect,
         const QSizeF& contentSizeMM, const Alignment& alignment, bool autoMargins);
  // Children "hardMarginsMM", "pageRect", "contentRect", "contentSizeMM", "alignment" in any
  // order, attribute "autoMargins".
  explicit Params(const QDomElement& element);

  const Margins& hardMarginsMM() const { return m_hardMarginsMM; }
  const QRectF& pageRect() const { return m_pageRect; }
  const QRectF& contentRect() const { return m_contentRect; }
  const QSizeF& contentSizeMM() const { return m_contentSizeMM; }
  const Alignment& alignment() const { return m_alignment; }
  bool isAutoMarginsEnabled() const { return m_autoMargins; }

  QDomElement toXml(QDomDocument& doc, const QString& name) const;

 private:
  Margins m_hardMarginsMM;
  QRectF m_contentRect;
  QRectF m_pageRect;
  QSizeF m_contentSizeMM;
  Alignment m_alignment;
  bool m_autoMargins;
};

}  // namespace page_layout
