#include "ui/window_hooks.h"

#include "platform/process.h"

#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QWidget>

namespace loadout::ui {

namespace {

// The boxes that tell the user something.
void FillBoxes(WindowHooks& hooks, QWidget* window) {
  if (!hooks.showError) {
    hooks.showError = [window](const QString& caption, const QString& message) {
      QMessageBox::critical(window, caption, message);
    };
  }
  if (!hooks.showInfo) {
    hooks.showInfo = [window](const QString& caption, const QString& message) {
      QMessageBox::information(window, caption, message);
    };
  }
  if (!hooks.showWarning) {
    hooks.showWarning = [window](const QString& caption, const QString& message) {
      QMessageBox::warning(window, caption, message);
    };
  }
  if (!hooks.showDetails) {
    hooks.showDetails = [window](const QString& caption, const QString& summary,
                                 const QString& details) {
      QMessageBox box(QMessageBox::Information, caption, summary, QMessageBox::Ok, window);
      box.setDetailedText(details);
      box.exec();
    };
  }
}

// The questions, and the folder and text the user is asked for.
void FillQuestions(WindowHooks& hooks, QWidget* window) {
  if (!hooks.confirm) {
    hooks.confirm = [window](const QString& caption, const QString& question) {
      return QMessageBox::question(window, caption, question) == QMessageBox::Yes;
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
      box.exec();
      if (box.clickedButton() == apply) return ApplyFirst::kApply;
      return box.clickedButton() == dont ? ApplyFirst::kDontApply : ApplyFirst::kCancel;
    };
  }
  if (!hooks.chooseFolder) {
    hooks.chooseFolder = [window](const QString& caption, const QString& start) {
      return QFileDialog::getExistingDirectory(window, caption, start);
    };
  }
  if (!hooks.askText) {
    hooks.askText = [window](const QString& caption, const QString& label,
                             const QString& suggestion) {
      bool ok = false;
      const QString text =
          QInputDialog::getText(window, caption, label, QLineEdit::Normal, suggestion, &ok);
      return ok ? text : QString();
    };
  }
}

}  // namespace

void FillDefaultHooks(WindowHooks& hooks, QWidget* window) {
  if (hooks.executablePath.empty()) hooks.executablePath = platform::ExecutablePath();
  FillBoxes(hooks, window);
  FillQuestions(hooks, window);
  if (!hooks.openScript) {
    hooks.openScript = [window](const std::string& script) {
      return platform::OpenScript(script, reinterpret_cast<void*>(window->winId()));
    };
  }
}

}  // namespace loadout::ui
