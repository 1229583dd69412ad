#include "core/IconProvider.h"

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
