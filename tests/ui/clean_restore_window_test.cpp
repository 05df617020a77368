// The clean option and Restore Mod in the window.
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStandardPaths>
#include <QTest>
#include <QToolTip>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>

#include "library/game_layout.h"
#include "platform/os_files.h"
#include "platform/text.h"
#include "ui/picture.h"
#include "ui/placement.h"
#include "ui/selector.h"
#include "ui/window_fixture.h"

namespace loadout::test {

namespace fs = std::filesystem;

class CleanRestoreWindowTest : public QObject {
  Q_OBJECT

 private slots:
  // Old -> New, where New lacks the muzzle flash: the box removes it, and restore, once
  // confirmed, gives the mods folder back as it was.
  void removeFilesOfEarlierVariantsAndRestoreTheMod() {
    WindowRun run;
    run.lib.AddVariant(3, "Old");
    run.lib.AddVariant(3, "New");
    run.lib.RemoveVariantFile(3, "New", "\\weapons-gfx\\ak74-fire.bmp");
    const std::string flash = "mods/mymod/weapons-gfx/ak74-fire.bmp";
    auto form = std::make_unique<MainWindow>(run.Hooks());
    form->show();
    auto* clean = form->findChild<QCheckBox*>(kCleanApplyBox);
    auto* restore = form->findChild<QPushButton*>(kRestoreButton);
    QVERIFY(clean->isVisible() && restore->isVisible());
    QVERIFY(!clean->isChecked());
    // In the form's free space: clear of every control the layout places.
    for (QWidget* added : {static_cast<QWidget*>(clean), static_cast<QWidget*>(restore)}) {
      for (QWidget* other : form->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (other == added || other == clean || other == restore || other->isHidden()) continue;
        QVERIFY2(!other->geometry().intersects(added->geometry()),
                 qPrintable(added->objectName() + " overlaps " + other->objectName()));
      }
    }

    QComboBox* ak = form->Selector(3);
    auto* apply = form->findChild<QPushButton*>(kApplyButton);
    ak->setEditText("Old");
    apply->click();
    ak->setEditText("New");
    apply->click();
    QVERIFY(run.lib.GameHas(flash));  // the rules' default
    clean->setChecked(true);
    apply->click();
    QVERIFY(!run.lib.GameHas(flash));
    auto* label = form->findChild<QLabel*>(kConfirmationLabel);
    QVERIFY2(label->toolTip().contains("1 removed (left by an earlier variant)"),
             qPrintable(label->toolTip()));
    QVERIFY(run.errors.isEmpty());

    form = std::make_unique<MainWindow>(run.Hooks());  // the box is remembered for the game folder
    QVERIFY(form->findChild<QCheckBox*>(kCleanApplyBox)->isChecked());
    run.errors.clear();  // start-up said that the fixture's pictures are no bitmaps

    run.answer = false;
    form->findChild<QPushButton*>(kRestoreButton)->click();
    QCOMPARE(run.questions.size(), 1);
    QVERIFY(run.lib.GameHas("mods/mymod/weapons-gfx/ak74.bmp"));  // not confirmed: nothing done
    auto* applyAgain = form->findChild<QPushButton*>(kApplyButton);
    QVERIFY(!applyAgain->property("unapplied").toBool());
    run.answer = true;
    form->findChild<QPushButton*>(kRestoreButton)->click();
    QVERIFY(fs::is_empty(run.lib.tree.Root() / "game" / "mods"));
    // Nothing is applied any more: the chosen variants are changes to apply.
    QVERIFY(applyAgain->property("unapplied").toBool());
    QVERIFY2(applyAgain->toolTip().contains("3. "), qPrintable(applyAgain->toolTip()));
    QCOMPARE(run.infos.size(), 1);
    QVERIFY2(run.infos[0].contains("is as it was before loadout first applied it"),
             qPrintable(run.infos[0]));
    QVERIFY(run.errors.isEmpty());
    QVERIFY(form->findChild<QLabel*>(kConfirmationLabel)->isHidden());
    form->findChild<QPushButton*>(kRestoreButton)->click();
    QVERIFY(run.infos.last().startsWith("Nothing to restore"));
  }

