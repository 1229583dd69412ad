#pragma once

#include <QIcon>
#include <QString>
#include <memory>

// Named icons for the options panels and views: the library's own drawings unless the host
// installs a source of its own.
class IconProvider {
 public:
  class IconSource {
   public:
    virtual ~IconSource() = default;
    virtual QIcon icon(const QString& name) const = 0;
  };

  static IconProvider& getInstance();

  // A null source leaves every icon empty.
  void setIconSource(std::unique_ptr<IconSource> source);
  QIcon getIcon(const QString& name) const;

 private:
  IconProvider();

  std::unique_ptr<IconSource> m_source;
};
