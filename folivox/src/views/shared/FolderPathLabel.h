// A folder as a Linux user reads it: native separators, the home folder as "~", its leading
// folders left out ("~/…/Capture/Photograph") when the label is too narrow; the tool tip holds
// the whole path.
#pragma once

#include <QLabel>

class FolderPathLabel : public QLabel {
  Q_OBJECT

 public:
  explicit FolderPathLabel(QWidget* parent = nullptr);

  // An empty folder leaves the label as it is.
  void setFolder(const QString& folder);
  QString folder() const { return folder_; }

  // `folder` cleaned, under `home` written from "~", in this platform's separators.
  static QString shownPath(const QString& folder, const QString& home);
  // `path` (as shownPath writes it) within `width`: whole, or its first part, "…" and as many
  // of its last folders as fit; a last folder too long alone is cut at its start.
  static QString fitted(const QString& path, const QFontMetrics& metrics, int width);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void elide();

  QString folder_;
  QString shown_;
};
