/*
 * Ties the four scope buttons of a dialog into one choice and turns the checked one into a set of
 * pages.
 */
#include "output/OutputApplyScope.h"

#include <QButtonGroup>
#include <QRadioButton>

namespace output {

OutputApplyScope::OutputApplyScope(const PageId& currentPage, const PageSelectionAccessor& accessor,
                                   const Buttons& buttons)
    : m_pages(currentPage, accessor), m_buttons(buttons) {
  // The first button owns the group, which is deleted with it. A QButtonGroup is exclusive by
  // default, so checking one button unchecks the other three.
  auto* group = new QButtonGroup(buttons.thisPage);
  for (QRadioButton* button :
       {buttons.thisPage, buttons.allPages, buttons.thisPageAndFollowers, buttons.selectedPages}) {
    group->addButton(button);
  }
}

std::set<PageId> OutputApplyScope::checkedPages(bool thisPageAlreadyApplied) const {
  const auto pagesOf = [this](ApplyScope scope) {
    return m_pages.pagesOf(scope, ApplyScopePages::FROM_FIRST_SELECTED_RANGE);
  };
  if (m_buttons.allPages->isChecked()) return pagesOf(ApplyScope::AllPages);
  if (m_buttons.thisPageAndFollowers->isChecked()) return pagesOf(ApplyScope::ThisPageAndFollowers);
  if (m_buttons.selectedPages->isChecked()) return pagesOf(ApplyScope::SelectedPages);
  // Reached also when no button is checked.
  return thisPageAlreadyApplied ? std::set<PageId>() : pagesOf(ApplyScope::ThisPage);
}

}  // namespace output
