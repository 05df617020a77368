// The window's actions on the library itself: a mod folder taken in, every variant checked.
#include <QDir>

#include "check/library_check.h"
#include "import/import.h"
#include "library/game_layout.h"
#include "ui/main_window.h"
#include "ui/slot_view.h"
#include "ui/text_conversion.h"
#include "ui/window_hooks.h"

namespace loadout::ui {

void MainWindow::OnImport() {
  const QString caption = QStringLiteral("Import Mod");
  const std::unique_ptr<platform::Files> gameMade = hooks_.makeFiles(hooks_.gameFolder);
  platform::Files& game = *gameMade;
  const QString folder =
      hooks_.chooseFolder(caption, FromBytes(game.NativePath(std::string(kModsFolder))));
  if (folder.isEmpty()) return;
  const QString name =
      hooks_.askText(caption, QStringLiteral("Name of the new variants:"), QDir(folder).dirName());
  if (name.isEmpty()) return;
  ImportRequest request;
  request.libraryRoot = libraryRoot_;
  request.variant = ToBytes(name);
  request.dryRun = true;
  const auto run = [this, &request, &folder] {
    return ImportMod(*hooks_.makeFiles(ToBytes(folder)), request);
  };
  const ImportReport planned = run();
  if (planned.Refused()) {
    ShowError(FromBytes(planned.refusal));
    return;
  }
  const QString plan =
      FromBytes(ImportReportText(planned, request.variant, true, kMaxListedFailures));
  if (planned.MadeCount() == 0) {
    hooks_.showInfo(caption, plan);
    return;
  }
  if (!hooks_.confirm(caption, plan + QStringLiteral("\n\nImport it?"))) return;
  request.dryRun = false;
  const ImportReport done = run();
  // The lists read so far are read again when next opened, with the new variants.
  for (auto [slot, view] : slots_) view->ForgetList();
  const QString outcome =
      FromBytes(ImportReportText(done, request.variant, false, kMaxListedFailures));
  ShowOutcome(caption, outcome, done.Succeeded());
}

void MainWindow::OnCheckLibrary() {
  const std::unique_ptr<platform::Files> filesMade = hooks_.makeFiles(hooks_.gameFolder);
  platform::Files& files = *filesMade;
  const LibraryCheckReport report = CheckLibrary(files, libraryRoot_, Line());
  const QString text = FromBytes(LibraryCheckText(report));
  // The last line is the summary; the findings go below it, to be read and copied.
  const QString summary = text.trimmed().section(QLatin1Char('\n'), -1);
  hooks_.showDetails(QStringLiteral("Check Library"), summary,
                     report.findings.empty() ? QString() : text.trimmed(), report.Count(true) > 0);
}

}  // namespace loadout::ui