  // Undo: while the selectors differ from the Apply, back to it without a question; then, asked
  // first, the Apply itself, and the one before it, each giving the mods folder back byte for
  // byte.
  void undoTakesBackTheSelectorsThenTheApplies() {
    WindowRun run;
    run.lib.AddVariant(3, "Old");
    run.lib.AddVariant(3, "New");
    const fs::path mods = run.lib.tree.Root() / "game" / "mods";
    const auto tree = [&mods] {
      std::map<std::string, std::string> files;
      for (const auto& entry : fs::recursive_directory_iterator(mods)) {
        files[entry.path().string()] = entry.is_directory() ? "" : ReadBytes(entry.path());
      }
      return files;
    };
    MainWindow form(run.Hooks());
    auto* apply = form.findChild<QPushButton*>(kApplyButton);
    auto* undo = form.findChild<QPushButton*>(kUndoButton);
    QVERIFY2(undo->toolTip().contains("undo the last Apply"), qPrintable(undo->toolTip()));
    const auto empty = tree();
    form.Selector(3)->setEditText("Old");
    apply->click();
    const auto afterOld = tree();
    form.Selector(3)->setEditText("New");
    apply->click();
    QVERIFY(tree() != afterOld);

    form.Selector(3)->setEditText("Typed");
    undo->click();
    QCOMPARE(form.Selector(3)->currentText(), QStringLiteral("New"));
    QVERIFY(run.questions.isEmpty());

    undo->click();
    QCOMPARE(run.questions.size(), 1);
    QVERIFY(tree() == afterOld);
    QCOMPARE(form.Selector(3)->currentText(), QStringLiteral("Old"));
    QVERIFY2(run.infos.last().startsWith("Undid the Apply of "), qPrintable(run.infos.last()));
    QVERIFY(!apply->property("unapplied").toBool());
    undo->click();
    QVERIFY(tree() == empty);
    QCOMPARE(form.Selector(3)->currentText(), QString());
  }

  // Import Mod…: the mods folder offered, the mod folder's name suggested, what it would take
  // shown and asked first; declined, nothing is written; then the new variant is in the lists.
  void importModAsksThenAddsTheVariantToTheLists() {
    WindowRun run;
    run.lib.AddVariant(3, "Old");
    MainWindow form(run.Hooks());
    form.show();
    form.Selector(3)->setEditText("Old");
    form.findChild<QPushButton*>(kApplyButton)->click();
    auto* import = form.findChild<QPushButton*>(kImportButton);
    QVERIFY(import->isVisible());
    for (QWidget* other : form.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      if (other == import || other->isHidden()) continue;
      QVERIFY2(!other->geometry().intersects(import->geometry()), qPrintable(other->objectName()));
    }
    form.FillAllLists();
    QCOMPARE(form.Selector(3)->count(), 1);

    import->click();  // the chooser cancelled: nothing asked
    QCOMPARE(run.folderStarts.size(), 1);
    QVERIFY2(run.folderStarts[0].endsWith("mods"), qPrintable(run.folderStarts[0]));
    QVERIFY(run.textSuggestions.isEmpty());

    run.chosenFolder = QString::fromStdString((run.lib.tree.Root() / "game/mods/mymod").string());
    run.typedText = QStringLiteral("Taken");
    run.answer = false;
    import->click();
    QCOMPARE(run.textSuggestions.last(), QStringLiteral("mymod"));
    QCOMPARE(run.questions.size(), 1);
    QVERIFY2(run.questions[0].contains("slot 3 (Ak-74): 10 files taken"),
             qPrintable(run.questions[0]));
    QVERIFY(!run.lib.tree.Exists("loadout/3/Taken"));

    run.answer = true;
    import->click();
    QVERIFY(run.lib.tree.Exists("loadout/3/Taken/weapons-gfx/ak74.bmp"));
    QVERIFY2(run.infos.last().startsWith("Made 1 variant \"Taken\""), qPrintable(run.infos.last()));
    form.FillAllLists();
    QCOMPARE(form.Selector(3)->count(), 2);
    QVERIFY(form.Selector(3)->findText("Taken") >= 0);
  }

