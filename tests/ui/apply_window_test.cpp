// Apply in the window: the confirmation and its details, refusals, and changes not applied yet.
#include <QAbstractItemView>
#include <QApplication>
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
#include <QTimer>
#include <QToolTip>
#include <filesystem>
#include <memory>

#include "platform/text.h"
#include "support/faulty_files.h"
#include "ui/picture.h"
#include "ui/placement.h"
#include "ui/selector.h"
#include "ui/window_fixture.h"

namespace loadout::test {

namespace fs = std::filesystem;

// Drives the main window by its own controls and compares what it shows with what lies on disk.
// Each test builds a fresh WindowRun, fills its library and only then makes the window from the
// run's hooks, so no test leans on another's files. The run is declared before the window and so
// outlives it, as the hooks need. Errors, questions and details are read from the run's lists, and
// `answer` decides how the next question is answered.
class ApplyWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void applyShowsTheLabelOnlyWhenNothingFailed() {
    WindowRun run;
    run.lib.AddVariant(4, "AUG");
    MainWindow form(run.Hooks());
    auto* label = form.findChild<QLabel*>(kConfirmationLabel);
    form.Selector(4)->setEditText("AUG");
    form.findChild<QCheckBox*>(kModifiedWeaponsBox)->setChecked(true);
    form.findChild<QPushButton*>(kApplyButton)->click();
    // The window is never shown in this test, so isVisible would be false for each child; isHidden
    // tells whether the label itself was hidden.
    QVERIFY(!label->isHidden());
    QCOMPARE(label->text(), QStringLiteral("Your Settings have been applied."));
    // Sixteen slots, of which only slot 4 has a variant: 16 - 1 = 15.
    QVERIFY2(label->toolTip().contains("15 slots with no variant chosen."),
             qPrintable(label->toolTip()));
    QVERIFY(run.lib.GameHas("mods/mymod/weapons-gfx/steyraug.bmp"));
    QVERIFY(run.errors.isEmpty());
    QVERIFY(run.warnings.isEmpty());
    // While it wrote, the pointer was busy and the window took no clicks; both are back after.
    bool busy = false;
    // A timer of 0 fires only when events are processed. The click below returns after the Apply
    // is done, so `busy` can turn true only if the window handles events while it writes.
    QTimer::singleShot(0, &form, [&form, &busy] {
      const QCursor* cursor = QApplication::overrideCursor();
      busy = !form.isEnabled() && cursor != nullptr && cursor->shape() == Qt::WaitCursor;
    });
    form.findChild<QPushButton*>(kApplyButton)->click();
    QVERIFY(busy);
    QVERIFY(form.isEnabled());
    QCOMPARE(QApplication::overrideCursor(), nullptr);
    auto* details = form.findChild<QPushButton*>(kDetailsButton);
    QVERIFY(!details->isHidden());
    details->click();
    QCOMPARE(run.details.size(), 1);
    QVERIFY2(run.details[0].contains("Desert Eagles: no variant chosen"),
             qPrintable(run.details[0]));
    // Nothing differs from the Apply: Undo offers to undo it; declined, nothing changes.
    run.answer = false;
    form.findChild<QPushButton*>(kUndoButton)->click();
    // This is the first question of the run: the two Applies before it asked nothing.
    QCOMPARE(run.questions.size(), 1);
    QVERIFY2(run.questions[0].startsWith("Undo the Apply of "), qPrintable(run.questions[0]));
    QVERIFY(!label->isHidden());
    QVERIFY(run.lib.GameHas("mods/mymod/weapons-gfx/steyraug.bmp"));
    run.answer = true;

    // Without "mods" the next Apply must fail, and the label still standing from the last one has
    // to go.
    fs::remove_all(run.lib.tree.Root() / "game" / "mods");
    form.findChild<QPushButton*>(kApplyButton)->click();
    QVERIFY(label->isHidden());
    QCOMPARE(run.errors.size(), 1);
    QVERIFY(run.errors[0].contains("no folder \"mods\""));
  }

  // The window reads and writes through the file services it is handed: a write of the Apply that
  // fails there is shown, and the confirmation is not.
  void aWriteThatFailsInTheFilesHandedInIsShown() {
    WindowRun run;
    run.lib.AddVariant(4, "AUG");
    // The hook must be replaced before the window is made, because the window already calls it
    // while it starts. `made` is caught by reference and declared before the window, so it is
    // still there for later calls.
    ui::WindowHooks hooks = run.Hooks();
    int made = 0;
    hooks.makeFiles = [&made](const std::string& folder) -> std::unique_ptr<platform::Files> {
      ++made;
      return std::make_unique<FaultyFiles>(folder, 3);
    };
    MainWindow form(hooks);
    QVERIFY(made > 0);  // start-up read the library through them
    form.Selector(4)->setEditText("AUG");
    form.findChild<QPushButton*>(kApplyButton)->click();
    QVERIFY(form.findChild<QLabel*>(kConfirmationLabel)->isHidden());
    QCOMPARE(run.errors.size(), 1);
    // The reason the faulty files give must reach the user inside the one message, not just the
    // fact that something failed.
    QVERIFY2(run.errors[0].contains(FaultyFiles::kReason), qPrintable(run.errors[0]));
  }

