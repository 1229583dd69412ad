#include "core/FilterOptionsWidget.h"

FilterOptionsWidget::FilterOptionsWidget(QWidget* parent) : QWidget(parent) {}
