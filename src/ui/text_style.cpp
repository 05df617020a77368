#include "ui/text_style.h"

#include <QApplication>
#include <QEvent>
#include <QPalette>
#include <QToolTip>
#include <QWidget>

#include "platform/process.h"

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
// The confirmation, faint once what it confirms has changed.
constexpr QColor kStaleConfirmation(0xa0, 0xa0, 0xa0);
// A deep orange, unlike any other caption of the window.
constexpr QColor kUnappliedText(0xc0, 0x40, 0x00);

class ToolTipColours : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show && watched->inherits("QTipLabel")) {
      auto* tip = static_cast<QWidget*>(watched);
      tip->setPalette(QToolTip::palette());
    }
    return false;
  }
};

}  // namespace

void ChooseFontEngine() {
  if (!platform::UnderWine() || qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) return;
  qputenv("QT_QPA_PLATFORM", "windows:fontengine=freetype");
}

void UseReadableToolTipsAndBoxes(const QFont& controls) {
  QToolTip::setFont(controls);
  // Boxes and the dialogs that ask for text, in the controls' font: under Wine the system's
  // message font may be missing, and a serif stands in. A file dialog is given the font itself
  // (FitPathDialog): a font of its kind would keep its lists in the system's.
  for (const char* kind : {"QMessageBox", "QInputDialog"}) {
    QApplication::setFont(controls, kind);
  }
  QPalette tips = QToolTip::palette();
  tips.setColor(QPalette::ToolTipText, kToolTipText);
  tips.setColor(QPalette::ToolTipBase, kToolTipBase);
  tips.setColor(QPalette::WindowText, kToolTipText);
  tips.setColor(QPalette::Window, kToolTipBase);
  QToolTip::setPalette(tips);
  // The Windows style gives each tooltip, as it polishes it, the theme's text colour (under Wine:
  // light grey) over this palette: it is given back as the tooltip shows. (A style sheet would do
  // it too, but it also changes the fonts the controls resolve.)
  static ToolTipColours colours;
  static bool installed = false;
  if (!installed && QCoreApplication::instance() != nullptr) {
    QCoreApplication::instance()->installEventFilter(&colours);
    installed = true;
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

void MarkStaleConfirmation(QWidget* label, bool stale) {
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, stale
                                             ? kStaleConfirmation
                                             : QApplication::palette().color(QPalette::WindowText));
  label->setPalette(palette);
  label->setProperty("stale", stale);
}

void ApplyTextStyle(QWidget* widget, TextStyle style) {
  widget->setFont(StyledFont(widget->font(), style));
  SetTextColour(widget, style);
}

}  // namespace loadout::ui
