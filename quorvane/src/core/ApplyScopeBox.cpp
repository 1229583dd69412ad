/*
 * Builds a group of radio buttons whose ids in the button group are the ApplyScope values
 * themselves, so the checked id converts straight back to a scope. The constructor installs the
 * vertical layout first, because addChoice() and addHint() append to whatever layout() returns,
 * and the order of those calls is the order on screen. The widgets belong to the box through Qt's
 * parent links, so the stored pointers are not deleted here.
 */
#include "core/ApplyScopeBox.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSpacerItem>
#include <QVBoxLayout>

ApplyScopeBox::ApplyScopeBox(const Form& form, QWidget* parent)
    : QGroupBox(parent), m_choices(new QButtonGroup(this)) {
  // Looks texts up in the dialog's own translation context instead of this class's, and hides
  // QObject::tr() within the constructor.
  const auto tr = [&form](const char* text) {
    return QCoreApplication::translate(form.translationContext, text);
  };
  setObjectName(form.groupName);
  setTitle(tr("Apply to"));
  auto* layout = new QVBoxLayout(this);
  layout->setObjectName(form.layoutName);

  addChoice(ApplyScope::ThisPage, form.thisPageName, tr(form.thisPageText))->setChecked(true);
  addChoice(ApplyScope::AllPages, "allPagesRB", tr("All pages"));
  addChoice(ApplyScope::ThisPageAndFollowers, "thisPageAndFollowersRB",
            tr("This page and the following ones"));
  addChoice(ApplyScope::ThisPageAndEveryOtherFollower, "thisEveryOtherRB",
            tr("This page and the following every other page"));
  addChoice(ApplyScope::EveryOtherPage, "everyOtherRB", tr("Every other page"));
  m_selectedPages = addChoice(ApplyScope::SelectedPages, "selectedPagesRB", tr("Selected pages"));
  m_selectedHint = addHint(form.selectedHintRowName, "selectedPagesHint",
                           tr("Use Ctrl+Click / Shift+Click to select multiple pages."));
  m_everyOtherSelected = addChoice(ApplyScope::EveryOtherSelectedPage, "everyOtherSelectedRB",
                                   tr("Every other selected page"));
  m_everyOtherSelectedHint = addHint(form.everyOtherSelectedHintRowName, "everyOtherSelectedHint",
                                     tr("The current page will be included."));
}

ApplyScope ApplyScopeBox::checkedScope() const {
  const int id = m_choices->checkedId();
  // checkedId() is -1 when no button is checked; that reads as the current page alone.
  return id < 0 ? ApplyScope::ThisPage : ApplyScope(id);
}

// Only the enabled state changes: a choice that is checked stays checked.
void ApplyScopeBox::setSelectionChoicesEnabled(bool enabled) {
  m_selectedPages->setEnabled(enabled);
  m_selectedHint->setEnabled(enabled);
  m_everyOtherSelected->setEnabled(enabled);
  m_everyOtherSelectedHint->setEnabled(enabled);
}

QRadioButton* ApplyScopeBox::addChoice(ApplyScope scope, const char* name, const QString& text) {
  auto* button = new QRadioButton(text, this);
  button->setObjectName(name);
  layout()->addWidget(button);
  m_choices->addButton(button, int(scope));
  return button;
}

QLabel* ApplyScopeBox::addHint(const char* rowName, const char* labelName, const QString& text) {
  auto* row = new QHBoxLayout;
  row->setObjectName(rowName);
  // Indented under its choice.
  row->addItem(new QSpacerItem(30, 13, QSizePolicy::Fixed, QSizePolicy::Minimum));
  auto* hint = new QLabel(text, this);
  hint->setObjectName(labelName);
  QFont font = hint->font();
  font.setPointSize(7);
  hint->setFont(font);
  row->addWidget(hint);
  // QLayout itself has no addLayout(), hence the cast; it holds because the constructor installed
  // a QVBoxLayout.
  static_cast<QVBoxLayout*>(layout())->addLayout(row);
  return hint;
}
