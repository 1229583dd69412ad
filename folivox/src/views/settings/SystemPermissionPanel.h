// The settings dialog's "系统权限" page: one card per permission the service lists (what it is
// for, its state, the button for its action), refreshed whenever the service reports a change.
#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

#include "services/SystemPermission.h"

class QLabel;
class QPushButton;
class SystemPermissionService;

class SystemPermissionPanel : public QWidget {
  Q_OBJECT

 public:
  explicit SystemPermissionPanel(SystemPermissionService* service, QWidget* parent = nullptr);

  void refresh();

 protected:
  void changeEvent(QEvent* event) override;

 private:
  struct Row {
    SystemPermissionKind kind;
    QLabel* name;
    QLabel* description;
    QLabel* status;
    QPushButton* action;
  };

  void addCard(SystemPermissionKind kind);
  void runAction(SystemPermissionKind kind);

  QPointer<SystemPermissionService> service_;
  QList<Row> rows_;
  QLabel* errorLabel_ = nullptr;
};
