/*
 * Builds the watermark form and keeps it in step with a PhotoSettingsViewModel in both directions.
 * An edit travels from a control's signal to a setter of the view model; paramsChanged brings the
 * values back through syncFromViewModel(), which blocks the controls' signals so that refilling
 * them writes nothing back. setControlsEnabled() applies the on or off choice, and
 * updateImageState() then narrows it, because an image has no use for text, font, size and colour.
 * Handlers test the view model pointer first, so the form also works with none attached.
 */
#include "views/shared/WatermarkPopup.h"

#include <QColorDialog>
#include <QComboBox>
#include <QEvent>
#include <QFileDialog>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

#include "viewmodels/modules/PhotoSettingsViewModel.h"
#include "views/ThemeManager.h"

namespace {

// The first content of the text field, and what it gets back when the watermark is switched on
// with the field empty.
const QString kDefaultText = QStringLiteral("WaterMark %y-%mo-%d %h:%mi:%s");

// The index is the position value kept as item data: 0 fills the page, 1 to 9 run row by row from
// top left to bottom right, so 5 is the centre. The macro just marks the texts for translation;
// tr() translates them when they are used.
const char* const kPositionTexts[] = {
    QT_TRANSLATE_NOOP("WatermarkPopup", "内容填满整个页面"),
    QT_TRANSLATE_NOOP("WatermarkPopup", "内容在垂直方向上顶部对齐，在水平方向上左边对齐"),
    QT_TRANSLATE_NOOP("WatermarkPopup", "内容在垂直方向上顶部对齐，在水平方向上居中对齐"),
    QT_TRANSLATE_NOOP("WatermarkPopup", "内容在垂直方向上顶部对齐，在水平方向上右边对齐"),
    QT_TRANSLATE_NOOP("WatermarkPopup", "内容在垂直方向上中间对齐，在水平方向上左边对齐"),
    QT_TRANSLATE_NOOP("WatermarkPopup", "内容在垂直方向上中间对齐，在水平方向上居中对齐"),
    QT_TRANSLATE_NOOP("WatermarkPopup", "内容在垂直方向上中间对齐，在水平方向上右边对齐"),
    QT_TRANSLATE_NOOP("WatermarkPopup", "内容在垂直方向上底部对齐，在水平方向上左边对齐"),
    QT_TRANSLATE_NOOP("WatermarkPopup", "内容在垂直方向上底部对齐，在水平方向上居中对齐"),
    QT_TRANSLATE_NOOP("WatermarkPopup", "内容在垂直方向上底部对齐，在水平方向上右边对齐"),
};

QComboBox* makeCombo(QWidget* parent) {
  auto* combo = new QComboBox(parent);
  combo->setObjectName(QStringLiteral("watermarkCombo"));
  return combo;
}

void selectByData(QComboBox* combo, const QVariant& data) {
  // findData() answers -1 for a value without an entry; the current choice then stays.
  const int index = combo->findData(data);
  if (index >= 0) combo->setCurrentIndex(index);
}

void selectByText(QComboBox* combo, const QString& text) {
  const int index = combo->findText(text, Qt::MatchFixedString);  // case-insensitive
  // A font that is not in the list leaves the selection as it was.
  if (index >= 0) combo->setCurrentIndex(index);
}

}  // namespace

WatermarkPopup::WatermarkPopup(QWidget* parent) : PopupPanel(parent) {
  setObjectName(QStringLiteral("watermarkPopup"));
  setFixedWidth(420);
  // The controls get their first values before any signal is connected, so filling them reaches no
  // handler.
  setupUi();
  connectSignals();
}

WatermarkPopup::~WatermarkPopup() = default;

QLabel* WatermarkPopup::addLabel(const QString& text) {
  auto* label = new QLabel(text, this);
  label->setObjectName(QStringLiteral("watermarkLabel"));
  label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  // The order of the calls matters: retranslateUi() finds the labels by their index in this list.
  labels.append(label);
  return label;
}

