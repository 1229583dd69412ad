#pragma once

#include <QDialog>
#include <set>

#include "core/PageId.h"
#include "output/OutputApplyScope.h"
#include "output/ui_ApplyColorsDialog.h"

class PageSelectionAccessor;

namespace output {

// Asks to which pages the panel's value goes; the panel has stored it for the current page
// already, so "This page only" sends no page.
class ApplyColorsDialog : public QDialog, public Ui::ApplyColorsDialog {
  Q_OBJECT

 public:
  ApplyColorsDialog(QWidget* parent, const PageId& pageId,
                    const PageSelectionAccessor& pageSelectionAccessor);

 signals:
  void accepted(const std::set<PageId>& pages);

 private slots:
  void onSubmit();

 private:
  OutputApplyScope m_scope;
};

}  // namespace output
