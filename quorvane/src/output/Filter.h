#pragma once

#include <QCoreApplication>
#include <memory>

#include "core/BasicStageFilter.h"
#include "core/PanelHolder.h"
#include "output/ImageViewTab.h"
#include "output/Settings.h"
#include "output/ZonePropFactories.h"

class OutputFileNamer;
class ThumbnailPixmapCache;

namespace output {

class OptionsWidget;
class Task;

class Filter : public BasicStageFilter {
  Q_DECLARE_TR_FUNCTIONS(output::Filter)

 public:
  explicit Filter(const PageSelectionAccessor& pageSelectionAccessor);
  ~Filter() override;

  QString name() const override { return tr("Output"); }
  int viewKind() const override { return PageView; }
  // The natural order, then finished pages before unfinished ones.
  QVector<PageOrderOption> pageOrderChoices() const override;
  void remapPaths(const PathRemapper& remapper) override;
  // Shows the panel, which the filter keeps, loaded with the page.
  void prepareUi(FilterUiInterface* ui, const PageId& pageId) override;
  // One "page" per page of the writer, each by writePageSettings.
  QDomElement writeSettings(const ProjectWriter& writer, QDomDocument& doc) const override;
  // Appends the page's "page" element with the numeric id: "zones", "fill-zones", "params"
  // (the defaults for a page without), "processing-params", and "output-params" when the page
  // was written.
  void writePageSettings(QDomDocument& doc, QDomElement& element, const PageId& pageId,
                         int numericId) const;
  // Empty zone sets are not stored.
  void readSettings(const ProjectReader& reader, const QDomElement& filtersElement) override;
  // A page without params gets the current profile's output section.
  void applyDefaultSettings(const PageInfo& pageInfo) override;

  const std::shared_ptr<Settings>& settings() const { return m_settings; }
  OptionsWidget* optionsWidget() const { return m_optionsWidget.get(); }

  // The last task of a chain; it shows first the view the panel last showed. Throws
  // std::bad_weak_ptr unless the filter is owned by a shared pointer.
  std::shared_ptr<Task> createTask(const PageId& pageId,
                                   std::shared_ptr<ThumbnailPixmapCache> thumbnailCache,
                                   const OutputFileNamer& outputFileNamer, bool batchProcessing,
                                   bool debug);

 protected:
  void clearSettings() override { m_settings->clear(); }

 private:
  PageSelectionAccessor m_pageSelectionAccessor;
  std::shared_ptr<Settings> m_settings;
  PictureZonePropFactory m_pictureZonePropFactory;
  FillZonePropFactory m_fillZonePropFactory;
  PanelHolder<OptionsWidget> m_optionsWidget;
};

}  // namespace output
