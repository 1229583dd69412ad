/*
 * Keeps a limited number of debug image tabs loaded by linking the live views into a list ordered
 * by last use. The links are stored in the views themselves, and each tab change moves the shown
 * view to the recent end and unloads from the other end.
 */
#include "core/TabbedDebugImages.h"

#include "core/DebugImageView.h"

TabbedDebugImages::TabbedDebugImages(QWidget* parent) : QTabWidget(parent) {
  setDocumentMode(true);
  connect(this, &QTabWidget::currentChanged, this, &TabbedDebugImages::currentTabChanged);
}

TabbedDebugImages::~TabbedDebugImages() {
  // The views go after this body, with the tab widget's children.
  while (m_leastRecent) {
    unlink(m_leastRecent);
  }
}

void TabbedDebugImages::currentTabChanged(int index) {
  // Null for the page view's tab and for index -1, when no tab is left; the live list then stays
  // as it was.
  auto* view = qobject_cast<DebugImageView*>(widget(index));
  if (!view) {
    return;
  }
  if (view->m_liveList) {
    unlink(view);
  }
  linkAsMostRecent(view);
  // Showing A, B, C, then D brings the count to 4, so A is unloaded before D is loaded. The shown
  // view was just linked as most recent and is not reached.
  while (m_liveCount > kMaxLiveViews) {
    DebugImageView* oldest = m_leastRecent;
    oldest->setLive(false);
    unlink(oldest);
  }
  view->setLive(true);
}

void TabbedDebugImages::linkAsMostRecent(DebugImageView* view) {
  view->m_liveList = this;
  view->m_lessRecent = m_mostRecent;
  view->m_moreRecent = nullptr;
  (m_mostRecent ? m_mostRecent->m_moreRecent : m_leastRecent) = view;
  m_mostRecent = view;
  ++m_liveCount;
}

// The view must be in this list: one without neighbours is taken for the sole entry, and both ends
// are reset.
void TabbedDebugImages::unlink(DebugImageView* view) {
  (view->m_lessRecent ? view->m_lessRecent->m_moreRecent : m_leastRecent) = view->m_moreRecent;
  (view->m_moreRecent ? view->m_moreRecent->m_lessRecent : m_mostRecent) = view->m_lessRecent;
  view->m_liveList = nullptr;
  view->m_lessRecent = nullptr;
  view->m_moreRecent = nullptr;
  --m_liveCount;
}
