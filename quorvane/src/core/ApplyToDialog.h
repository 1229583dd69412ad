#pragma once

#include <QDialog>
#include <QSize>
#include <set>

#include "core/ApplyScope.h"
#include "core/ApplyScopeBox.h"

class QVBoxLayout;

// The common part of the stages' apply-to dialogs: a window-modal dialog holding the "Apply to"
// group, a spacer and Ok / Cancel. Ok runs onSubmit, which reports the chosen pages and
// closes the dialog itself; Cancel closes it without a word. The selection is read once, here.
class ApplyToDialog : public QDialog {
  Q_OBJECT

 public:
  struct Form {
    const char* objectName;
    const char* layoutName;
    QSize size;
    ApplyScopeBox::Form scope;
  };

 protected:
  ApplyToDialog(QWidget* parent, const PageId& currentPage,
                const PageSelectionAccessor& pageSelectionAccessor, const Form& form);

  // Reports the pages of the checked choice, then accept()s.
  virtual void onSubmit() = 0;

  ApplyScope checkedScope() const { return m_scopeBox->checkedScope(); }
  const ApplyScopePages& scopePages() const { return m_scopePages; }
  // Where a dialog puts boxes of its own options, before or after the group.
  QVBoxLayout* dialogLayout() const { return m_layout; }

 private:
  ApplyScopePages m_scopePages;
  ApplyScopeBox* m_scopeBox;
  QVBoxLayout* m_layout;
};
