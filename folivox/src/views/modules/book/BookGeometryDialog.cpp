/*
 * Builds the review dialog around the geometry canvas and keeps its confirm button in step with
 * the edits. The constructor hands the canvas a copy of the geometry, renumbered if the spine lies
 * on other edges than the editor expects. After that, canvas changes and tool switches run
 * refreshConfirmState, which reads geometry() and sets the button and the tooltips. geometry()
 * takes the canvas's result and reverses the renumbering on each read, so callers see their own
 * corner order. accept() checks the same result again before it closes the dialog.
 */
#include "views/modules/book/BookGeometryDialog.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <utility>

#include "views/modules/book/BookGeometryCanvas.h"

namespace {

using PageSplitResult = BookScanService::PageSplitResult;

const char kGeometryHelpProperty[] = "geometryHelp";

// Renumbers one page so that new corner (and boundary curve) i is old one (i + shift) mod 4;
// no point moves.
void relabelPageCorners(int shift, PageSplitResult& geometry, int page) {
  // Copies are needed because the loop overwrites its own source: with shift 1, corner 3 takes old
  // corner 0, which the first round has already replaced.
  const QPolygonF quad = geometry.quads[page];
  const QList<QPolygonF> curves = geometry.boundaries[page];
  for (int i = 0; i < 4; ++i) {
    geometry.quads[page][i] = quad[(i + shift) % 4];
    geometry.boundaries[page][i] = curves[(i + shift) % 4];
  }
  // After an odd number of quarter turns the page's top side is a former left or right side, so
  // width and height change places.
  if (shift % 2 != 0) geometry.outputSizes[page].transpose();
  // Edge e becomes e - shift, with 4 added to keep it from going negative. With shift 3, inner
  // edge 0 becomes 1 and inner edge 2 becomes 3.
  geometry.innerEdges[page] = (geometry.innerEdges[page] - shift + 4) % 4;
}

// The inverse of relabelPageCorners: with shift 3, inner edge 1 goes back to (1 + 3) % 4 = 0. It
// takes edited geometry, so it tolerates more: a page without four corners is left alone, and
// missing curves or a negative inner edge are skipped.
void restorePageCorners(int shift, PageSplitResult& geometry, int page) {
  if (geometry.quads[page].size() != 4) return;
  const QPolygonF quad = geometry.quads[page];
  for (int i = 0; i < 4; ++i) geometry.quads[page][i] = quad[(i - shift + 4) % 4];
  if (geometry.boundaries[page].size() == 4) {
    const QList<QPolygonF> curves = geometry.boundaries[page];
    for (int i = 0; i < 4; ++i) geometry.boundaries[page][i] = curves[(i - shift + 4) % 4];
  }
  if (shift % 2 != 0) geometry.outputSizes[page].transpose();
  int& innerEdge = geometry.innerEdges[page];
  if (innerEdge >= 0) innerEdge = (innerEdge + shift) % 4;
}

// The quarter turns that bring the spine to the editor's edges, 0 when the geometry is not a
// complete detected spread of this photo with its inner edges opposite each other.
int spineCornerShift(const PageSplitResult& geometry, const QSize& photoSize) {
  if (!geometry.valid || geometry.pageCount != 2 || geometry.sourceSize != photoSize) return 0;
  for (int page = 0; page < 2; ++page) {
    // relabelPageCorners indexes four corners and four curves without checking, so these tests are
    // its precondition.
    if (geometry.quads[page].size() != 4 || geometry.boundaries[page].size() != 4 ||
        geometry.innerBoundaries[page].size() < 2 || geometry.innerEdges[page] < 0 ||
        geometry.innerEdges[page] > 3) {
      return 0;
    }
  }
  if (geometry.innerEdges[1] != (geometry.innerEdges[0] + 2) % 4) return 0;
  // Chosen so that page 0's inner edge e lands on 1: e - (e + 3) is 1 modulo 4. An upright spread
  // has e = 1 and gets shift 0; e = 0 gives 3, e = 2 gives 1 and e = 3 gives 2. Page 1 follows
  // onto edge 3 because its inner edge is the opposite one.
  return (geometry.innerEdges[0] + 3) % 4;
}

}  // namespace