  // Check Library…: every variant, not only the chosen ones, and a folder that is no slot; the
  // findings in a box that can be copied, the counts on top. It overlaps no other control.
  void checkLibraryShowsEveryFinding() {
    WindowRun run;
    run.lib.AddVariant(3, "Chosen");
    run.lib.AddVariant(5, "Other");
    run.lib.RemoveVariantFile(5, "Other", "\\sfx\\spas12-fire.wav");
    run.lib.tree.Write("loadout/minigun/Gold/0.bmp", "not yet");
    MainWindow form(run.Hooks());
    form.show();
    form.Selector(3)->setEditText("Chosen");
    auto* check = form.findChild<QPushButton*>(ui::kCheckLibraryButton);
    QVERIFY(check->isVisible());
    for (QWidget* other : form.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      if (other == check || other->isHidden()) continue;
      QVERIFY2(!other->geometry().intersects(check->geometry()), qPrintable(other->objectName()));
    }
    check->click();
    QCOMPARE(run.details.size(), 1);
    const QString shown = run.details[0];
    QVERIFY2(shown.contains(QRegularExpression(
                 "^\\d+ errors? and \\d+ warnings? in 2 variants checked\\.\n\n")),
             qPrintable(shown));
    QVERIFY2(shown.contains("slot 5 (Spas-12), \"Other\", " +
                            QString::fromStdString(platform::ShownPath("sfx\\spas12-fire.wav")) +
                            ": missing"),
             qPrintable(shown));
    QVERIFY2(shown.contains("folder \"minigun\": not a slot folder"), qPrintable(shown));
  }

  // Each outcome of Apply, Restore and Undo in the box of its kind: information when all was
  // done, an error when something was refused or failed. The mod's lock held by another writer
  // and an entry no step or record writes make the refusals and failures.
  void everyOutcomeIsShownInTheBoxOfItsKind() {
    enum class Box { kInfo, kError, kNone };
    const auto lock = [](WindowRun& run, platform::FileLock& held) {
      platform::OsFiles game(run.lib.GameFolder());
      QVERIFY(game.TryLock(ApplyLockPath("mymod"), held).Done());
    };
    const auto outside = [](WindowRun& run, platform::FileLock&) {
      const std::string index = "game/loadout-records/mymod.history/2/index.txt";
      run.lib.tree.Write(index, run.lib.tree.Read(index) + "file\t9999\tnew\tmods\\..\\x\r\n");
    };
    const auto recordOutside = [](WindowRun& run, platform::FileLock&) {
      const std::string record = "game/loadout-records/mymod.record";
      run.lib.tree.Write(
          record, run.lib.tree.Read(record) + "pending\t\\..\\..\\x.txt\t-\t-\t1\t3\tOld\r\n");
    };
    const auto nothing = [](WindowRun&, platform::FileLock&) {};
    const struct {
      const char* what;
      int applies;  // Applies made before, Old then New
      std::function<void(WindowRun&, platform::FileLock&)> before;
      const char* button;
      Box box;
    } outcomes[] = {
        {"apply: done", 0, nothing, kApplyButton, Box::kNone},
        {"apply: another writer", 0, lock, kApplyButton, Box::kError},
        {"restore: nothing known", 0, nothing, kRestoreButton, Box::kInfo},
        {"restore: done", 1, nothing, kRestoreButton, Box::kInfo},
        {"restore: an entry refused", 1, recordOutside, kRestoreButton, Box::kError},
        {"restore: another writer", 1, lock, kRestoreButton, Box::kError},
        {"undo: done", 2, nothing, kUndoButton, Box::kInfo},
        {"undo: an entry refused", 2, outside, kUndoButton, Box::kError},
        {"undo: another writer", 2, lock, kUndoButton, Box::kError},
    };
    for (const auto& outcome : outcomes) {
      WindowRun run;
      run.lib.AddVariant(3, "Old");
      run.lib.AddVariant(3, "New");
      for (int n = 0; n < outcome.applies; ++n) {
        QVERIFY(run.lib.RunApply(run.lib.Input(n == 0 ? "Old" : "New", false)).Succeeded());
      }
      platform::FileLock held;
      outcome.before(run, held);
      MainWindow form(run.Hooks());
      form.Selector(3)->setEditText(outcome.applies == 2 ? "New" : "Old");
      form.findChild<QPushButton*>(outcome.button)->click();
      const QString said =
          outcome.what + QStringLiteral(": ") + run.infos.join("|") + " / " + run.errors.join("|");
      QVERIFY2(run.infos.size() == (outcome.box == Box::kInfo ? 1 : 0), qPrintable(said));
      QVERIFY2(run.errors.size() == (outcome.box == Box::kError ? 1 : 0), qPrintable(said));
    }
  }
};

}  // namespace loadout::test

using loadout::test::CleanRestoreWindowTest;
QTEST_MAIN(CleanRestoreWindowTest)
#include "clean_restore_window_test.moc"