void WatermarkPopup::setupUi() {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(16, 12, 16, 12);
  layout->setSpacing(10);

  auto* radios = new QHBoxLayout;
  noWatermarkRadio = new QRadioButton(tr("无水印"), this);
  noWatermarkRadio->setChecked(true);
  addWatermarkRadio = new QRadioButton(tr("添加水印"), this);
  radios->addWidget(noWatermarkRadio);
  radios->addWidget(addWatermarkRadio);
  radios->addStretch();
  radios->addSpacing(10);
  layout->addLayout(radios);

  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(10);
  grid->setVerticalSpacing(8);
  grid->setColumnStretch(1, 1);
  layout->addLayout(grid);

  contentLabel = addLabel(tr("内容"));
  auto* contentRow = new QHBoxLayout;
  textEdit = new QLineEdit(kDefaultText, this);
  textEdit->setObjectName(QStringLiteral("watermarkEdit"));
  imageButton = new QPushButton(this);
  imageButton->setObjectName(QStringLiteral("watermarkImageBtn"));
  imageButton->setFixedHeight(36);
  imageButton->setToolTip(tr("选择图片水印"));
  // A child of the image button, so it moves, hides and is disabled along with it, yet takes its
  // own clicks.
  imageCloseButton = new QPushButton(imageButton);
  imageCloseButton->setObjectName(QStringLiteral("watermarkImageCloseBtn"));
  imageCloseButton->setFixedSize(16, 16);
  imageCloseButton->hide();
  // This also moves the close button, which therefore has to exist by now.
  setImageButtonText(tr("图片"));
  auto* cross = new QLabel(QStringLiteral("×"), imageCloseButton);
  cross->setObjectName(QStringLiteral("watermarkImageCloseLbl"));
  cross->setFixedSize(16, 16);
  cross->setAlignment(Qt::AlignCenter);
  cross->move(0, 0);
  // The cross covers the whole close button; without this attribute it would be the target of the
  // clicks meant for the button.
  cross->setAttribute(Qt::WA_TransparentForMouseEvents);
  contentRow->addWidget(textEdit, 1);
  contentRow->addWidget(imageButton);
  grid->addWidget(contentLabel, 0, 0);
  grid->addLayout(contentRow, 0, 1);

  QLabel* fontLabel = addLabel(tr("字体"));
  fontCombo = makeCombo(this);
  fontCombo->addItems(QFontDatabase().families());
  // Filling the list has selected its first font; Arial replaces that where it is installed.
  selectByText(fontCombo, QStringLiteral("Arial"));
  grid->addWidget(fontLabel, 1, 0);
  grid->addWidget(fontCombo, 1, 1);

  QLabel* sizeLabel = addLabel(tr("字号"));
  sizeSpin = new QSpinBox(this);
  sizeSpin->setObjectName(QStringLiteral("watermarkSpin"));
  sizeSpin->setRange(8, 200);
  sizeSpin->setValue(24);
  grid->addWidget(sizeLabel, 2, 0);
  grid->addWidget(sizeSpin, 2, 1);

  QLabel* colorLabel = addLabel(tr("颜色"));
  auto* colorRow = new QHBoxLayout;
  colorEdit = new QLineEdit(QStringLiteral("#FFFFFF"), this);
  colorEdit->setObjectName(QStringLiteral("watermarkEdit"));
  colorButton = new QPushButton(this);
  colorButton->setObjectName(QStringLiteral("watermarkColorBtn"));
  colorButton->setFixedSize(36, 36);
  colorRow->addWidget(colorEdit, 1);
  colorRow->addWidget(colorButton);
  grid->addWidget(colorLabel, 3, 0);
  grid->addLayout(colorRow, 3, 1);

  QLabel* opacityLabel = addLabel(tr("透明度"));
  opacityCombo = makeCombo(this);
  fillOpacityEntries();
  grid->addWidget(opacityLabel, 4, 0);
  grid->addWidget(opacityCombo, 4, 1);

  QLabel* styleLabel = addLabel(tr("样式"));
  styleCombo = makeCombo(this);
  fillStyleEntries();
  grid->addWidget(styleLabel, 5, 0);
  grid->addWidget(styleCombo, 5, 1);

  QLabel* positionLabel = addLabel(tr("位置"));
  positionCombo = makeCombo(this);
  fillPositionEntries();
  grid->addWidget(positionLabel, 6, 0);
  grid->addWidget(positionCombo, 6, 1);

  // The controls that mean nothing for an image. The content label is left out because it captions
  // the image as well, and updateImageState() handles the text field on its own.
  textControls = {fontLabel, fontCombo, sizeLabel, sizeSpin, colorLabel, colorEdit, colorButton};
  // The theme's card colour fills the swatch until a sync or a valid colour text replaces it.
  styleColorButton(ThemeManager::bgCardColor().name());
  // Matches the "no watermark" button checked above, whose signal is not connected yet.
  setControlsEnabled(false);
}