BookGeometryDialog::BookGeometryDialog(const QImage& photo, const PageSplitResult& geometry,
                                       QWidget* parent)
    : ModalPanel(parent) {
  PageSplitResult relabelled = geometry;
  const int shift = spineCornerShift(relabelled, photo.size());
  if (shift != 0) {
    for (int page = 0; page < 2; ++page) relabelPageCorners(shift, relabelled, page);
  }
  setTitle(tr("书页范围调整"));
  setWindowTitle(tr("书页范围调整"));
  resize(1080, 760);
  setMinimumSize(480, 360);
  setProperty("dpiScrollableWindow", true);
  // Kept in degrees for cornerShift(); geometry() divides by 90 to get the quarter turns back.
  cornerShift_ = shift * 90;

  auto* layout = new QVBoxLayout(contentWidget());
  layout->setContentsMargins(12, 12, 12, 12);
  canvas_ = new BookGeometryCanvas(photo, relabelled, contentWidget());

  QString help =
      tr("拖动圆点调整四角和书脊，拖动方点调整页边，双击方点拉直该边。滚轮缩放，中键或空格加拖动平"
         "移；Ctrl+Z 撤销，Ctrl+Y 重做，Ctrl+0 适合窗口，Ctrl+R 重置范围。");
  // The manual frame notice takes precedence: when the editor did not start from the detection,
  // the detection's partial flag says nothing about the frame on screen.
  if (!canvas_->session().startedFromDetection()) {
    canvas_->setAccessibleDescription(tr("自动检测未通过，当前为手动参考框，请对齐实际纸张边缘。"));
  } else if (relabelled.partial) {
    canvas_->setAccessibleDescription(tr("部分书页在照片外，只能确认当前可见范围。"));
  }
  if (!canvas_->accessibleDescription().isEmpty()) {
    help += QLatin1Char('\n') + canvas_->accessibleDescription();
  }
  canvas_->setToolTip(help);
  // The plain help is kept apart from the tooltip because refreshConfirmState rebuilds the tooltip
  // from it. Appending to the current tooltip would pile up old messages.
  canvas_->setProperty(kGeometryHelpProperty, help);
  canvas_->makeCurrentInitial();

  auto* toolRow = new QHBoxLayout;
  auto* tool = new QComboBox(contentWidget());
  tool->setObjectName(QStringLiteral("bookGeometryTool"));
  tool->addItem(tr("书页边界"));
  tool->addItem(tr("图片区域"));
  auto* removeButton = new QPushButton(tr("删除所选图片区域"), contentWidget());
  removeButton->setObjectName(QStringLiteral("bookRemovePicture"));
  auto* restoreButton = new QPushButton(tr("恢复自动识别"), contentWidget());
  restoreButton->setObjectName(QStringLiteral("bookResetPictures"));
  // The combo box starts on its first entry, page edges, and its signal is not connected yet, so
  // the initial visibility is set by hand.
  removeButton->hide();
  restoreButton->hide();
  auto* edgeHint = new QLabel(tr("拖动方点调整页边，双击方点拉直该边"), contentWidget());
  toolRow->addWidget(tool);
  toolRow->addWidget(removeButton);
  toolRow->addWidget(restoreButton);
  toolRow->addStretch();
  toolRow->addWidget(edgeHint);

  auto* pictureHint =
      new QLabel(tr("图片区域：在空白位置拖动新增框，拖动框内移动、四角缩放，Delete 删除；Ctrl+Z "
                    "撤销，Ctrl+Y 重做。"),
                 contentWidget());
  pictureHint->setWordWrap(true);
  pictureHint->hide();
  // Connected after the items are added: adding the first item to an empty combo box already
  // changes the index, and this slot leads to refreshConfirmState, which needs acceptButton_,
  // still null at this point.
  connect(tool, qOverload<int>(&QComboBox::currentIndexChanged), this,
          [this, removeButton, restoreButton, edgeHint, pictureHint](int index) {
            canvas_->setPictureMode(index == 1);
            removeButton->setVisible(index == 1);
            restoreButton->setVisible(index == 1);
            edgeHint->setVisible(index == 0);
            pictureHint->setVisible(index == 1);
            refreshConfirmState();
          });
  connect(removeButton, &QPushButton::clicked, this, [this] { canvas_->removeSelectedPicture(); });
  connect(restoreButton, &QPushButton::clicked, this,
          [this] { canvas_->restoreAutomaticPictures(); });

  layout->addLayout(toolRow);
  layout->addWidget(canvas_, 1);
  layout->addWidget(pictureHint);

  addFooterStretch();
  QPushButton* cancelButton = addFooterButton(tr("取消，保留原图"), false);
  cancelButton->setObjectName(QStringLiteral("cancelBookGeometry"));
  connect(cancelButton, &QPushButton::clicked, this, &BookGeometryDialog::reject);
  acceptButton_ = addFooterButton(tr("使用这些边界"), true);
  acceptButton_->setObjectName(QStringLiteral("acceptBookGeometry"));
  connect(acceptButton_, &QPushButton::clicked, this, &BookGeometryDialog::accept);

  // Set once acceptButton_ exists, for the same reason. The direct call that follows gives the
  // button its first state, before any edit.
  canvas_->setChangedCallback([this] { refreshConfirmState(); });
  refreshConfirmState();
}

PageSplitResult BookGeometryDialog::geometry() const {
  PageSplitResult result = canvas_->result();
  // A nonzero shift implies two complete pages on the way in, so both are turned back. An invalid
  // result keeps the editor's numbering; here just its message is used.
  if (result.valid && cornerShift_ != 0) {
    for (int page = 0; page < 2; ++page) restorePageCorners(cornerShift_ / 90, result, page);
  }
  return result;
}

void BookGeometryDialog::refreshConfirmState() {
  const PageSplitResult result = geometry();
  acceptButton_->setEnabled(result.valid);
  acceptButton_->setToolTip(result.valid ? tr("确认当前书页边界并处理") : result.message);
  QString tip = canvas_->property(kGeometryHelpProperty).toString();
  if (!result.valid) tip += QLatin1Char('\n') + result.message;
  canvas_->setToolTip(tip);
}

void BookGeometryDialog::accept() {
  // Enter arrives from keyPressEvent without passing the button, so a disabled button alone would
  // not keep an invalid geometry from being confirmed.
  if (geometry().valid) {
    ModalPanel::accept();
  } else {
    refreshConfirmState();
  }
}

void BookGeometryDialog::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  const bool closing = key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape;
  // A key still held from before the review opened repeats into it: only a fresh press
  // confirms or cancels geometry the user has seen.
  if (closing && event->isAutoRepeat()) {
    event->accept();
    return;
  }
  if (key == Qt::Key_Return || key == Qt::Key_Enter) {
    accept();
    event->accept();
    return;
  }
  // A fresh Escape and the remaining keys take the panel's ordinary handling.
  ModalPanel::keyPressEvent(event);
}
