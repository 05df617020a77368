/*
 * Corrects positions by arithmetic on rectangles: a window frame is pushed back into the available
 * area, each axis on its own, and labels are shifted left, off the controls beside them.
 */
#include "ui/placement.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <algorithm>
#include <vector>

namespace loadout::ui {

namespace {

constexpr int kCaptionGap = 2;

int Fitted(int start, int length, int areaStart, int areaLength) {
  // Tested first, since std::clamp needs a lower bound not above the upper. In an area from 0 to
  // 1920, a length of 400 at 1800 goes to 1520.
  if (length >= areaLength) return areaStart;
  return std::clamp(start, areaStart, areaStart + areaLength - length);
}

}  // namespace

QPoint FittedPosition(const QRect& frame, const QRect& available) {
  return {Fitted(frame.x(), frame.width(), available.x(), available.width()),
          Fitted(frame.y(), frame.height(), available.y(), available.height())};
}

void KeepCaptionsClear(QWidget* form) {
  std::vector<const QWidget*> controls;
  for (const QComboBox* selector : form->findChildren<QComboBox*>()) controls.push_back(selector);
  for (const QPushButton* button : form->findChildren<QPushButton*>()) controls.push_back(button);
  for (QLabel* label : form->findChildren<QLabel*>()) {
    for (const QWidget* selector : controls) {
      // Geometry is relative to the parent, so only siblings compare.
      if (selector->parentWidget() != label->parentWidget()) continue;
      const QRect caption = label->geometry();
      const QRect box = selector->geometry();
      const bool sameRow = caption.top() <= box.bottom() && box.top() <= caption.bottom();
      if (!sameRow || caption.left() >= box.left()) continue;
      // The text is drawn from the label's left edge; its box may be wider than the text.
      const int textWidth = label->fontMetrics().horizontalAdvance(label->text());
      // With the box at 100 and text 60 wide this is 100 - 2 - 60 = 38: a label at 50 moves to 38.
      const int clearLeft = box.left() - kCaptionGap - textWidth;
      if (caption.left() > clearLeft) label->move(std::max(0, clearLeft), caption.y());
    }
  }
}

}  // namespace loadout::ui