void WatermarkPopup::fillOpacityEntries() {
  // The item data is the semi-transparent flag that goes to the view model, so the model does not
  // depend on the row order. retranslateUi() does, since it renames the rows by index.
  opacityCombo->addItem(tr("不透明"), false);
  opacityCombo->addItem(tr("半透明"), true);
}

void WatermarkPopup::fillStyleEntries() {
  styleCombo->addItem(tr("水平显示"), 0);
  styleCombo->addItem(tr("垂直显示"), 1);
  styleCombo->addItem(tr("倾斜显示"), 2);
}

void WatermarkPopup::fillPositionEntries() {
  // The bound of 10 has to match the number of texts in kPositionTexts.
  for (int i = 0; i < 10; ++i) positionCombo->addItem(tr(kPositionTexts[i]), i);
}

void WatermarkPopup::connectSignals() {
  // One connection is enough: the two radio buttons share a parent and exclude each other, so this
  // one toggles whichever of them is clicked.
  connect(noWatermarkRadio, &QRadioButton::toggled, this, &WatermarkPopup::onNoWatermarkToggled);
  connect(textEdit, &QLineEdit::textChanged, this, [this](const QString& text) {
    // The QPointer reads as null once the view model is destroyed, so a late edit does no harm.
    if (viewModel) viewModel->setWatermarkText(text);
  });
  connect(imageButton, &QPushButton::clicked, this, &WatermarkPopup::chooseImage);
  connect(imageCloseButton, &QPushButton::clicked, this, &WatermarkPopup::clearImage);
  connect(fontCombo, &QComboBox::currentTextChanged, this, [this](const QString& name) {
    if (viewModel) viewModel->setWatermarkFontName(name);
  });
  connect(sizeSpin, qOverload<int>(&QSpinBox::valueChanged), this, [this](int size) {
    if (viewModel) viewModel->setWatermarkFontSize(size);
  });
  connect(colorEdit, &QLineEdit::textChanged, this, &WatermarkPopup::onColorTextChanged);
  connect(colorButton, &QPushButton::clicked, this, &WatermarkPopup::chooseColor);
  const auto changed = qOverload<int>(&QComboBox::currentIndexChanged);
  connect(opacityCombo, changed, this, [this](int) {
    // Reads the data of the chosen entry, not the index passed by the signal.
    if (viewModel) viewModel->setWatermarkSemiTransparent(opacityCombo->currentData().toBool());
  });
  connect(styleCombo, changed, this, [this](int) {
    if (viewModel) viewModel->setWatermarkStyleInt(styleCombo->currentData().toInt());
  });
  connect(positionCombo, changed, this, [this](int) {
    if (viewModel) viewModel->setWatermarkPositionInt(positionCombo->currentData().toInt());
  });
}

void WatermarkPopup::setViewModel(PhotoSettingsViewModel* model) {
  // Without this the former view model would go on triggering syncs. Passing null detaches the
  // form and leaves its last values on show.
  if (viewModel) disconnect(viewModel, nullptr, this, nullptr);
  viewModel = model;
  if (!model) return;
  connect(model, &PhotoSettingsViewModel::paramsChanged, this, &WatermarkPopup::syncFromViewModel);
  syncFromViewModel();
}

void WatermarkPopup::showAt(const QPoint& globalPos) {
  // Brings the controls up to date before the pop-up becomes visible.
  syncFromViewModel();
  PopupPanel::showAt(globalPos);
}

void WatermarkPopup::onNoWatermarkToggled(bool checked) {
  // Done before the view model is tested, so the controls follow the choice even without one.
  setControlsEnabled(!checked);
  if (!viewModel) return;
  viewModel->setWatermarkEnabled(!checked);
  // Setting the text fires textChanged, and that handler stores the default in the view model.
  if (!checked && textEdit->text().isEmpty()) textEdit->setText(kDefaultText);
}

void WatermarkPopup::onColorTextChanged(const QString& text) {
  // Half-typed input such as "#12" changes neither the view model nor the swatch; "#FFF" is
  // already a valid colour.
  if (!QColor::isValidColor(text)) return;
  if (viewModel) viewModel->setWatermarkColor(QColor(text));
  styleColorButton(text);
}

