/*
 * Ties three mode keys to the context that decides how new zones are drawn, and keeps a listener
 * in the status bar informed. The listener is registered when the editor is shown and let go when
 * it is hidden or destroyed, so a hidden editor no longer reports to it.
 */
#include "zones/ZoneEditorBase.h"

#include <QShortcut>

#include "core/FindInObjectTree.h"
#include "interaction/ListenerSearch.h"
#include "interaction/ZoneModeListener.h"

ZoneEditorBase::ZoneEditorBase(const QImage& image, const ImageOrPixmap& downscaledImage,
                               const ImagePresentation& presentation, const Margins& margins)
    : ImageViewBase(image, downscaledImage, presentation, margins),
      m_context(*this, m_zones),
      m_polygonalShortcut(new QShortcut(QKeySequence(Qt::Key_Z), this)),
      m_lassoShortcut(new QShortcut(QKeySequence(Qt::Key_X), this)),
      m_rectangularShortcut(new QShortcut(QKeySequence(Qt::Key_C), this)) {
  const std::pair<QShortcut*, ZoneCreationMode> shortcuts[] = {
      {m_polygonalShortcut, Polygonal},
      {m_lassoShortcut, Lasso},
      {m_rectangularShortcut, Rectangular}};
  for (const auto& [shortcut, mode] : shortcuts) {
    shortcut->setContext(Qt::WindowShortcut);
    shortcut->setAutoRepeat(false);
    // The plain copy is needed because a C++17 lambda cannot capture a structured binding.
    const ZoneCreationMode chosen = mode;
    connect(shortcut, &QShortcut::activated, this, [this, chosen] { setZoneCreationMode(chosen); });
  }
}

// Covers destruction while the editor is still shown; after a hide the list is already empty.
ZoneEditorBase::~ZoneEditorBase() { stopModeListeners(); }

void ZoneEditorBase::setZoneCreationMode(ZoneCreationMode mode) {
  m_context.setZoneCreationMode(mode);
  for (ZoneModeListener* listener : m_modeListeners) listener->zoneModeChanged(mode);
}

void ZoneEditorBase::showEvent(QShowEvent* event) {
  ImageViewBase::showEvent(event);
  if (ZoneModeListener* listener = findInObjectTree<ZoneModeListener>(existingStatusBar(this))) {
    listener->zoneModeChanged(m_context.zoneCreationMode());
    m_modeListeners.push_back(listener);
  }
}

void ZoneEditorBase::hideEvent(QHideEvent* event) {
  stopModeListeners();
  ImageViewBase::hideEvent(event);
}

// The list is swapped out before the calls, so it is already empty if a listener's answer leads
// back here, and no entry is told twice.
void ZoneEditorBase::stopModeListeners() {
  std::vector<ZoneModeListener*> listeners;
  listeners.swap(m_modeListeners);
  for (ZoneModeListener* listener : listeners) listener->zoneModeProviderStopped();
}
