// Apply in the window: the confirmation and its details, refusals, and changes not applied yet.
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
#include <memory>

#include "ui/picture.h"
#include "ui/placement.h"
#include "ui/selector.h"
#include "ui/window_fixture.h"

namespace loadout::test {

namespace fs = std::filesystem;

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
    QVERIFY(!label->isHidden());
    QCOMPARE(label->text(), QStringLiteral("Your Settings have been applied."));
    QVERIFY(label->toolTip().contains("Desert Eagles: no variant chosen"));
    QVERIFY(run.lib.GameHas("mods/mymod/weapons-gfx/steyraug.bmp"));
    QVERIFY(run.errors.isEmpty());
    form.findChild<QPushButton*>(kUndoButton)->click();
    QVERIFY(!label->isHidden());  // Undo leaves the confirmation
    // That Undo showed the stored "AUG" and said its pictures (text in this fixture) are no
    // bitmaps; only Apply's errors count below.
    run.errors.clear();

    fs::remove_all(run.lib.tree.Root() / "game" / "mods");
    form.findChild<QPushButton*>(kApplyButton)->click();
    QVERIFY(label->isHidden());
    QCOMPARE(run.errors.size(), 1);
    QVERIFY(run.errors[0].contains("no folder \"mods\""));
  }

  void refusedModNameWritesNothing() {
    WindowRun run;
    run.lib.tree.Write("loadout/mod.ini", "Title\r\n..\r\n");
    MainWindow form(run.Hooks());
    form.findChild<QPushButton*>(kApplyButton)->click();
    form.findChild<QPushButton*>(kPlayButton)->click();
    QCOMPARE(run.errors.size(), 2);
    QVERIFY(run.errors[0].contains("\"..\""));
    QVERIFY(!run.lib.tree.Exists("loadout.ini"));
    QVERIFY(fs::is_empty(run.lib.tree.Root() / "game" / "mods"));
    QVERIFY(run.opened.empty());
  }

  // The tooltip of the confirmation: grouped by slot, empty slots named, cut to the screen.
  void theLackingFilesTooltipFitsOnTheScreen() {
    WindowRun run;
    for (int slot = 1; slot <= 14; ++slot)
      run.lib.tree.MakeFolder("loadout/" + std::string(SlotAt(slot).folder) + "/Bare");
    MainWindow form(run.Hooks());
    form.show();
    for (int slot = 1; slot <= 14; ++slot) form.Selector(slot)->setEditText("Bare");
    form.findChild<QPushButton*>(kApplyButton)->click();
    const QString tip = form.findChild<QLabel*>(kConfirmationLabel)->toolTip();
    QVERIFY2(tip.contains("Team Alpha: no variant chosen\nTeam Bravo: no variant chosen"),
             qPrintable(tip));
    QVERIFY(tip.contains("Desert Eagles (Bare), 12 files:\n    "));
    QVERIFY(!tip.contains("Team Alpha ()"));
    const int lines = int(tip.count('\n')) + 1;
    const int fit =
        form.screen()->availableGeometry().height() / QFontMetrics(QToolTip::font()).lineSpacing();
    QVERIFY2(lines <= fit, qPrintable(QString("%1 lines, %2 fit").arg(lines).arg(fit)));
    QVERIFY2(tip.contains(QRegularExpression("\\n\\.\\.\\. and \\d+ more files$")),
             qPrintable(tip));
  }

  void eachApplyShowsThatItRanAndUnappliedChangesAreMarked() {
    WindowRun run;
    run.lib.AddVariant(4, "AUG");
    MainWindow form(run.Hooks());
    form.show();
    auto* label = form.findChild<QLabel*>(kConfirmationLabel);
    auto* apply = form.findChild<QPushButton*>(kApplyButton);
    auto* box = form.findChild<QCheckBox*>(kModifiedWeaponsBox);
    QVERIFY(!apply->property("unapplied").toBool());
    QVERIFY(!apply->font().bold());
    form.Selector(4)->setEditText("AUG");
    QVERIFY(apply->property("unapplied").toBool());
    QVERIFY(apply->font().bold());
    QVERIFY2(apply->toolTip().contains("4. Steyr AUG"), qPrintable(apply->toolTip()));
    QCOMPARE(apply->size(), form.findChild<QPushButton*>(kUndoButton)->size());

    apply->click();
    QVERIFY(!apply->property("unapplied").toBool());
    QVERIFY(!apply->font().bold());
    QVERIFY(label->toolTip().contains("(Apply 1 since loadout started)"));
    QVERIFY(label->autoFillBackground());  // the brief highlight
    QTRY_VERIFY_WITH_TIMEOUT(!label->autoFillBackground(), 5000);
    apply->click();
    QVERIFY2(label->toolTip().startsWith("Applied at "), qPrintable(label->toolTip()));
    QVERIFY(label->toolTip().contains("(Apply 2 since loadout started)"));
    QVERIFY(label->autoFillBackground());
    QCOMPARE(label->text(), QStringLiteral("Your Settings have been applied."));

    box->setChecked(true);
    QVERIFY(apply->toolTip().contains(box->text()));
    box->setChecked(false);
    QVERIFY(!apply->property("unapplied").toBool());
    form.Selector(4)->setEditText("");
    QVERIFY(apply->property("unapplied").toBool());
    form.findChild<QPushButton*>(kUndoButton)->click();  // back to the stored selection
    QVERIFY(!apply->property("unapplied").toBool());
  }
};

}  // namespace loadout::test

using loadout::test::ApplyWindowTest;
QTEST_MAIN(ApplyWindowTest)
#include "apply_window_test.moc"
