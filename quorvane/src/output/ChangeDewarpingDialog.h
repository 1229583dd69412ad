#pragma once

#include <QDialog>
#include <set>

#include "core/PageId.h"
#include "output/DewarpingOptions.h"
#include "output/OutputApplyScope.h"
#include "output/ui_ChangeDewarpingDialog.h"

class PageSelectionAccessor;

namespace output {

// Asks for a dewarping mode, the post-deskew switch and the pages they go to; the page's
// post-deskew angle passes through unchanged.
class ChangeDewarpingDialog : public QDialog {
  Q_OBJECT

 public:
  ChangeDewarpingDialog(QWidget* parent, const PageId& pageId, const DewarpingOptions& options,
                        const PageSelectionAccessor& pageSelectionAccessor);

 signals:
  void accepted(const std::set<PageId>& pages, const DewarpingOptions& options);

 private slots:
  void onSubmit();

 private:
  Ui::ChangeDewarpingDialog m_ui;
  OutputApplyScope m_scope;
  DewarpingOptions::Mode m_mode;
  DewarpingOptions m_options;
};

}  // namespace output
