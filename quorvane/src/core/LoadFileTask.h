#pragma once

#include <QCoreApplication>
#include <QString>
#include <memory>

#include "core/BackgroundTask.h"
#include "core/FilterResult.h"
#include "core/ImageId.h"
#include "core/ImageMetadata.h"

class PageInfo;
class ProjectPages;
class ThumbnailPixmapCache;

namespace fix_orientation {
class Task;
}

// The first task of every page chain: loads the page image, brings it to the pixel formats the
// stages work on, writes its thumbnail and starts the fix-orientation stage.
class LoadFileTask : public BackgroundTask {
  Q_DECLARE_TR_FUNCTIONS(LoadFileTask)

 public:
  // Shown in place of the page when its file is missing or unreadable.
  class ErrorResult : public FilterResult {
   public:
    ErrorResult(const QString& nativePath, bool fileExists)
        : m_nativePath(nativePath), m_fileExists(fileExists) {}

    void updateUI(FilterUiInterface* ui) override;
    std::shared_ptr<AbstractFilter> filter() override { return nullptr; }

   private:
    QString m_nativePath;
    bool m_fileExists;
  };

  LoadFileTask(int kind, const PageInfo& page, std::shared_ptr<ThumbnailPixmapCache> thumbnailCache,
               std::shared_ptr<ProjectPages> pages,
               std::shared_ptr<fix_orientation::Task> nextTask);
  ~LoadFileTask() override;

  // Empty when cancelled.
  FilterResult::Ptr operator()() override;

 private:
  std::shared_ptr<ThumbnailPixmapCache> m_thumbnailCache;
  ImageId m_imageId;
  ImageMetadata m_imageMetadata;
  std::shared_ptr<ProjectPages> m_pages;
  std::shared_ptr<fix_orientation::Task> m_nextTask;
};
