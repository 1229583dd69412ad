#pragma once

#include <set>

#include "core/ApplyScope.h"

class QDialog;
class QRadioButton;

namespace output {

// The four "Apply to" choices of the output dialogs and the pages each stands for, from the
// selection as it was when the dialog opened.
class OutputApplyScope {
 public:
  struct Buttons {
    QRadioButton* thisPage;
    QRadioButton* allPages;
    QRadioButton* thisPageAndFollowers;
    QRadioButton* selectedPages;
  };

  // Builds the dialog's form, whose scope buttons have the same names in every output dialog.
  template <typename Form>
  static Buttons setUpForm(QDialog* dialog, Form& form) {
    form.setupUi(dialog);
    return {form.thisPageRB, form.allPagesRB, form.thisPageAndFollowersRB, form.selectedPagesRB};
  }

  OutputApplyScope(const PageId& currentPage, const PageSelectionAccessor& accessor,
                   const Buttons& buttons);

  // "Selected pages" needs two of them.
  bool canChooseSelection() const { return m_pages.selectedCount() >= 2; }
  // The pages of the checked choice; "This page only" gives none when the page has its value
  // already.
  std::set<PageId> checkedPages(bool thisPageAlreadyApplied) const;

 private:
  ApplyScopePages m_pages;
  Buttons m_buttons;
};

}  // namespace output
