#include "core/DebugImageView.h"

#include <QImageReader>
#include <QPointer>

#include "core/BackgroundExecutor.h"
#include "core/Margins.h"
#include "core/ProcessingIndicationWidget.h"
#include "core/TabbedDebugImages.h"
#include "interaction/BasicImageView.h"

// Runs on the GUI thread; the view may have gone, or moved on, since the load began.
class DebugImageView::ImageLoadResult : public AbstractCommand<void> {
 public:
  ImageLoadResult(QPointer<DebugImageView> owner, QImage image)
      : m_owner(std::move(owner)), m_image(std::move(image)) {}

  void operator()() override {
    if (!m_owner || !m_owner->m_live || m_owner->currentWidget() != m_owner->m_placeholder) {
      return;
    }
    m_owner->showLoadedImage(m_image);
  }

 private:
  QPointer<DebugImageView> m_owner;
  QImage m_image;
};

// Runs on the executor's worker: reads the file only, touches no widget.
class DebugImageView::ImageLoader : public AbstractCommand<BackgroundExecutor::TaskResultPtr> {
 public:
  ImageLoader(QPointer<DebugImageView> owner, QString path)
      : m_owner(std::move(owner)), m_path(std::move(path)) {}

  BackgroundExecutor::TaskResultPtr operator()() override {
    QImageReader reader(m_path);
    reader.setDecideFormatFromContent(true);
    return std::make_shared<ImageLoadResult>(m_owner, reader.read());
  }

 private:
  QPointer<DebugImageView> m_owner;
  QString m_path;
};

DebugImageView::DebugImageView(OwnedTempFile file, const DebugImages::ViewFactory& imageViewFactory,
                               QWidget* parent)
    : QStackedWidget(parent),
      m_file(std::move(file)),
      m_imageViewFactory(imageViewFactory),
      m_placeholder(new ProcessingIndicationWidget(this)) {
  addWidget(m_placeholder);
}

DebugImageView::~DebugImageView() {
  if (m_liveList) {
    m_liveList->unlink(this);
  }
}

void DebugImageView::setLive(bool live) {
  if (live && !m_live) {
    ImageViewBase::backgroundExecutor().enqueueTask(
        std::make_shared<ImageLoader>(QPointer<DebugImageView>(this), m_file.path()));
  } else if (!live && m_live && currentWidget() != m_placeholder) {
    QWidget* imageView = currentWidget();
    removeWidget(imageView);
    delete imageView;
  }
  m_live = live;
}

void DebugImageView::showLoadedImage(const QImage& image) {
  QWidget* imageView = m_imageViewFactory ? m_imageViewFactory(image)
                                          : new BasicImageView(image, ImageOrPixmap(), Margins());
  setCurrentIndex(addWidget(imageView));
}
