/*
 * Turns the service's permission list into cards and keeps them current. The constructor makes a
 * card per entry, and rows_ remembers its labels and button together with the kind; refresh finds
 * the row by that kind and rewrites texts, state and button. A click goes through runAction to the
 * service, whose permissionsChanged signal leads back to refresh. Cards are made only during
 * construction, so a kind that the service lists later gets none.
 */
#include "views/settings/SystemPermissionPanel.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>
#include <QVariant>
#include <algorithm>

#include "services/SystemPermissionService.h"
#include "views/settings/SettingsLabel.h"

namespace {

// Upper limit of the status label's width. A text 60 pixels wide gets a minimum of 68 with the
// slack below; one of 300 would need 308, is held at 220 and wraps.
constexpr int kStatusMaxWidth = 220;
// Room for the bolder weight the style sheet gives the status.
constexpr int kStatusSlack = 8;

struct KindTexts {
  const char* name;
  const char* description;
};

// Returns source strings marked for the translation tools; refresh passes them to tr, so a
// language change needs no new cards. InputMonitoring leaves the switch and takes the final
// return, which also serves a value outside the enum.
KindTexts textsFor(SystemPermissionKind kind) {
  switch (kind) {
    case SystemPermissionKind::Camera:
      return {QT_TRANSLATE_NOOP("SystemPermissionPanel", "摄像头"),
              QT_TRANSLATE_NOOP("SystemPermissionPanel", "用于实时预览、拍照和录像")};
    case SystemPermissionKind::Microphone:
      return {QT_TRANSLATE_NOOP("SystemPermissionPanel", "麦克风"),
              QT_TRANSLATE_NOOP("SystemPermissionPanel", "仅在录制声音时使用")};
    case SystemPermissionKind::InputMonitoring:
      break;
  }
  return {QT_TRANSLATE_NOOP("SystemPermissionPanel", "输入监控（脚踏板）"),
          QT_TRANSLATE_NOOP("SystemPermissionPanel",
                            "用于学习脚踏板和踩踏扫描。需在 macOS "
                            "系统设置中授权；系统要求时重新打开程序。")};
}

struct StateTexts {
  const char* status;
  // Value of the permissionState property that the style sheet matches, so it stays untranslated.
  // States may share one: NotRequested, SystemManaged and Unknown all give "unknown".
  const char* property;
};

StateTexts textsFor(SystemPermissionState state) {
  switch (state) {
    case SystemPermissionState::Allowed:
      return {QT_TRANSLATE_NOOP("SystemPermissionPanel", "已允许"), "allowed"};
    case SystemPermissionState::NotRequested:
      return {QT_TRANSLATE_NOOP("SystemPermissionPanel", "尚未请求"), "unknown"};
    case SystemPermissionState::Denied:
      return {QT_TRANSLATE_NOOP("SystemPermissionPanel", "未允许"), "denied"};
    case SystemPermissionState::Restricted:
      return {QT_TRANSLATE_NOOP("SystemPermissionPanel", "受系统或组织限制"), "restricted"};
    case SystemPermissionState::SystemManaged:
      return {QT_TRANSLATE_NOOP("SystemPermissionPanel", "由系统管理"), "unknown"};
    case SystemPermissionState::Unknown:
      break;
  }
  return {QT_TRANSLATE_NOOP("SystemPermissionPanel", "无法确定"), "unknown"};
}

}  // namespace

SystemPermissionPanel::SystemPermissionPanel(SystemPermissionService* service, QWidget* parent)
    : QWidget(parent), service_(service) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(24, 16, 24, 16);
  layout->setSpacing(10);
  // Without a service the page has no cards, and refresh returns at once.
  if (service_ != nullptr) {
    for (const SystemPermissionEntry& entry : service_->permissions()) addCard(entry.kind);
    connect(service_, &SystemPermissionService::permissionsChanged, this,
            &SystemPermissionPanel::refresh);
  }
  // Added after the cards because addCard appends to the same layout; the stretch then keeps
  // everything at the top.
  errorLabel_ = SettingsLabel::make(QString(), this, SettingsLabel::WordWrap);
  errorLabel_->hide();
  layout->addWidget(errorLabel_);
  layout->addStretch();
  refresh();
}

