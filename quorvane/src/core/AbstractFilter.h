#pragma once

#include <QString>
#include <QVector>
#include <memory>
#include <utility>

class FilterUiInterface;
class PageId;
class PageInfo;
class PageOrderProvider;
class PathRemapper;
class ProjectReader;
class ProjectWriter;
class QDomDocument;
class QDomElement;

// One stage of the page chain. Filters hand out shared pointers to themselves to the tasks
// they create, so they must be owned by a shared pointer.
class AbstractFilter : public std::enable_shared_from_this<AbstractFilter> {
 public:
  // A page order offered in the stage's list: its label and provider (empty for the natural
  // order).
  using PageOrderOption = std::pair<QString, std::shared_ptr<const PageOrderProvider>>;

  enum ViewKind { ImageView = 0, PageView = 1 };

  virtual ~AbstractFilter() = default;
  virtual QString name() const = 0;
  virtual int viewKind() const = 0;
  virtual void onStageSelected() {}
  virtual int pageOrderIndex() const = 0;
  virtual void setPageOrderIndex(int index) = 0;
  virtual QVector<PageOrderOption> pageOrderChoices() const = 0;
  virtual void remapPaths(const PathRemapper& remapper) = 0;
  virtual void prepareUi(FilterUiInterface* ui, const PageId& pageId) = 0;
  virtual QDomElement writeSettings(const ProjectWriter& writer, QDomDocument& doc) const = 0;
  virtual void readSettings(const ProjectReader& reader, const QDomElement& filtersElement) = 0;
  virtual void applyDefaultSettings(const PageInfo& pageInfo) = 0;
};
