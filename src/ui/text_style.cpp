#include "ui/text_style.h"

#include <QPalette>
#include <QWidget>

namespace loadout::ui {

namespace {

QFont StyledFont(QFont font, TextStyle style) {
  switch (style) {
    case TextStyle::kConfirmation:
      font.setBold(true);
      font.setPixelSize(13);
      break;
    case TextStyle::kCredit:
      font.setPixelSize(8);
      break;
    case TextStyle::kTeamAlpha:
    case TextStyle::kTeamBravo:
      font.setBold(true);
      break;
    case TextStyle::kNormal:
      break;
  }
  return font;
}

void SetTextColour(QWidget* widget, TextStyle style) {
  QColor colour;
  if (style == TextStyle::kCredit) colour = Qt::gray;
  if (style == TextStyle::kTeamAlpha) colour = Qt::red;
  if (style == TextStyle::kTeamBravo) colour = Qt::blue;
  if (!colour.isValid()) return;
  QPalette palette = widget->palette();
  palette.setColor(QPalette::WindowText, colour);
  widget->setPalette(palette);
}

}  // namespace

void ApplyTextStyle(QWidget* widget, TextStyle style) {
  widget->setFont(StyledFont(widget->font(), style));
  SetTextColour(widget, style);
}

}  // namespace loadout::ui