void WatermarkPopup::styleColorButton(const QString& fill) {
  colorButton->setStyleSheet(
      QStringLiteral("background-color: %1; border: 1px solid %2; border-radius: %3px;")
          .arg(fill, ThemeManager::borderColor().name())
          .arg(6));
}

void WatermarkPopup::chooseImage() {
  // The file dialog takes the focus; the pop-up stays open meanwhile.
  suppressAutoHide = true;
  const QString path = QFileDialog::getOpenFileName(window(), tr("选择图片水印"), QString(),
                                                    tr("图片文件 (*.png *.jpg *.jpeg *.bmp)"));
  // The pop-up takes the focus back while hiding is still suppressed; lifting the flag first could
  // let it close on the way.
  activateWindow();
  raise();
  setFocus(Qt::PopupFocusReason);
  suppressAutoHide = false;
  // A cancelled dialog answers an empty path. It must not get through, since an empty path stands
  // for "no image" and would drop the present one.
  if (path.isEmpty()) return;
  if (viewModel) viewModel->setWatermarkImagePath(path);
  updateImageState();
}

void WatermarkPopup::clearImage() {
  // An empty path is what switches the form back to a text watermark.
  if (viewModel) viewModel->setWatermarkImagePath(QString());
  updateImageState();
}

void WatermarkPopup::chooseColor() {
  // A text that names no colour opens the picker at white.
  const QColor current =
      QColor::isValidColor(colorEdit->text()) ? QColor(colorEdit->text()) : QColor(Qt::white);
  suppressAutoHide = true;
  const QColor chosen = QColorDialog::getColor(current, this, QString());
  suppressAutoHide = false;
  // Setting the text is all it takes: onColorTextChanged() stores the colour and repaints the
  // swatch. A cancelled picker answers an invalid colour, which leaves the old text.
  if (chosen.isValid()) colorEdit->setText(chosen.name().toUpper());
}

void WatermarkPopup::setControlsEnabled(bool enabled) {
  for (QWidget* widget :
       std::initializer_list<QWidget*>{contentLabel, textEdit, imageButton, imageCloseButton,
                                       opacityCombo, styleCombo, positionCombo}) {
    widget->setEnabled(enabled);
  }
  for (QLabel* label : labels) label->setEnabled(enabled);
  for (QWidget* widget : textControls) widget->setEnabled(enabled);
  // Has to come last: the loops above enable the text controls as well, and this switches them off
  // again when an image is set.
  if (enabled) updateImageState();
}

// A 36-pixel square, wider when a language's word for "image" needs it; the close button
// stays on its top right corner.
void WatermarkPopup::setImageButtonText(const QString& text) {
  imageButton->setText(text);
  const int padding = 12;
  // A text 20 pixels wide gives 32 and so the minimum of 36; one of 50 gives 62, with the close
  // button at x = 47.
  const int width = std::max(36, imageButton->fontMetrics().horizontalAdvance(text) + padding);
  imageButton->setFixedWidth(width);
  imageCloseButton->move(width - 15, -1);
}

void WatermarkPopup::updateImageState() {
  // Without a view model the form shows its text state.
  const QString imagePath = viewModel ? viewModel->watermarkImagePath() : QString();
  const bool imageMode = !imagePath.isEmpty();
  if (imageMode) {
    contentLabel->setText(tr("图片"));
    const QPixmap image(imagePath);
    // A file that cannot be loaded keeps the button's present icon and caption. The tooltip and
    // close button below still appear, so the user can see the path and remove it.
    if (!image.isNull()) {
      imageButton->setIcon(QIcon(image));
      imageButton->setIconSize(QSize(32, 32));
      // An empty caption brings the button back to 36 pixels, leaving the square to the thumbnail.
      setImageButtonText(QString());
    }
    imageButton->setToolTip(imagePath);
    imageCloseButton->show();
    imageCloseButton->raise();
    textEdit->hide();
  } else {
    contentLabel->setText(tr("内容"));
    imageButton->setIcon(QIcon());
    setImageButtonText(tr("图片"));
    imageButton->setToolTip(tr("选择图片水印"));
    imageCloseButton->hide();
    textEdit->show();
  }
  // Reads the radio button, so a caller that changes the on or off state must set the radio
  // buttons first, as syncFromViewModel() does.
  const bool textUsable = !imageMode && !noWatermarkRadio->isChecked();
  for (QWidget* widget : textControls) widget->setEnabled(textUsable);
  textEdit->setEnabled(textUsable);
}

