#pragma once

#include <QGroupBox>

#include "core/ApplyScope.h"

class QButtonGroup;
class QLabel;
class QRadioButton;

// The "Apply to" group of the stages' apply-to dialogs: the seven choices in one exclusive
// button group, "This page only" checked, and hints under the two choices of the selection.
// The dialogs name the group's parts as their own forms do.
class ApplyScopeBox : public QGroupBox {
  Q_OBJECT

 public:
  struct Form {
    const char* translationContext;
    const char* groupName;
    const char* layoutName;
    const char* thisPageName;
    const char* thisPageText;
    const char* selectedHintRowName;
    const char* everyOtherSelectedHintRowName;
  };

  ApplyScopeBox(const Form& form, QWidget* parent);

  ApplyScope checkedScope() const;
  // The two choices of the selection and their hints; off with fewer than two selected pages.
  void setSelectionChoicesEnabled(bool enabled);

 private:
  QRadioButton* addChoice(ApplyScope scope, const char* name, const QString& text);
  QLabel* addHint(const char* rowName, const char* labelName, const QString& text);

  QButtonGroup* m_choices;
  QRadioButton* m_selectedPages = nullptr;
  QRadioButton* m_everyOtherSelected = nullptr;
  QLabel* m_selectedHint = nullptr;
  QLabel* m_everyOtherSelectedHint = nullptr;
};
