#include "ui/window_hooks.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTextEdit>
#include <QWidget>
#include <algorithm>

#include "platform/os_files.h"
#include "platform/process.h"

namespace loadout::ui {

namespace {

// A title bar's buttons and margins, beside the caption's text.
constexpr int kTitleBarExtra = 140;
// The room a box's details get, where the screen has it.
constexpr int kDetailsWidth = 640;
constexpr int kDetailsHeight = 320;
// The room a file dialog gets, where the screen has it: "Look in" shows a path of some depth.
constexpr int kPathDialogWidth = 640;
constexpr int kPathDialogHeight = 420;

}  // namespace

void FitToText(QMessageBox& box) {
  auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
  if (label == nullptr) return;
  const QFontMetrics metrics(label->font());
  int widest =
      QFontMetrics(QApplication::font()).horizontalAdvance(box.windowTitle()) + kTitleBarExtra;
  for (const QString& line : box.text().split(QLatin1Char('\n'))) {
    widest = std::max(widest, metrics.horizontalAdvance(line) + metrics.averageCharWidth());
  }
  const QScreen* screen = box.screen() != nullptr ? box.screen() : QApplication::primaryScreen();
  const int screenWidth = screen != nullptr ? screen->availableGeometry().width() : 1024;
  // The box is never wider than Qt lets a message box be (the screen's width up to 1024, else
  // 480 less, at most 1000): a label wider than that, beside the icon, would be cut at the right.
  const int boxMost = screenWidth <= 1024 ? screenWidth : std::min(screenWidth - 480, 1000);
  int beside = 0;
  if (const QLayout* layout = box.layout()) {
    const QMargins margins = layout->contentsMargins();
    beside += margins.left() + margins.right() + 2 * std::max(layout->spacing(), 6);
  }
  if (const auto* icon = box.findChild<QLabel*>(QStringLiteral("qt_msgboxex_icon_label"))) {
    beside += icon->sizeHint().width();
  }
  const int most = std::min(screenWidth * 3 / 5, boxMost - beside);
  label->setMinimumWidth(std::min(widest, most));
  // Details to read, such as the library check's findings: Qt gives them 100 pixels of height;
  // they get room, as wide as the box may be and half the screen's height at most.
  if (auto* details = box.findChild<QTextEdit*>()) {
    int margins = 0;
    if (const QLayout* layout = box.layout()) {
      margins = layout->contentsMargins().left() + layout->contentsMargins().right();
    }
    const int screenHeight = screen != nullptr ? screen->availableGeometry().height() : 768;
    details->setMinimumWidth(std::min(kDetailsWidth, boxMost - margins));
    details->setFixedHeight(std::min(kDetailsHeight, screenHeight / 2));
  }
}

void FitPathDialog(QFileDialog& dialog, const QFont& font) {
  // A widget's screen is never null: without one of its own, it is the primary screen.
  const QSize room = dialog.screen()->availableGeometry().size();
  dialog.resize(QSize(kPathDialogWidth, kPathDialogHeight).boundedTo(room * 9 / 10));
  // Set on the dialog, the font reaches its lists too, which otherwise take the system's item
  // font: under Wine, a serif stands in for it.
  dialog.setFont(font);
}

namespace {

// Asks for a file or a folder in Qt's own dialog under Wine (Wine's shows no path), else in the
// desktop's; empty when cancelled.
QString AskForPath(QWidget* window, const QString& caption, const QString& start,
                   QFileDialog::FileMode mode, bool saving, const QString& filter = {}) {
  QFileDialog dialog(window, caption, start, filter);
  dialog.setFileMode(mode);
  dialog.setAcceptMode(saving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setOption(QFileDialog::ShowDirsOnly, mode == QFileDialog::Directory);
  dialog.setOption(QFileDialog::DontUseNativeDialog, platform::UnderWine());
  FitPathDialog(dialog, window->font());
  return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
}

int ShowBox(QWidget* window, QMessageBox::Icon icon, const QString& caption, const QString& text,
            QMessageBox::StandardButtons buttons, const QString& details = {}) {
  QMessageBox box(icon, caption, text, buttons, window);
  if (!details.isEmpty()) box.setDetailedText(details);
  FitToText(box);
  return box.exec();
}

// The boxes that tell the user something.
void FillBoxes(WindowHooks& hooks, QWidget* window) {
  if (!hooks.showError) {
    hooks.showError = [window](const QString& caption, const QString& message) {
      ShowBox(window, QMessageBox::Critical, caption, message, QMessageBox::Ok);
    };
  }
  if (!hooks.showInfo) {
    hooks.showInfo = [window](const QString& caption, const QString& message) {
      ShowBox(window, QMessageBox::Information, caption, message, QMessageBox::Ok);
    };
  }
  if (!hooks.showWarning) {
    hooks.showWarning = [window](const QString& caption, const QString& message) {
      ShowBox(window, QMessageBox::Warning, caption, message, QMessageBox::Ok);
    };
  }
  if (!hooks.showDetails) {
    hooks.showDetails = [window](const QString& caption, const QString& summary,
                                 const QString& details, bool problems) {
      ShowBox(window, problems ? QMessageBox::Warning : QMessageBox::Information, caption, summary,
              QMessageBox::Ok, details);
    };
  }
}

// The questions, and the folder and text the user is asked for.
void FillQuestions(WindowHooks& hooks, QWidget* window) {
  if (!hooks.confirm) {
    hooks.confirm = [window](const QString& caption, const QString& question) {
      return ShowBox(window, QMessageBox::Question, caption, question,
                     QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
    };
  }
  if (!hooks.askApplyFirst) {
    hooks.askApplyFirst = [window](const QString& caption, const QString& question) {
      QMessageBox box(QMessageBox::Question, caption, question, QMessageBox::NoButton, window);
      QPushButton* apply = box.addButton(QStringLiteral("Apply"), QMessageBox::AcceptRole);
      QPushButton* dont =
          box.addButton(QStringLiteral("Don't Apply"), QMessageBox::DestructiveRole);
      box.addButton(QMessageBox::Cancel);
      box.setDefaultButton(apply);
      FitToText(box);
      box.exec();
      if (box.clickedButton() == apply) return ApplyFirst::kApply;
      return box.clickedButton() == dont ? ApplyFirst::kDontApply : ApplyFirst::kCancel;
    };
  }
  if (!hooks.chooseFolder) {
    hooks.chooseFolder = [window](const QString& caption, const QString& start) {
      return AskForPath(window, caption, start, QFileDialog::Directory, false);
    };
  }
  if (!hooks.choosePack) {
    hooks.choosePack = [window](const QString& caption, const QString& start, bool saving) {
      return AskForPath(window, caption, start,
                        saving ? QFileDialog::AnyFile : QFileDialog::ExistingFile, saving,
                        QStringLiteral("Packs (*.zip);;All files (*)"));
    };
  }
  if (!hooks.askText) {
    hooks.askText = [window](const QString& caption, const QString& label,
                             const QString& suggestion) {
      QInputDialog dialog(window);
      dialog.setFont(window->font());
      dialog.setWindowTitle(caption);
      dialog.setLabelText(label);
      dialog.setTextValue(suggestion);
      return dialog.exec() == QDialog::Accepted ? dialog.textValue() : QString();
    };
  }
}

}  // namespace

void FillDefaultHooks(WindowHooks& hooks, QWidget* window) {
  if (hooks.executablePath.empty()) hooks.executablePath = platform::ExecutablePath();
  if (!hooks.makeFiles) hooks.makeFiles = platform::OsFilesFactory();
  FillBoxes(hooks, window);
  FillQuestions(hooks, window);
  if (!hooks.playSound) hooks.playSound = NewSoundPlayer(window);
  if (!hooks.openLineStarter) hooks.openLineStarter = SystemStarter;
  if (!hooks.openScript) {
    hooks.openScript = [window](const std::string& script) {
      return platform::OpenScript(script, reinterpret_cast<void*>(window->winId()));
    };
  }
}

}  // namespace loadout::ui
