#pragma once

#include <QCoreApplication>
#include <QDomDocument>
#include <QDomElement>
#include <functional>
#include <memory>

#include "core/AbstractFilter.h"
#include "core/PageSelectionAccessor.h"

// What a stage filter offers before it has options of its own: the natural page order only,
// an empty options panel and a settings element with the stage's name.
class BasicStageFilter : public AbstractFilter {
  Q_DECLARE_TR_FUNCTIONS(BasicStageFilter)

 public:
  explicit BasicStageFilter(const QString& settingsElementName)
      : m_settingsElementName(settingsElementName) {}

  int pageOrderIndex() const override { return m_selectedPageOrder; }
  void setPageOrderIndex(int index) override { m_selectedPageOrder = index; }
  QVector<PageOrderOption> pageOrderChoices() const override;
  void prepareUi(FilterUiInterface* ui, const PageId& pageId) override;
  QDomElement writeSettings(const ProjectWriter& writer, QDomDocument& doc) const override;
  void readSettings(const ProjectReader& reader, const QDomElement& filtersElement) override;
  void applyDefaultSettings(const PageInfo&) override {}

 protected:
  // Forgets the stored settings before a project's are read.
  virtual void clearSettings() = 0;
  const QString& settingsElementName() const { return m_settingsElementName; }
  // The natural order and the order by decreasing deviation of `deviationOf`.
  QVector<PageOrderOption> choicesWithDeviationOrder(
      std::function<double(const PageId&)> deviationOf) const;

 private:
  QString m_settingsElementName;
  int m_selectedPageOrder = 0;
};

// A basic stage filter that owns its stage's per-page settings.
template <typename StageSettings>
class SettingsStageFilter : public BasicStageFilter {
 public:
  SettingsStageFilter(const QString& settingsElementName,
                      const PageSelectionAccessor& pageSelectionAccessor)
      : BasicStageFilter(settingsElementName),
        m_pageSelectionAccessor(pageSelectionAccessor),
        m_settings(std::make_shared<StageSettings>()) {}

  void remapPaths(const PathRemapper& remapper) override { m_settings->remapPaths(remapper); }

  const std::shared_ptr<StageSettings>& settings() const { return m_settings; }

 protected:
  const PageSelectionAccessor& pageSelectionAccessor() const { return m_pageSelectionAccessor; }
  void clearSettings() override { m_settings->clear(); }

 private:
  PageSelectionAccessor m_pageSelectionAccessor;
  std::shared_ptr<StageSettings> m_settings;
};

// A stage filter whose settings are one params record per page (a PageParamsStore): its
// project element holds one "page" with "params" per page that has them.
template <typename StageSettings>
class PageParamsStageFilter : public SettingsStageFilter<StageSettings> {
 public:
  using SettingsStageFilter<StageSettings>::SettingsStageFilter;

  // The natural order, and for a stage whose pages deviate, the order by decreasing deviation.
  QVector<AbstractFilter::PageOrderOption> pageOrderChoices() const override {
    if (!this->settings()->hasDeviations()) {
      return BasicStageFilter::pageOrderChoices();
    }
    std::shared_ptr<StageSettings> settings = this->settings();
    return this->choicesWithDeviationOrder(
        [settings](const PageId& page) { return settings->deviationOf(page); });
  }

  QDomElement writeSettings(const ProjectWriter& writer, QDomDocument& doc) const override {
    QDomElement element = doc.createElement(this->settingsElementName());
    this->settings()->writePages(writer, doc, element);
    return element;
  }

  void readSettings(const ProjectReader& reader, const QDomElement& filtersElement) override {
    this->clearSettings();
    this->settings()->readPages(reader,
                                filtersElement.namedItem(this->settingsElementName()).toElement());
  }
};
