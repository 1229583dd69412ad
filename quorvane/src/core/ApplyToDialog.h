#pragma once

#include <QDialog>
#include <QSize>
#include <set>

#include "core/ApplyScope.h"
#include "core/ApplyScopeBox.h"

class QVBoxLayout;

// The stages' apply-to dialog: a window-modal dialog holding the "Apply to" group, a spacer and
// Ok / Cancel. Ok reports the chosen pages and closes the dialog; Cancel closes it without a
// word. The selection is read once, here. The stages' members differ only in their form and in
// what "This page only" and "Every other selected page" give; by default "All pages" is reported
// through appliedToAllPages and every other choice through appliedTo, and a member with signals
// of its own overrides report.
class ApplyToDialog : public QDialog {
  Q_OBJECT

 public:
  // What "This page only" reports: the current page, an empty set, or nothing at all.
  enum ThisPageReport { CurrentPage, NoPages, Nothing };

  struct Form {
    const char* objectName;
    const char* layoutName;
    QSize size;
    ApplyScopeBox::Form scope;
    ApplyScopePages::EveryOtherSelected everyOtherSelected;
    ThisPageReport thisPage;
    // Translated in the scope group's context; null where the panel gives the title.
    const char* title = nullptr;
  };

 signals:
  void appliedTo(const std::set<PageId>& pages);
  void appliedToAllPages(const std::set<PageId>& pages);

 protected:
  ApplyToDialog(QWidget* parent, const PageId& currentPage,
                const PageSelectionAccessor& pageSelectionAccessor, const Form& form);

  // Reports the pages of the checked choice; the dialog closes after it.
  virtual void report(ApplyScope scope, const std::set<PageId>& pages);

  // Where a dialog puts boxes of its own options, before or after the group.
  QVBoxLayout* dialogLayout() const { return m_layout; }

 private:
  void submit();

  ApplyScopePages m_scopePages;
  ApplyScopePages::EveryOtherSelected m_everyOtherSelected;
  ThisPageReport m_thisPage;
  ApplyScopeBox* m_scopeBox;
  QVBoxLayout* m_layout;
};
