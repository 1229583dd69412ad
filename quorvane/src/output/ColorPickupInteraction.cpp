/*
 * Runs a short-lived mouse mode that sets a zone's fill colour from the screen. Starting it
 * fetches the zone's colour property, captures the interaction and arms Escape; while it runs, a
 * red ring follows the cursor. A left click grabs the view, writes the colour to the zone and to
 * the set's default properties, then hands over to the default interaction. Escape takes the same
 * exit without the grab.
 */
#include "output/ColorPickupInteraction.h"

#include <QCursor>
#include <QMouseEvent>
#include <QPainter>
#include <QShortcut>
#include <algorithm>
#include <vector>

#include "interaction/ImageViewBase.h"
#include "output/FillColorProperty.h"
#include "zones/ZoneInteractionContext.h"

namespace output {

namespace {

constexpr int kSquare = 15;
// The square's side is 2 * 7 + 1, so the disc has a centre pixel and fits exactly.
constexpr int kRadius = 7;

// Interleaves the channel bits so that colours can be ordered by one number in which all three
// channels count. The RGB colour (1, 2, 3) gives 4 + 1 from bit 0 and 16 + 8 from bit 1, so 29.
uint32_t mortonCode(QRgb rgb) {
  uint32_t code = 0;
  for (int i = 0; i < 8; ++i) {
    code |= ((uint32_t(qRed(rgb)) >> i & 1) << (3 * i + 2)) |
            ((uint32_t(qGreen(rgb)) >> i & 1) << (3 * i + 1)) |
            ((uint32_t(qBlue(rgb)) >> i & 1) << (3 * i));
  }
  return code;
}

QColor fromMortonCode(uint32_t code) {
  int red = 0, green = 0, blue = 0;
  for (int i = 0; i < 8; ++i) {
    red |= int(code >> (3 * i + 2) & 1) << i;
    green |= int(code >> (3 * i + 1) & 1) << i;
    blue |= int(code >> (3 * i) & 1) << i;
  }
  return QColor(red, green, blue);
}

}  // namespace

ColorPickupInteraction::ColorPickupInteraction(EditableZoneSet& zones,
                                               ZoneInteractionContext& context)
    : m_zones(zones),
      m_context(context),
      m_escapeShortcut(
          std::make_unique<QShortcut>(QKeySequence(Qt::Key_Escape), &context.imageView())) {
  m_interaction.setInteractionStatusTip(
      tr("Click on an area to pick up its color, or ESC to cancel."));
  m_escapeShortcut->setContext(Qt::WindowShortcut);
  m_escapeShortcut->setAutoRepeat(false);
  m_escapeShortcut->setEnabled(false);
  QObject::connect(m_escapeShortcut.get(), &QShortcut::activated,
                   [this] { switchToDefaultInteraction(); });
}

ColorPickupInteraction::~ColorPickupInteraction() = default;

void ColorPickupInteraction::startInteraction(const EditableZoneSet::Zone& zone,
                                              InteractionState& interaction) {
  m_fillColorProp = zone.properties()->locateOrCreate<FillColorProperty>();
  interaction.capture(m_interaction);
  m_escapeShortcut->setEnabled(true);
}

bool ColorPickupInteraction::isActive(const InteractionState& interaction) const {
  return interaction.capturedBy(m_interaction);
}

void ColorPickupInteraction::onPaint(QPainter& painter, const InteractionState&) {
  // Grabbing the view paints it again, and the ring's red must not end up among the sampled
  // pixels.
  if (m_dontDrawCircle != 0) return;
  ImageViewBase& view = m_context.imageView();
  painter.setWorldTransform(QTransform());
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(Qt::red, 1.5));
  painter.setBrush(Qt::NoBrush);
  QRectF ring(0, 0, kSquare, kSquare);
  ring.moveCenter(view.mapFromGlobal(QCursor::pos()));
  painter.drawEllipse(ring);
}

void ColorPickupInteraction::onMouseMove(QMouseEvent*, InteractionState&) {
  m_context.imageView().viewport()->update();
}

void ColorPickupInteraction::onMousePress(QMouseEvent* event, InteractionState&) {
  if (event->button() != Qt::LeftButton) return;
  event->accept();
  // The colour must be taken first, because the switch lets go of the property it is written to.
  takeColor();
  switchToDefaultInteraction();
}

QColor ColorPickupInteraction::pickedColor(const QImage& grab) {
  const QImage pixels = grab.convertToFormat(QImage::Format_RGB32);
  std::vector<uint32_t> codes;
  for (int dy = -kRadius; dy <= kRadius; ++dy) {
    for (int dx = -kRadius; dx <= kRadius; ++dx) {
      if (dx * dx + dy * dy > kRadius * kRadius) continue;
      codes.push_back(mortonCode(pixels.pixel(kRadius + dx, kRadius + dy)));
    }
  }
  // With 149 codes this is index 74. The result is a colour present in the disc, not a blend, so a
  // few stray pixels don't tint it.
  const auto middle = codes.begin() + codes.size() / 2;
  std::nth_element(codes.begin(), middle, codes.end());
  return fromMortonCode(*middle);
}

void ColorPickupInteraction::takeColor() {
  ++m_dontDrawCircle;
  ImageViewBase& view = m_context.imageView();
  QRect square(0, 0, kSquare, kSquare);
  square.moveCenter(view.mapFromGlobal(QCursor::pos()));
  const QPixmap grab = view.grab(square);
  --m_dontDrawCircle;
  // Without a full square the colours stay as they are, though the click still ends the
  // interaction.
  if (grab.isNull() || grab.width() < kSquare || grab.height() < kSquare) return;
  const QColor color = pickedColor(grab.toImage());
  m_fillColorProp->setColor(color);
  PropertySet defaults = m_zones.defaultProperties();
  defaults.locateOrCreate<FillColorProperty>()->setColor(color);
  m_zones.setDefaultProperties(defaults);
  m_zones.commit();
}

void ColorPickupInteraction::switchToDefaultInteraction() {
  m_fillColorProp.reset();
  m_interaction.release();
  m_escapeShortcut->setEnabled(false);
  // The successor is put in place while this handler is still linked; unlinking comes after.
  makePeerPreceder(*m_context.createDefaultInteraction());
  unlink();
  m_context.imageView().viewport()->update();
}

}  // namespace output
