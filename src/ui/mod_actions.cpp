// The window's actions on the mod folder besides Apply: Restore, Undo, Close and Play.
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <memory>

#include "apply/apply_words.h"
#include "history/game_options.h"
#include "history/history_steps.h"
#include "history/history_words.h"
#include "history/restore.h"
#include "history/undo.h"
#include "library/game_layout.h"
#include "library/install_layout.h"
#include "platform/text.h"
#include "play/launch_script.h"
#include "play/open_line_play.h"
#include "ui/main_window.h"
#include "ui/slot_view.h"
#include "ui/text_conversion.h"

namespace loadout::ui {

namespace {

// The starter with its waits shown in a box over `window`, whose Cancel ends the wait.
OpenLineStarter WaitingInBox(OpenLineStarter starter, QWidget* window, const QString& caption) {
  // Shared because the pause function below keeps the box and a std::function must be copyable.
  // The box goes with the last copy of the starter, which must be gone before `window`, the box's
  // parent, is destroyed.
  auto box = std::make_shared<QProgressDialog>(window);
  box->setObjectName(kServerWaitBox);
  box->setFont(window->font());
  box->setWindowTitle(caption);
  box->setWindowModality(Qt::WindowModal);
  box->setRange(0, 0);
  box->setMinimumDuration(0);
  box->setCancelButtonText(QObject::tr("Cancel"));
  box->hide();
  // `inner` takes the old pause before the new one replaces it, so the call below reaches the
  // starter's own wait and not this lambda again. The wait goes on only while the old pause says
  // so and Cancel has not been pressed.
  starter.pause = [inner = starter.pause, box](const std::string& waiting) {
    box->setLabelText(FromBytes(waiting));
    if (!box->isVisible()) box->show();
    const bool going = inner(waiting);
    // Delivers a click on Cancel made during the wait before wasCanceled() is asked, so that it
    // counts in this round and not the next.
    QCoreApplication::processEvents();
    return going && !box->wasCanceled();
  };
  return starter;
}

}  // namespace

void MainWindow::OnRestore() {
  const std::string modFolder = platform::ShownPath(ModPlacePath(modName_.Text(), Line()));
  if (!hooks_.confirm(FromBytes(modTitle_), FromBytes(RestoreQuestion(modFolder)))) return;
  const std::unique_ptr<platform::Files> filesMade = hooks_.makeFiles(hooks_.gameFolder);
  platform::Files& files = *filesMade;
  const RestoreReport report = RestoreMod(files, libraryRoot_, modName_);
  if (!report.refusal.empty()) {
    ShowError(FromBytes(report.refusal));
    return;
  }
  if (report.nothingKnown) {
    std::string said = NothingToRestoreText(modFolder);
    if (!report.recordSetAside.empty()) said += " " + RecordSetAsideText(report.recordSetAside);
    hooks_.showInfo(FromBytes(modTitle_), FromBytes(said));
    return;
  }
  // The mod no longer holds what was applied: every chosen variant is unapplied now.
  confirmation_->hide();
  detailsButton_->hide();
  // Done even when some files failed, since the folder has changed either way. The selectors keep
  // their text, so MarkUnapplied must follow to show them as not applied.
  applied_ = ModSelection();
  MarkUnapplied();
  const QString outcome = FromBytes(RestoreOutcomeText(modFolder, report, kMaxListedFailures));
  ShowOutcome(FromBytes(modTitle_), outcome, report.Succeeded());
}

void MainWindow::OnUndo() {
  // Changes not applied yet are what Undo takes back first.
  if (!UnappliedText(ChosenSelection(), applied_, ToBytes(modifiedWeaponsBox_->text())).empty()) {
    LoadLibrary();
    return;
  }
  // Taken before LoadLibrary, which reads the mod's name and line again, so that the question and
  // the outcome name the same folder.
  const std::string modFolder = platform::ShownPath(ModPlacePath(modName_.Text(), Line()));
  const std::unique_ptr<platform::Files> filesMade = hooks_.makeFiles(hooks_.gameFolder);
  platform::Files& files = *filesMade;
  // A mod name that is not usable counts as having no history, and so ends in the plain reload
  // below.
  const std::vector<HistoryStep> steps =
      modName_.Usable() ? ReadHistory(files, modName_.Text(), SelectionFilePath(libraryRoot_))
                        : std::vector<HistoryStep>();
  // Nothing kept to undo: the library is read again, as Undo always did.
  if (steps.empty()) {
    LoadLibrary();
    return;
  }
  // back() is the newest step, and the test above ensures there is one.
  if (!hooks_.confirm(FromBytes(modTitle_), FromBytes(UndoQuestion(modFolder, steps.back())))) {
    return;
  }
  const UndoReport report = UndoLastStep(files, libraryRoot_, modName_);
  if (!report.refusal.empty()) {
    ShowError(FromBytes(report.refusal));
    return;
  }
  confirmation_->hide();
  detailsButton_->hide();
  // The stored selection went back with the step: the selectors follow it.
  LoadLibrary();
  const QString outcome = FromBytes(UndoOutcomeText(modFolder, report, kMaxListedFailures));
  ShowOutcome(FromBytes(modTitle_), outcome, report.Succeeded());
}

void MainWindow::OnClose() {
  close();
}

void MainWindow::OnLineChosen() {
  const std::unique_ptr<platform::Files> gameMade = hooks_.makeFiles(hooks_.gameFolder);
  platform::Files& game = *gameMade;
  // Reads the stored options and changes the line alone, so that the other options are written
  // back with the values they had. If writing fails, the window still goes on with the chosen
  // line.
  GameOptions options = ReadGameOptions(game);
  options.line = Line();
  if (const platform::Result stored = WriteGameOptions(game, options); !stored.Done()) {
    ShowError(
        FromBytes("The game line could not be remembered for this game folder: " + stored.reason));
  }
  ShowTitle();
  // The statistics are judged by the rules of the line served.
  const std::unique_ptr<platform::Files> filesMade = hooks_.makeFiles("");
  platform::Files& files = *filesMade;
  for (auto [slot, view] : slots_) {
    view->Serve(Line());
    if (!view->Selector()->currentText().isEmpty()) view->ShowVariant(files, false);
  }
}

GameLine MainWindow::Line() const {
  return openLineBox_->isChecked() ? GameLine::kOpen : GameLine::kClassic;
}

void MainWindow::ShowTitle() {
  setWindowTitle(FromBytes(LineTitle(modTitle_, modName_.Text(), Line())));
}

void MainWindow::OnPlay() {
  if (!SettleUnapplied(true)) return;
  // May run twice, so it makes its own file access and asks for the line each time.
  const auto play = [this] {
    const std::unique_ptr<platform::Files> filesMade = hooks_.makeFiles(hooks_.gameFolder);
    platform::Files& files = *filesMade;
    if (Line() != GameLine::kOpen) return Play(files, modName_, hooks_.openScript);
    return PlayOpenLine(files, modName_,
                        WaitingInBox(hooks_.openLineStarter(files), this, FromBytes(modTitle_)));
  };
  platform::Result played = play();
  if (played.Absent()) {
    const std::string question = Line() == GameLine::kOpen ? NoModArchiveQuestion(played.reason)
                                                           : NoModFolderQuestion(played.reason);
    // ApplyChosen runs only after a yes, and anything short of a full Apply stops here. Play is
    // then tried once more; that second result goes to the test below without another question.
    if (!hooks_.confirm(FromBytes(modTitle_), FromBytes(question)) || !ApplyChosen()) {
      return;
    }
    played = play();
  }
  if (!played.Done()) {
    ShowError(FromBytes(PlayFailedText(played.reason)));
    return;
  }
  // A start that succeeded can still carry a remark in `reason`, shown before the window closes.
  if (!played.reason.empty()) hooks_.showInfo(FromBytes(modTitle_), FromBytes(played.reason));
  // Must be set before close(), which calls closeEvent before it returns.
  closingSettled_ = true;
  close();
}

}  // namespace loadout::ui
