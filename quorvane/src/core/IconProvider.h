#pragma once

#include <QIcon>
#include <QString>
#include <memory>

// Named icons for the options panels. The library installs no source of its own, so panels
// show their buttons without icons unless the host installs one.
class IconProvider {
 public:
  class IconSource {
   public:
    virtual ~IconSource() = default;
    virtual QIcon icon(const QString& name) const = 0;
  };

  static IconProvider& getInstance();

  void setIconSource(std::unique_ptr<IconSource> source);
  // An empty icon when no source is installed.
  QIcon getIcon(const QString& name) const;

 private:
  IconProvider() = default;

  std::unique_ptr<IconSource> m_source;
};