  // A file of the mod changed by hand since loadout wrote it: Apply asks before it replaces it,
  // declined writes nothing, and Details… names it afterwards.
  void aFileChangedByHandIsNamedBeforeAndAfterApply() {
    WindowRun run;
    run.lib.AddVariant(3, "A");
    run.lib.AddVariant(3, "B");
    MainWindow form(run.Hooks());
    form.Selector(3)->setEditText("A");
    form.findChild<QPushButton*>(kApplyButton)->click();
    // Nothing of the mod was on disk yet, so there was nothing to ask about.
    QVERIFY(run.questions.isEmpty());
    // Written past the window, as a user's editor would do it, so the file no longer holds what
    // the Apply put there.
    run.lib.tree.Write("game/mods/mymod/weapons-gfx/ak74.bmp", "EDIT");
    // Variant B's picture carries another mark than A's, so this Apply has a real reason to
    // replace the file.
    form.Selector(3)->setEditText("B");
    run.answer = false;
    form.findChild<QPushButton*>(kApplyButton)->click();
    QCOMPARE(run.questions.size(), 1);
    QVERIFY2(run.questions[0].contains("changed by hand"), qPrintable(run.questions[0]));
    // The expected path goes through ShownPath as well, so the test does not depend on how a
    // platform writes its separators.
    QVERIFY(run.questions[0].contains(
        QString::fromStdString(platform::ShownPath("mods\\mymod\\weapons-gfx\\ak74.bmp"))));
    QCOMPARE(QString::fromStdString(run.lib.Game("mods/mymod/weapons-gfx/ak74.bmp")),
             QStringLiteral("EDIT"));
    run.answer = true;
    form.findChild<QPushButton*>(kApplyButton)->click();
    // The refusal was not remembered as consent or as settled: the same file brings the same
    // question again.
    QCOMPARE(run.questions.size(), 2);
    QVERIFY(run.lib.Game("mods/mymod/weapons-gfx/ak74.bmp") != "EDIT");
    QVERIFY2(form.findChild<QLabel*>(kConfirmationLabel)->toolTip().contains("changed by hand"),
             qPrintable(form.findChild<QLabel*>(kConfirmationLabel)->toolTip()));
    form.findChild<QPushButton*>(kDetailsButton)->click();
    QCOMPARE(run.details.size(), 1);
    QVERIFY2(run.details[0].contains("1 file replaced (changed since it was written"),
             qPrintable(run.details[0]));
  }

  void refusedModNameWritesNothing() {
    WindowRun run;
    // The second line is the mod's name. Below "mods", ".." would lead back to the game folder
    // itself.
    run.lib.tree.Write("loadout/mod.ini", "Title\r\n..\r\n");
    MainWindow form(run.Hooks());
    form.findChild<QPushButton*>(kApplyButton)->click();
    form.findChild<QPushButton*>(kPlayButton)->click();
    // One error for each button: Play refuses the name just as Apply does.
    QCOMPARE(run.errors.size(), 2);
    QVERIFY(run.errors[0].contains("\"..\""));
    QVERIFY(!run.lib.tree.Exists("loadout.ini"));
    // The fixture makes "mods" empty, so this also proves that no folder for the mod was begun.
    QVERIFY(fs::is_empty(run.lib.tree.Root() / "game" / "mods"));
    QVERIFY(run.opened.empty());
  }

  // The confirmation's tooltip says per slot what lacks, in a line each, and fits on the screen;
  // Details… lists every file, grouped by slot, with the empty slots named.
  void theTooltipCountsAndDetailsListEveryFile() {
    WindowRun run;
    // The variant folders exist but hold no files, so a variant can be chosen in 14 slots while
    // each file of it lacks. The last two slots stay without any, which gives the "2 slots" below.
    for (int slot = 1; slot <= 14; ++slot)
      run.lib.tree.MakeFolder("loadout/" + std::string(SlotAt(slot).folder) + "/Bare");
    MainWindow form(run.Hooks());
    form.show();
    QVERIFY(form.findChild<QPushButton*>(kDetailsButton)->isHidden());  // no Apply yet
    for (int slot = 1; slot <= 14; ++slot) form.Selector(slot)->setEditText("Bare");
    form.findChild<QPushButton*>(kApplyButton)->click();
    const QString tip = form.findChild<QLabel*>(kConfirmationLabel)->toolTip();
    QVERIFY2(tip.contains("\n1. Desert Eagles (Bare): 12 files lacking\n"), qPrintable(tip));
    QVERIFY(tip.contains("\n2 slots with no variant chosen.\n"));
    // Four spaces at the start of a line mark a file in Details…; the tooltip must have no such
    // line, only counts.
    QVERIFY(!tip.contains("\n    "));  // no file lines
    const int lines = int(tip.count('\n')) + 1;
    const int fit =
        form.screen()->availableGeometry().height() / QFontMetrics(QToolTip::font()).lineSpacing();
    QVERIFY2(lines <= 22 && lines <= fit,
             qPrintable(QString("%1 lines, %2 fit").arg(lines).arg(fit)));

    form.findChild<QPushButton*>(kDetailsButton)->click();
    QCOMPARE(run.details.size(), 1);
    const QString& details = run.details[0];
    QVERIFY2(details.contains("Team Alpha: no variant chosen\nTeam Bravo: no variant chosen"),
             qPrintable(details));
    QVERIFY(details.contains("Desert Eagles (Bare), 12 files:\n    "));
    QVERIFY(!details.contains("more files"));  // every file, however many
    // Counts the indented file lines, to show that the long list is not cut down to a few per
    // slot.
    QVERIFY2(details.count("\n    ") > 100, qPrintable(details));
  }

