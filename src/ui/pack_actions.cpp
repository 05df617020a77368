// The window's actions on packs: the chosen variants shared in one file, another player's taken in.
#include <QCheckBox>
#include <QComboBox>

#include "pack/pack_export.h"
#include "pack/pack_import.h"
#include "pack/pack_reader.h"
#include "pack/pack_report.h"
#include "platform/text.h"
#include "ui/main_window.h"
#include "ui/slot_view.h"
#include "ui/text_conversion.h"

namespace loadout::ui {

using platform::ShownPath;

void MainWindow::OnShare() {
  const QString caption = QStringLiteral("Share");
  // What the selectors show is what the user means to share, applied or not.
  const ModSelection selection = ChosenSelection();
  if (selection.NoVariant()) {
    ShowError(QStringLiteral("The selectors name no variant to share"));
    return;
  }
  const std::unique_ptr<platform::Files> gameMade = hooks_.makeFiles(hooks_.gameFolder);
  platform::Files& game = *gameMade;
  const std::string suggested = (modName_.Usable() ? modName_.Text() : "loadout") + " pack.zip";
  const QString chosen = hooks_.choosePack(caption, FromBytes(game.NativePath(suggested)), true);
  if (chosen.isEmpty()) return;
  const std::string target = ToBytes(chosen);
  const std::unique_ptr<platform::Files> filesMade = hooks_.makeFiles("");
  platform::Files& files = *filesMade;
  if (files.IsFolder(target)) {
    ShowError(FromBytes("\"" + ShownPath(target) + "\" is a folder"));
    return;
  }
  const PackExport pack = ExportPack(files, libraryRoot_, selection, LOADOUT_VERSION);
  if (!pack.Done()) {
    ShowError(FromBytes("Nothing was written: " + pack.failure));
    return;
  }
  // Written beside and renamed over the target: a pack is whole or not there.
  if (const platform::Result written = files.Replace(target, pack.bytes); !written.Done()) {
    ShowError(FromBytes("Cannot write \"" + ShownPath(target) + "\": " + written.reason));
    return;
  }
  hooks_.showInfo(caption, FromBytes(PackExportText(pack, ShownPath(target))));
}

void MainWindow::OnImportPack() {
  const QString caption = QStringLiteral("Import Pack");
  const std::unique_ptr<platform::Files> gameMade = hooks_.makeFiles(hooks_.gameFolder);
  platform::Files& game = *gameMade;
  const QString chosen = hooks_.choosePack(caption, FromBytes(game.NativePath(".")), false);
  if (chosen.isEmpty()) return;
  const std::string file = ToBytes(chosen);
  const std::unique_ptr<platform::Files> filesMade = hooks_.makeFiles("");
  platform::Files& files = *filesMade;
  std::string bytes;
  if (const platform::Result read = files.ReadBytes(file, bytes, kPackMaxBytes); !read.Done()) {
    ShowError(FromBytes("Cannot read \"" + ShownPath(file) + "\": " + read.reason +
                        "; nothing was written"));
    return;
  }
  const std::string origin = PackOrigin(file);
  const PackImportReport planned = ImportPack(files, libraryRoot_, bytes, origin, true);
  if (!planned.refusal.empty()) {
    ShowError(FromBytes(PackImportText(planned, true, kMaxListedFailures)));
    return;
  }
  PackImportReport done = planned;
  // A pack whose variants the library holds already writes nothing: no question before it.
  if (planned.NewVariants() > 0) {
    const QString plan = FromBytes(PackImportText(planned, true, kMaxListedFailures));
    if (!hooks_.confirm(caption, plan + QStringLiteral("\n\nImport it?"))) return;
    done = ImportPack(files, libraryRoot_, bytes, origin, false);
    // The lists read so far are read again when next opened, with the new variants.
    for (auto [slot, view] : slots_) view->ForgetList();
  }
  const QString outcome = FromBytes(PackImportText(done, false, kMaxListedFailures));
  if (!done.Succeeded()) {
    ShowOutcome(caption, outcome, false);
    return;
  }
  if (!hooks_.confirm(caption, outcome + QStringLiteral("\n\nShow the pack's selection in the "
                                                        "selectors? Apply then builds the mod "
                                                        "from it."))) {
    return;
  }
  // As if typed: each slot shows its new variant, and Apply is marked until it runs.
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    Selector(slot)->setEditText(FromBytes(done.selection.Variant(slot)));
  }
  modifiedWeaponsBox_->setChecked(done.selection.useModifiedWeapons);
}

}  // namespace loadout::ui
