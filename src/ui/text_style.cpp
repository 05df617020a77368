#include "ui/text_style.h"

#include <QApplication>
#include <QPalette>
#include <QToolTip>
#include <QWidget>

#include "platform/platform.h"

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
  // Grey, yet dark enough to read on the button face.
  if (style == TextStyle::kCredit) colour = QColor(0x60, 0x60, 0x60);
  if (style == TextStyle::kTeamAlpha) colour = Qt::red;
  if (style == TextStyle::kTeamBravo) colour = Qt::blue;
  if (!colour.isValid()) return;
  QPalette palette = widget->palette();
  palette.setColor(QPalette::WindowText, colour);
  widget->setPalette(palette);
}

// Windows' own tooltip colours, dark text on pale yellow.
constexpr QColor kToolTipText(0x00, 0x00, 0x00);
constexpr QColor kToolTipBase(0xff, 0xff, 0xe1);
// A deep orange, unlike any other caption of the window.
constexpr QColor kUnappliedText(0xc0, 0x40, 0x00);

}  // namespace

void UseReadableToolTipsAndBoxes(const QFont& controls) {
  QToolTip::setFont(controls);
  QApplication::setFont(controls, "QMessageBox");
  QPalette tips = QToolTip::palette();
  tips.setColor(QPalette::ToolTipText, kToolTipText);
  tips.setColor(QPalette::ToolTipBase, kToolTipBase);
  tips.setColor(QPalette::WindowText, kToolTipText);
  tips.setColor(QPalette::Window, kToolTipBase);
  QToolTip::setPalette(tips);
  // The Windows styles take a tooltip's text colour from the system's theme, whatever the
  // palette says (under Wine: light grey); a style sheet is what they heed. Elsewhere the palette
  // holds, and a style sheet would cost every start-up a few milliseconds.
  auto* application = qobject_cast<QApplication*>(QCoreApplication::instance());
  if (platform::IsWindows() && application != nullptr) {
    application->setStyleSheet(QStringLiteral(
        "QToolTip { color: #000000; background-color: #ffffe1; border: 1px solid #767676; }"));
  }
}

void MarkUnappliedButton(QWidget* button, bool unapplied) {
  QFont font = button->font();
  font.setBold(unapplied);
  button->setFont(font);
  QPalette palette = button->palette();
  palette.setColor(QPalette::ButtonText, unapplied
                                             ? kUnappliedText
                                             : QApplication::palette().color(QPalette::ButtonText));
  button->setPalette(palette);
}

void ApplyTextStyle(QWidget* widget, TextStyle style) {
  widget->setFont(StyledFont(widget->font(), style));
  SetTextColour(widget, style);
}

}  // namespace loadout::ui
