#pragma once

#include <QStackedWidget>

#include "core/DebugImages.h"
#include "core/OwnedTempFile.h"

class ProcessingIndicationWidget;
class TabbedDebugImages;

// One debug image's tab: a busy indicator until the image is loaded from its file in the
// background, which happens only while the view is live (among the tabs shown last).
class DebugImageView : public QStackedWidget {
  Q_OBJECT

 public:
  // Without a factory the image is shown in a plain image view.
  DebugImageView(OwnedTempFile file, const DebugImages::ViewFactory& imageViewFactory,
                 QWidget* parent = nullptr);
  ~DebugImageView() override;

  // Live: the image is loaded (unless it is already on screen); not live: it is dropped and
  // the busy indicator comes back.
  void setLive(bool live);
  bool isLive() const { return m_live; }

 private:
  friend class TabbedDebugImages;
  class ImageLoadResult;
  class ImageLoader;

  void showLoadedImage(const QImage& image);

  // Links of the live list of the tabs this view is in; all null when it is not in it.
  TabbedDebugImages* m_liveList = nullptr;
  DebugImageView* m_lessRecent = nullptr;
  DebugImageView* m_moreRecent = nullptr;

  OwnedTempFile m_file;
  DebugImages::ViewFactory m_imageViewFactory;
  ProcessingIndicationWidget* m_placeholder;
  bool m_live = false;
};
