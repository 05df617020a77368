// The window's Apply: what it asks before, what it writes, and how it tells what it did.
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTime>
#include <QTimer>

#include "apply/apply.h"
#include "apply/apply_words.h"
#include "history/game_options.h"
#include "library/game_layout.h"
#include "library/variants.h"
#include "platform/text.h"
#include "ui/main_window.h"
#include "ui/text_conversion.h"

namespace loadout::ui {

namespace {

constexpr QColor kJustAppliedColour(0xff, 0xec, 0x8c);
constexpr int kJustAppliedMs = 1500;

// While Apply writes, which takes seconds on a slow disk or under Wine: a busy pointer, and the
// window greyed so that no control takes a click meanwhile.
class BusyWindow {
 public:
  explicit BusyWindow(QWidget* window) : window_(window) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    window_->setEnabled(false);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  }
  ~BusyWindow() {
    window_->setEnabled(true);
    QApplication::restoreOverrideCursor();
  }
  BusyWindow(const BusyWindow&) = delete;
  BusyWindow& operator=(const BusyWindow&) = delete;

 private:
  QWidget* window_;
};

ApplyReport ApplyWhileBusy(QWidget* window, platform::Files& files, const ApplyInput& input) {
  const BusyWindow busy(window);
  return Apply(files, input);
}

}  // namespace

void MainWindow::ShowApplied(const QString& summary) {
  ++appliesThisSession_;
  const std::string time = ToBytes(QTime::currentTime().toString(QStringLiteral("HH:mm:ss")));
  confirmation_->setToolTip(FromBytes(AppliedAtText(time, appliesThisSession_)) +
                            QStringLiteral("\n\n") + summary +
                            QStringLiteral("\n\nDetails… lists every file."));
  confirmation_->show();
  // A brief highlight: a second Apply changes nothing else that the eye would catch.
  QPalette palette = confirmation_->palette();
  palette.setColor(QPalette::Window, kJustAppliedColour);
  confirmation_->setPalette(palette);
  confirmation_->setAutoFillBackground(true);
  const int shownApply = appliesThisSession_;
  QTimer::singleShot(kJustAppliedMs, confirmation_, [this, shownApply] {
    if (shownApply == appliesThisSession_) confirmation_->setAutoFillBackground(false);
  });
}

void MainWindow::OnApply() {
  ApplyChosen();
}

bool MainWindow::SettleUnapplied(bool playing) {
  const std::string unapplied =
      UnappliedText(ChosenSelection(), applied_, ToBytes(modifiedWeaponsBox_->text()));
  if (unapplied.empty()) return true;
  switch (hooks_.askApplyFirst(FromBytes(modTitle_),
                               FromBytes(ApplyFirstQuestion(unapplied, playing)))) {
    case ApplyFirst::kApply:
      return ApplyChosen();
    case ApplyFirst::kDontApply:
      return true;
    case ApplyFirst::kCancel:
      break;
  }
  return false;
}

void MainWindow::closeEvent(QCloseEvent* event) {
  if (closingSettled_ || SettleUnapplied(false)) {
    event->accept();
  } else {
    event->ignore();
  }
}

bool MainWindow::ApplyChosen() {
  ApplyInput input;
  input.selection = ChosenSelection();
  input.libraryRoot = libraryRoot_;
  input.modName = modName_;
  input.clean = cleanBox_->isChecked();
  input.line = Line();
  const std::unique_ptr<platform::Files> filesMade = hooks_.makeFiles(hooks_.gameFolder);
  platform::Files& files = *filesMade;
  input.historySteps = ReadGameOptions(files).historySteps;
  if (const std::string unoffered = SelectionRefusal(files, libraryRoot_, input.selection);
      !unoffered.empty()) {
    ShowError(FromBytes(UnofferedVariantsText(unoffered)));
    return false;
  }
  // Stored as the slot spells the name, whatever case it was typed in, as the command line does.
  for (auto [slot, variant] : input.selection.variants) {
    variant = MatchVariant(files, libraryRoot_, slot, variant).name;
    if (ToBytes(Selector(slot)->currentText()) == variant) continue;
    const QSignalBlocker quiet(Selector(slot));
    Selector(slot)->setEditText(FromBytes(variant));
  }
  // Files changed by hand are not replaced without a word, even though the history keeps them.
  if (const std::vector<TouchedFile> edits = HandEditsApplyWouldReplace(files, input);
      !edits.empty()) {
    const std::string modFolder = platform::ShownPath(ModPlacePath(modName_.Text(), input.line));
    if (!hooks_.confirm(FromBytes(modTitle_),
                        FromBytes(HandEditsQuestion(modFolder, edits, kMaxListedFailures)))) {
      return false;
    }
  }
  const ApplyReport report = ApplyWhileBusy(this, files, input);
  if (!report.Refused()) {
    applied_ = input.selection;
    MarkUnapplied();
  }

  // The tooltip holds a line per slot at most; the Details box holds every file, scrollable.
  appliedSummary_ = FromBytes(AppliedSummaryText(report, input));
  appliedDetails_ = FromBytes(AppliedDetailsText(report, input, SIZE_MAX));
  detailsButton_->setVisible(!report.Refused());
  if (report.Succeeded()) {
    ShowApplied(appliedSummary_);
    // The game would load none of the weapon statistics file: say so now, not in a tooltip.
    if (const std::string rejected = StatRejectedText(report, input.selection); !rejected.empty()) {
      hooks_.showWarning(FromBytes(modTitle_), FromBytes(rejected));
    }
    return true;
  }
  confirmation_->setToolTip(appliedSummary_);
  confirmation_->hide();
  ShowError(FromBytes(report.Refused() ? RefusalText(report)
                                       : FailuresText(report.failures, kMaxListedFailures)));
  return false;
}

void MainWindow::OnDetails() {
  hooks_.showDetails(FromBytes(modTitle_), appliedSummary_, appliedDetails_, false);
}

}  // namespace loadout::ui
