#pragma once

#include <QImage>
#include <QPoint>
#include <QPointer>
#include <QSize>
#include <QTransform>
#include <atomic>
#include <memory>

#include "core/AbstractCommand.h"
#include "interaction/ImageViewBase.h"

// The exact rescale of the visible part of a view's image, made on the background executor's
// worker from the task's own copies and handed back to the view, if it still exists, on the
// GUI thread.
class ImageViewBase::HqTransformTask
    : public AbstractCommand<std::shared_ptr<AbstractCommand<void>>> {
 public:
  class Result : public AbstractCommand<void> {
   public:
    explicit Result(ImageViewBase* view) : m_view(view) {}
    void operator()() override;
    void cancel() { m_cancelled.store(1); }
    bool isCancelled() const { return m_cancelled.load() != 0; }
    void setData(const QPoint& origin, const QImage& image) {
      m_origin = origin;
      m_image = image;
    }

   private:
    QPointer<ImageViewBase> m_view;
    QPoint m_origin;
    QImage m_image;
    std::atomic<int> m_cancelled{0};
  };

  HqTransformTask(ImageViewBase* view, const QImage& image, const QTransform& xform,
                  const QSize& targetSize);

  std::shared_ptr<AbstractCommand<void>> operator()() override;
  void cancel() { m_result->cancel(); }
  bool isCancelled() const { return m_result->isCancelled(); }

 private:
  std::shared_ptr<Result> m_result;
  QImage m_image;
  QTransform m_xform;
  QSize m_targetSize;
};
