/*
 * Keeps a copy of the current page's colour params in step with the settings. takePage() must come
 * before store(), which writes to the page taken last.
 */
#include "output/BinarizationOptionsWidget.h"

#include "output/Settings.h"

namespace output {

BinarizationOptionsWidget::BinarizationOptionsWidget(std::shared_ptr<Settings> settings)
    : m_settings(std::move(settings)) {
  // Fires once per wait; starting a running timer begins the wait again, so a burst of changes
  // ends in one signal.
  m_delayedStateChange.setSingleShot(true);
  connect(&m_delayedStateChange, &QTimer::timeout, this,
          &BinarizationOptionsWidget::sendStateChanged);
}

void BinarizationOptionsWidget::takePage(const PageId& pageId) {
  m_pageId = pageId;
  m_colorParams = m_settings->getParams(pageId).colorParams;
}

void BinarizationOptionsWidget::store(const std::function<void(BlackWhiteOptions&)>& change) {
  // The copy is replaced by what the settings return, so options() shows the change right after
  // the call.
  m_colorParams = m_settings->changeColorParams(
      m_pageId, [&change](ColorParams& params) { change(params.blackWhiteOptions); });
}

}  // namespace output