  void eachApplyShowsThatItRanAndUnappliedChangesAreMarked() {
    WindowRun run;
    run.lib.AddVariant(4, "AUG");
    MainWindow form(run.Hooks());
    form.show();
    auto* label = form.findChild<QLabel*>(kConfirmationLabel);
    auto* apply = form.findChild<QPushButton*>(kApplyButton);
    auto* box = form.findChild<QCheckBox*>(kModifiedWeaponsBox);
    // A window just started shows the stored selection, so nothing waits to be applied.
    QVERIFY(!apply->property("unapplied").toBool());
    QVERIFY(!apply->font().bold());
    form.Selector(4)->setEditText("AUG");
    QVERIFY(apply->property("unapplied").toBool());
    QVERIFY(apply->font().bold());
    // Seen at a glance: a caption colour no other button has.
    const auto captionColour = [](QWidget* button) {
      return button->palette().color(QPalette::ButtonText);
    };
    auto* undo = form.findChild<QPushButton*>(kUndoButton);
    QVERIFY(captionColour(apply) != captionColour(undo));
    QVERIFY2(apply->toolTip().contains("4. Steyr AUG"), qPrintable(apply->toolTip()));
    // The bold caption must not make the button grow beside its neighbour.
    QCOMPARE(apply->size(), form.findChild<QPushButton*>(kUndoButton)->size());

    apply->click();
    QVERIFY(!apply->property("unapplied").toBool());
    QVERIFY(!apply->font().bold());
    QCOMPARE(captionColour(apply), captionColour(undo));
    // Tooltips in the controls' font, dark on light, whatever the system's tooltip colours.
    QCOMPARE(QToolTip::font().family(), form.font().family());
    // Lightness runs from 0 to 255: white under black gives 255 and passes, 200 under 60 gives 140
    // and fails.
    QVERIFY(QToolTip::palette().color(QPalette::ToolTipBase).lightness() -
                QToolTip::palette().color(QPalette::ToolTipText).lightness() >
            160);
    QVERIFY(label->toolTip().contains("(Apply 1 since loadout started)"));
    QVERIFY(label->autoFillBackground());  // the brief highlight
    // The first highlight has to end before the second Apply; otherwise the check after that click
    // could pass on what was left of the first.
    QTRY_VERIFY_WITH_TIMEOUT(!label->autoFillBackground(), 5000);
    apply->click();
    QVERIFY2(label->toolTip().startsWith("Applied at "), qPrintable(label->toolTip()));
    QVERIFY(label->toolTip().contains("(Apply 2 since loadout started)"));
    QVERIFY(label->autoFillBackground());
    QCOMPARE(label->text(), QStringLiteral("Your Settings have been applied."));

    box->setChecked(true);
    // The tooltip names the changed option by the caption of its box.
    QVERIFY(apply->toolTip().contains(box->text()));
    // The confirmation stays, drawn faint, beside changes not applied.
    QVERIFY(!label->isHidden());
    QVERIFY(label->property("stale").toBool());
    QVERIFY(label->palette().color(QPalette::WindowText) !=
            QApplication::palette().color(QPalette::WindowText));
    // Setting the box back is enough to clear both marks: what counts is the difference from the
    // applied state, not that something was touched.
    box->setChecked(false);
    QVERIFY(!apply->property("unapplied").toBool());
    QVERIFY(!label->property("stale").toBool());
    // An emptied selector is a change as well, from "AUG" to no variant.
    form.Selector(4)->setEditText("");
    QVERIFY(apply->property("unapplied").toBool());
    // With changes not applied, Undo drops these and does not offer to undo the Apply, as it does
    // when nothing differs.
    form.findChild<QPushButton*>(kUndoButton)->click();  // back to the stored selection
    QVERIFY(!apply->property("unapplied").toBool());
  }
};

}  // namespace loadout::test

using loadout::test::ApplyWindowTest;
// Supplies main with a QApplication and runs the private slots. The moc file is included after it
// because a class with Q_OBJECT declared in a .cpp needs its generated code in the same unit.
QTEST_MAIN(ApplyWindowTest)
#include "apply_window_test.moc"
