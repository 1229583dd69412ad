#pragma once

#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

#include "core/PageId.h"
#include "output/ColorParams.h"

namespace output {

class Settings;

// The options of one binarization method. Each change is stored for the current page at once,
// field by field; stateChanged() asks for the page to be processed again, at once or 750 ms
// after the last of a burst of changes.
class BinarizationOptionsWidget : public QWidget {
  Q_OBJECT

 public:
  // Fills the controls from the page's stored params; emits and stores nothing.
  virtual void loadPage(const PageId& pageId) = 0;

 signals:
  void stateChanged();

 protected slots:
  void sendStateChanged() { emit stateChanged(); }

 protected:
  explicit BinarizationOptionsWidget(std::shared_ptr<Settings> settings);

  // Reads the page's colour params into the copy and makes it current.
  void takePage(const PageId& pageId);
  // Changes one field of the stored colour params of the current page; the copy follows.
  void store(const std::function<void(BlackWhiteOptions&)>& change);
  // (Re)starts the 750 ms wait before stateChanged().
  void stateChangedLater() { m_delayedStateChange.start(750); }
  const BlackWhiteOptions& options() const { return m_colorParams.blackWhiteOptions; }

 private:
  std::shared_ptr<Settings> m_settings;
  PageId m_pageId;
  ColorParams m_colorParams;
  QTimer m_delayedStateChange;
};

}  // namespace output
