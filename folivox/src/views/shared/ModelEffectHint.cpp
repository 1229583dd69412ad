/*
 * Puts a tooltip on the list rows of the effects that need the detector model and shows the same
 * text as a label while one of them is selected. Visibility follows the current row's item data,
 * not its position, and is worked out again on each index change and after refresh().
 */
#include "views/shared/ModelEffectHint.h"

#include <QComboBox>

namespace {

// The effects whose SDK colour modes protect pictures or keep stamps with the detector model.
constexpr int kModelEffects[] = {1, 3};

bool needsModel(int effect) {
  for (const int value : kModelEffects) {
    if (value == effect) return true;
  }
  return false;
}

}  // namespace

ModelEffectHint::ModelEffectHint(QComboBox* effects, QWidget* parent)
    : QLabel(parent), effects_(effects) {
  setObjectName(QStringLiteral("modelEffectHint"));
  setWordWrap(true);
  connect(effects, qOverload<int>(&QComboBox::currentIndexChanged), this, &ModelEffectHint::follow);
  refresh();
}

void ModelEffectHint::refresh() {
  const QString text = tr(
      "需要模型文件 seal_detector.onnx（图片与印章检测）；缺少时拍摄失败并提示原因，不保存图片。");
  for (const int effect : kModelEffects) {
    // findData() gives -1 for an effect that the list does not hold, and that effect is skipped.
    const int row = effects_->findData(effect);
    if (row >= 0) effects_->setItemData(row, text, Qt::ToolTipRole);
  }
  setText(text);
  follow();
}

void ModelEffectHint::follow() {
  setVisible(effects_->currentIndex() >= 0 && needsModel(effects_->currentData().toInt()));
}
