#pragma once

#include <QCoreApplication>
#include <memory>

#include "core/BasicStageFilter.h"
#include "page_split/Settings.h"

class ProjectPages;

namespace deskew {
class Task;
}

namespace page_split {

class Task;

class Filter : public SettingsStageFilter<Settings> {
  Q_DECLARE_TR_FUNCTIONS(page_split::Filter)

 public:
  Filter(std::shared_ptr<ProjectPages> pages, const PageSelectionAccessor& pageSelectionAccessor);

  QString name() const override { return tr("Split Pages"); }
  int viewKind() const override { return PageView; }
  // "page-split" with the default layout type and one "image" per image with a stored layout.
  QDomElement writeSettings(const ProjectWriter& writer, QDomDocument& doc) const override;
  void readSettings(const ProjectReader& reader, const QDomElement& filtersElement) override;

  // Throws std::bad_weak_ptr unless the filter is owned by a shared pointer.
  std::shared_ptr<Task> createTask(const PageId& pageId, std::shared_ptr<deskew::Task> next,
                                   bool batchProcessing, bool debug);

 private:
  std::shared_ptr<ProjectPages> m_pages;
};

}  // namespace page_split