// Leaves the labels and the button blank; the refresh at the end of the constructor fills them.
void SystemPermissionPanel::addCard(SystemPermissionKind kind) {
  auto* card = new QWidget(this);
  card->setObjectName(QStringLiteral("systemPermissionCard"));
  card->setAttribute(Qt::WA_StyledBackground);
  auto* cardLayout = new QHBoxLayout(card);
  cardLayout->setContentsMargins(14, 10, 14, 10);
  cardLayout->setSpacing(18);
  auto* column = new QVBoxLayout;
  column->setSpacing(2);
  Row row{
      kind,
      SettingsLabel::make(QStringLiteral("systemPermissionName"), card, SettingsLabel::WordWrap),
      SettingsLabel::make(QStringLiteral("systemPermissionDescription"), card,
                          SettingsLabel::WordWrap),
      SettingsLabel::make(QStringLiteral("systemPermissionStatus"), card, SettingsLabel::WordWrap),
      new QPushButton(card)};
  column->addWidget(row.name);
  column->addWidget(row.description);
  cardLayout->addLayout(column, 1);
  row.status->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  row.status->setMaximumWidth(kStatusMaxWidth);
  cardLayout->addWidget(row.status, 0, Qt::AlignVCenter);
  row.action->setObjectName(QStringLiteral("systemPermissionAction"));
  cardLayout->addWidget(row.action, 0, Qt::AlignVCenter);
  // Captures the kind by value, as row is a local that is gone by the time of a click.
  connect(row.action, &QPushButton::clicked, this, [this, kind] { runAction(kind); });
  // The cast relies on the constructor having installed a QVBoxLayout before the first card.
  static_cast<QVBoxLayout*>(layout())->addWidget(card);
  rows_.append(row);
}

void SystemPermissionPanel::refresh() {
  if (service_ == nullptr) return;
  for (const SystemPermissionEntry& entry : service_->permissions()) {
    for (const Row& row : rows_) {
      if (row.kind != entry.kind) continue;
      const KindTexts kindTexts = textsFor(entry.kind);
      row.name->setText(tr(kindTexts.name));
      row.description->setText(tr(kindTexts.description));
      const StateTexts stateTexts = textsFor(entry.state);
      // A running request takes precedence over the stored state: it sets this text, the "pending"
      // property and the disabled button.
      row.status->setText(entry.requestInFlight ? tr("正在请求权限…") : tr(stateTexts.status));
      // A wrapped label asks for little width; short states should stay on one line.
      row.status->setMinimumWidth(
          std::min(kStatusMaxWidth,
                   row.status->fontMetrics().horizontalAdvance(row.status->text()) + kStatusSlack));
      row.status->setProperty("permissionState", entry.requestInFlight
                                                     ? QStringLiteral("pending")
                                                     : QString::fromLatin1(stateTexts.property));
      // The style sheet's property selectors are matched again only on a re-polish.
      row.status->style()->unpolish(row.status);
      row.status->style()->polish(row.status);
      row.status->update();
      row.action->setText(entry.action == SystemPermissionAction::Request ? tr("请求访问")
                                                                          : tr("打开系统设置"));
      // No action hides the button, while a running request only disables it, so the card keeps
      // its shape and a second click cannot start another request.
      row.action->setVisible(entry.action != SystemPermissionAction::None);
      row.action->setEnabled(!entry.requestInFlight);
    }
  }
}

// Clears the message of the previous try first, so a success hides the label and a failure shows
// it. service_ is a QPointer that turns null when the service is destroyed, which is reported as a
// failure too.
void SystemPermissionPanel::runAction(SystemPermissionKind kind) {
  errorLabel_->clear();
  if (service_ == nullptr || !service_->performAction(kind)) {
    errorLabel_->setText(tr("无法执行权限操作，请稍后重试"));
  }
  errorLabel_->setVisible(!errorLabel_->text().isEmpty());
}

void SystemPermissionPanel::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) refresh();
  QWidget::changeEvent(event);
}
