#pragma once

#include <QDialog>
#include <set>

#include "core/Dpi.h"
#include "core/PageId.h"
#include "output/OutputApplyScope.h"
#include "output/ui_ChangeDpiDialog.h"

class PageSelectionAccessor;

namespace output {

// Asks for an output resolution (a preset or a custom number from 72 to 1200) and the pages it
// goes to.
class ChangeDpiDialog : public QDialog, public Ui::ChangeDpiDialog {
  Q_OBJECT

 public:
  ChangeDpiDialog(QWidget* parent, const Dpi& dpi, const PageId& pageId,
                  const PageSelectionAccessor& pageSelectionAccessor);

 signals:
  void accepted(const std::set<PageId>& pages, const Dpi& dpi);

 private slots:
  void dpiSelectionChanged(int index);
  void dpiEditTextChanged(const QString& text);
  void onSubmit();

 private:
  void editCustomValue();

  OutputApplyScope m_scope;
  QString m_customDpiString;
  int m_customItemIdx = 3;
};

}  // namespace output