void WatermarkPopup::syncFromViewModel() {
  if (!viewModel) return;
  // The blockers hold until the method returns. Without them each changed control would call its
  // setter, and a paramsChanged sent in answer would start this sync again halfway through.
  std::vector<QSignalBlocker> blockers;
  const QList<QObject*> controls = {noWatermarkRadio, addWatermarkRadio, textEdit,
                                    fontCombo,        sizeSpin,          colorEdit,
                                    opacityCombo,     styleCombo,        positionCombo};
  // Sized in advance so that the blockers are not moved while the list grows.
  blockers.reserve(controls.size());
  for (QObject* control : controls) blockers.emplace_back(control);

  const bool enabled = viewModel->watermarkEnabled();
  // Unchecking the checked button of an exclusive pair has no effect, while checking the other one
  // clears it. The two calls therefore end in the right state in both directions.
  addWatermarkRadio->setChecked(enabled);
  noWatermarkRadio->setChecked(!enabled);
  // The blocked radio buttons did not call onNoWatermarkToggled(), so the controls are switched
  // here.
  setControlsEnabled(enabled);
  // An unchanged text is left alone, so the cursor of a user typing in the middle stays.
  if (textEdit->text() != viewModel->watermarkText()) textEdit->setText(viewModel->watermarkText());
  // An empty stored name keeps the font now selected.
  if (!viewModel->watermarkFontName().isEmpty()) {
    selectByText(fontCombo, viewModel->watermarkFontName());
  }
  // The spin box holds 8 to 200, so a stored size beyond that shows as the nearer limit.
  sizeSpin->setValue(static_cast<int>(viewModel->watermarkFontSize()));
  const QString colorName = viewModel->watermarkColor().name().toUpper();
  // While the user types a colour, a text naming the stored colour ("red", "#FFF") stays.
  const bool typingSameColour =
      colorEdit->hasFocus() && QColor(colorEdit->text()) == viewModel->watermarkColor();
  if (!typingSameColour) colorEdit->setText(colorName);
  // The colour field's handler is blocked too, so the swatch is painted directly.
  styleColorButton(colorName);
  selectByData(opacityCombo, viewModel->watermarkSemiTransparent());
  selectByData(styleCombo, viewModel->watermarkStyle());
  selectByData(positionCombo, viewModel->watermarkPosition());
  // setControlsEnabled() skips this when the watermark is off, yet the form must still show the
  // right one of image and text.
  updateImageState();
}

void WatermarkPopup::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) retranslateUi();
  PopupPanel::changeEvent(event);
}

void WatermarkPopup::retranslateUi() {
  noWatermarkRadio->setText(tr("无水印"));
  addWatermarkRadio->setText(tr("添加水印"));
  contentLabel->setText(tr("内容"));
  imageButton->setToolTip(tr("选择图片水印"));
  setImageButtonText(tr("图片"));
  // In the order in which setupUi() calls addLabel(); a new row has to be inserted at the same
  // place in both.
  const char* const rowTexts[] = {QT_TR_NOOP("内容"), QT_TR_NOOP("字体"),   QT_TR_NOOP("字号"),
                                  QT_TR_NOOP("颜色"), QT_TR_NOOP("透明度"), QT_TR_NOOP("样式"),
                                  QT_TR_NOOP("位置")};
  for (int i = 0; i < labels.size() && i < 7; ++i) labels[i]->setText(tr(rowTexts[i]));
  if (opacityCombo->count() >= 2) {
    // Renaming an entry in place keeps its data and the selection. Refilling the list would move
    // the current index and so write to the view model.
    opacityCombo->setItemText(0, tr("不透明"));
    opacityCombo->setItemText(1, tr("半透明"));
  }
  if (styleCombo->count() >= 3) {
    styleCombo->setItemText(0, tr("水平显示"));
    styleCombo->setItemText(1, tr("垂直显示"));
    styleCombo->setItemText(2, tr("倾斜显示"));
  }
  for (int i = 0; i < positionCombo->count() && i < 10; ++i) {
    positionCombo->setItemText(i, tr(kPositionTexts[i]));
  }
}
