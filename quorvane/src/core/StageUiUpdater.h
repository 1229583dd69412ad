#pragma once

#include <QImage>
#include <memory>

#include "core/DebugImages.h"
#include "core/FilterResult.h"
#include "core/PageId.h"

class AbstractFilter;
class FilterData;
class QWidget;

// What a stage's result does when the chain ends at that stage: it tells the host the page's
// thumbnail is stale and, unless the page ran in a batch, shows the stage's options panel and
// the page as the stage left it, with the stage's debug images.
class StageUiUpdater : public FilterResult {
 public:
  StageUiUpdater(std::shared_ptr<AbstractFilter> filter, const PageId& pageId,
                 const QImage& pageImage, std::unique_ptr<DebugImages> debugImages,
                 bool batchProcessing);
  // With the page image's reduced copy made by the caller.
  StageUiUpdater(std::shared_ptr<AbstractFilter> filter, const PageId& pageId,
                 const QImage& pageImage, const QImage& downscaledImage,
                 std::unique_ptr<DebugImages> debugImages, bool batchProcessing);
  // Shows the page as its transformation leaves it; a batch, which shows nothing, renders
  // nothing.
  StageUiUpdater(std::shared_ptr<AbstractFilter> filter, const PageId& pageId,
                 const FilterData& data, std::unique_ptr<DebugImages> debugImages,
                 bool batchProcessing);
  ~StageUiUpdater() override;

  void updateUI(FilterUiInterface* ui) override;
  std::shared_ptr<AbstractFilter> filter() override { return m_filter; }

  const PageId& pageId() const { return m_pageId; }
  const QImage& pageImage() const { return m_pageImage; }
  const QImage& downscaledImage() const { return m_downscaledImage; }

  // The source image as the page's transformation leaves it, white outside the source.
  static QImage renderPage(const FilterData& data);

 protected:
  // Shows the stage's options panel; an empty one unless the stage has its own.
  virtual void showOptionsPanel(FilterUiInterface* ui);
  // The view the host is handed, after the panel is shown; a basic view of the page image
  // unless the stage has its own.
  virtual QWidget* createImageView();

 private:
  std::shared_ptr<AbstractFilter> m_filter;
  PageId m_pageId;
  QImage m_pageImage;
  QImage m_downscaledImage;
  std::unique_ptr<DebugImages> m_debugImages;
  bool m_batchProcessing;
};
