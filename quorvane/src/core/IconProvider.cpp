#include "core/IconProvider.h"

#include "core/ResourceIconSource.h"

IconProvider::IconProvider() : m_source(std::make_unique<ResourceIconSource>()) {}

IconProvider& IconProvider::getInstance() {
  static IconProvider provider;
  return provider;
}

void IconProvider::setIconSource(std::unique_ptr<IconSource> source) {
  m_source = std::move(source);
}

QIcon IconProvider::getIcon(const QString& name) const {
  return m_source ? m_source->icon(name) : QIcon();
}
