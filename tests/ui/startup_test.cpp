// The window at start-up and after Undo: the stored selection, the lists, the library, its size and
// place.
#include <QAbstractButton>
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

// Builds the main window on a scratch game folder and checks what it shows before anything is
// applied, after Undo, and when the library changes or is absent. Tests that need a window prepare
// the folder tree through a WindowRun, pass its hooks to a MainWindow, then read the widgets and
// the messages collected in run.errors. The tree has to be ready before the form is constructed,
// because the constructor already reads the title, the stored selection and the library. The run
// is declared before the form, so the form is destroyed first. Tests that count list entries call
// FillAllLists before they look.
class StartUpTest : public QObject {
  Q_OBJECT

 private slots:
  // With no loadout.ini in the tree, all sixteen selectors start empty and the box is unchecked,
  // and this counts as a normal start: no error is reported.
  void startsWithoutSelectionFile() {
    WindowRun run;
    run.lib.tree.MakeFolder("loadout/3/Alpha");
    // The lower-case name tests the sort order. The list must read Alpha, beta, Café; a plain byte
    // comparison would put Café before beta, since capital letters have the lower codes, and item
    // 2 would then be beta.
    run.lib.tree.MakeFolder("loadout/3/beta");
    // A name outside ASCII, made in UTF-8 as the test trees take every name.
    run.lib.tree.MakeFolder("loadout/3/" + QStringLiteral("Caf\u00E9").toUtf8().toStdString());
    MainWindow form(run.Hooks());
    form.FillAllLists();
    QCOMPARE(form.windowTitle(), QStringLiteral("My Mod"));
    for (int slot = 1; slot <= 16; ++slot) QCOMPARE(form.Selector(slot)->currentText(), QString());
    QVERIFY(!form.findChild<QCheckBox*>(kModifiedWeaponsBox)->isChecked());
    QCOMPARE(form.Selector(3)->count(), 3);
    QCOMPARE(form.Selector(3)->itemText(0), QStringLiteral("Alpha"));
    QCOMPARE(form.Selector(3)->itemText(2), QStringLiteral("Caf\u00E9"));
    QVERIFY2(run.errors.isEmpty(), qPrintable(run.errors.join("\n")));
    QCOMPARE(form.size(), QSize(700, 462));
    QVERIFY(form.findChild<QLabel*>(kConfirmationLabel)->isHidden());
  }

  // Every control takes a click where it shows: no other control lies over it.
  void nothingLiesOverAControl() {
    // Only what is visible at start-up is tested, and only at each control's centre point, so an
    // overlap that touches just an edge goes unnoticed.
    WindowRun run;
    MainWindow form(run.Hooks());
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QStringList covered;
    for (QWidget* control : form.findChildren<QWidget*>()) {
      if (!control->isVisible() ||
          (!qobject_cast<QAbstractButton*>(control) && !qobject_cast<QComboBox*>(control))) {
        continue;
      }
      // Controls inside a group box have coordinates relative to that box, so the centre is mapped
      // to the form, where childAt expects it.
      const QPoint centre = control->mapTo(&form, control->rect().center());
      QWidget* at = form.childAt(centre);
      // childAt returns the innermost widget, which for an editable combo box is its line edit; a
      // hit on a descendant therefore counts as the control itself. A null result is reported as
      // covered by "nothing".
      if (at != control && !control->isAncestorOf(at)) {
        covered << control->objectName() + " under " +
                       (at != nullptr
                            ? at->objectName() + " (" + at->metaObject()->className() + ")"
                            : QStringLiteral("nothing"));
      }
    }
    QVERIFY2(covered.isEmpty(), qPrintable(covered.join("; ")));
  }

  void startUpShowsTheStoredSelectionAndMarksWhatFails() {
    WindowRun run;
    PreviewVariant(run.lib, 2, "MP", qRgb(0, 128, 0));
    PreviewVariant(run.lib, 15, "Red", qRgb(200, 0, 0));
    // The law folder supplies slot 14's list. Its single entry shows later that the lists are
    // still filled after the icon has failed to load.
    run.lib.tree.MakeFolder("loadout/law/L");
    // Slot 11's variant has its icon but not its bullet.
    Bitmap(run.lib, 11, "Half", "\\10.bmp", qRgb(0, 0, 99));
    fs::remove(run.lib.tree.Root() / "loadout" / "icon.ico");
    run.lib.tree.Write("loadout.ini",
                       "\r\nMP\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\nHalf\r\n\r\n\r\n"
                       "\r\nRed\r\nRed\r\n1\r\n");
    MainWindow form(run.Hooks());
    form.FillAllLists();
    QCOMPARE(form.Selector(2)->currentText(), QStringLiteral("MP"));
    QVERIFY(form.findChild<QCheckBox*>(kModifiedWeaponsBox)->isChecked());
    QCOMPARE(Centre(form.PreviewPicture(2, ui::Preview::kGunIcon)), qRgb(0, 128, 0));
    QCOMPARE(Centre(form.PreviewPicture(2, ui::Preview::kBullet, 2)), qRgb(0, 128, 0));
    QCOMPARE(Centre(form.PreviewPicture(15, ui::Preview::kTeamPicture)), qRgb(200, 0, 0));
    QCOMPARE(Centre(form.PreviewPicture(16, ui::Preview::kTeamPicture)), qRgb(200, 0, 0));
    // Slot 11's icon is drawn though its bullet is lacking: the bullet's place stays empty and the
    // slot's tooltip names it, as typing does; no box tells of it.
    QCOMPARE(Centre(form.PreviewPicture(11, ui::Preview::kGunIcon)), qRgb(0, 0, 99));
    QVERIFY(form.PreviewPicture(11, ui::Preview::kBullet)->Picture().isNull());
    // A lacking picture has a property of its own, apart from previewFailed, which marks a name
    // that no variant offers.
    QVERIFY(form.Selector(11)->property("previewLacking").toBool());
    QVERIFY2(form.Selector(11)->toolTip().contains("colt-bullet.bmp"),
             qPrintable(form.Selector(11)->toolTip()));
    // The library's icon is no preview: it is told in the box, once, at the end.
    QCOMPARE(run.errors.size(), 1);
    // Recorded errors hold the box's title, a bar and then the message, so this checks the title
    // as well.
    QVERIFY(run.errors[0].startsWith("My Mod|Cannot open file \""));
    QVERIFY(run.errors[0].contains("icon.ico"));
    QVERIFY(!run.errors[0].contains("colt-bullet.bmp"));
    // the lists were filled after the failure
    QCOMPARE(form.Selector(14)->count(), 1);
    QVERIFY(run.errors[0].endsWith("."));
  }

  // Back in the window, a variant made meanwhile is offered, and a name that was marked as
  // offered by none is no longer marked once its variant is there.
  void theListsFollowTheLibraryWhenTheWindowIsActivated() {
    WindowRun run;
    PreviewVariant(run.lib, 1, "Old", qRgb(10, 10, 10));
    MainWindow form(run.Hooks());
    form.FillAllLists();
    QCOMPARE(form.Selector(1)->count(), 1);
    // No variant has this name yet, so the selector is marked as failed. The text must survive the
    // refill below, as the same name has to lose its mark and get its picture.
    form.Selector(1)->setEditText("Made");
    QVERIFY(form.Selector(1)->property("previewFailed").toBool());
    PreviewVariant(run.lib, 1, "Made", qRgb(20, 20, 20));
    // The event is sent directly, so the test does not depend on a window manager really giving
    // the window focus.
    QEvent activated(QEvent::ActivationChange);
    QCoreApplication::sendEvent(&form, &activated);
    form.FillAllLists();
    QCOMPARE(form.Selector(1)->count(), 2);
    QVERIFY(!form.Selector(1)->property("previewFailed").toBool());
    QCOMPARE(Centre(form.PreviewPicture(1, ui::Preview::kGunIcon)), qRgb(20, 20, 20));
  }

  void undoRefillsTheListsOnce() {
    WindowRun run;
    run.lib.tree.MakeFolder("loadout/gostek/A");
    run.lib.tree.MakeFolder("loadout/gostek/B");
    MainWindow form(run.Hooks());
    form.Selector(16)->lineEdit()->setText("typed");
    // Undo is clicked twice before the lists are filled. Slots 15 and 16 both list the two gostek
    // folders, so a refill that appended without clearing would give more than 2 entries.
    form.findChild<QPushButton*>(kUndoButton)->click();
    form.findChild<QPushButton*>(kUndoButton)->click();
    form.FillAllLists();
    QCOMPARE(form.Selector(15)->count(), 2);
    QCOMPARE(form.Selector(16)->count(), 2);
    // Undo restores the stored selection
    QCOMPARE(form.Selector(16)->currentText(), QString());
  }

  void undoReadsModIniAgainAndResetsTheSize() {
    WindowRun run;
    MainWindow form(run.Hooks());
    form.resize(300, 200);
    // The first line of mod.ini becomes the window title and the second names the folder under
    // game/mods that Apply writes to.
    run.lib.tree.Write("loadout/mod.ini", "Renamed Mod\r\nother\r\n");
    form.findChild<QPushButton*>(kUndoButton)->click();
    QCOMPARE(form.windowTitle(), QStringLiteral("Renamed Mod"));
    QCOMPARE(form.size(), QSize(700, 462));
    form.findChild<QPushButton*>(kApplyButton)->click();
    QVERIFY(run.lib.GameHas("mods/other"));  // Apply uses the new ModName
  }

  void aMissingLibraryIsNamedOnce() {
    WindowRun run;
    ui::WindowHooks hooks = run.Hooks();
    // The library folder is named after the executable without its extension, so elsewhere.bin
    // makes the window look for a folder "elsewhere" that does not exist.
    hooks.executablePath = (run.lib.tree.Root() / "elsewhere.bin").string();
    MainWindow form(hooks);
    QCOMPARE(run.errors.size(), 1);
    QVERIFY2(run.errors[0].contains("The variant library is missing"), qPrintable(run.errors[0]));
    QVERIFY(run.errors[0].contains("elsewhere"));
    QVERIFY(run.errors[0].contains("mod.ini"));  // what belongs in it
    QVERIFY(!run.errors[0].contains("Cannot open file"));
    // Apply reports the missing library again, with one more message, and must leave the mods
    // folder empty.
    form.findChild<QPushButton*>(kApplyButton)->click();
    QCOMPARE(run.errors.size(), 2);
    QVERIFY2(run.errors[1].contains("The variant library is missing"), qPrintable(run.errors[1]));
    QVERIFY(fs::is_empty(run.lib.tree.Root() / "game" / "mods"));
  }

  void theFormKeepsItsSizeAndFitsOnTheScreen() {
    WindowRun run;
    MainWindow form(run.Hooks());
    // Equal minimum and maximum sizes are what keep the user from resizing the window.
    QCOMPARE(form.minimumSize(), form.size());
    QCOMPARE(form.maximumSize(), form.size());
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const QRect available = form.screen()->availableGeometry();
    // A screen lower than the form cannot hold it, so the check is waived there.
    QVERIFY2(
        available.contains(form.frameGeometry()) || form.height() > available.height(),
        qPrintable(QString("%1 in %2").arg(form.frameGeometry().bottom()).arg(available.bottom())));
    // Undo sizes it again, to the same size, whatever the frame.
    const QSize shown = form.size();
    form.findChild<QPushButton*>(kUndoButton)->click();
    QCOMPARE(form.size(), shown);
    // Each caption's text ends clear of the selector or button to its right.
    QList<QWidget*> controls;
    for (QComboBox* selector : form.findChildren<QComboBox*>()) controls << selector;
    for (QPushButton* button : form.findChildren<QPushButton*>()) controls << button;
    for (QLabel* label : form.findChildren<QLabel*>()) {
      for (QWidget* selector : controls) {
        if (selector->parentWidget() != label->parentWidget()) continue;
        // Only controls on the label's own row count: tops within 10 pixels of each other, and the
        // control not starting left of the label. Since y is relative to the parent, pairs with
        // different parents were skipped before this.
        if (qAbs(selector->y() - label->y()) > 10 || selector->x() < label->x()) continue;
        // Measures the text itself, as the label's own width may be larger or smaller than what is
        // drawn in it.
        const int textEnd = label->x() + label->fontMetrics().horizontalAdvance(label->text());
        QVERIFY2(selector->x() - textEnd >= 2, qPrintable(label->text()));
      }
    }
  }

  void theWindowMovesJustEnoughToFit() {
    using ui::FittedPosition;
    const QRect screen(0, 0, 1093, 614);  // 1366 x 768 at 125 %, less a taskbar
    QCOMPARE(FittedPosition(QRect(188, 191, 716, 501), QRect(0, 0, 1920, 1040)), QPoint(188, 191));
    // The bottom edge would be at 191 + 501 = 692, past 614, so y becomes 614 - 501 = 113. The
    // right edge, 188 + 716 = 904, fits within 1093 and x stays.
    QCOMPARE(FittedPosition(QRect(188, 191, 716, 501), screen), QPoint(188, 113));
    // Here the right edge is also too far, 600 + 716 = 1316, so x becomes 1093 - 716 = 377.
    QCOMPARE(FittedPosition(QRect(600, 191, 716, 501), screen), QPoint(377, 113));
    // The window is larger than this screen both ways; the top left corner wins, so that x is 0
    // and not 640 - 716 = -76.
    QCOMPARE(FittedPosition(QRect(188, 191, 716, 501), QRect(0, 0, 640, 480)), QPoint(0, 0));
    // A second screen starts at x = 1920, so the limit is that screen's own left edge and not
    // zero.
    QCOMPARE(FittedPosition(QRect(-50, 10, 716, 501), QRect(1920, 0, 1280, 1024)),
             QPoint(1920, 10));
  }

  void controlsSitWhereTheLayoutSays() {
    WindowRun run;
    MainWindow form(run.Hooks());
    QCOMPARE(form.findChild<QWidget*>("slot11Bullet1")->geometry(), QRect(600, 32, 57, 25));
    // This position is relative to the soldier group box, the selector's parent, and not to the
    // form.
    QCOMPARE(form.findChild<QWidget*>("slot16Selector")->geometry(), QRect(16, 120, 145, 21));
    QCOMPARE(form.findChild<QWidget*>("slot16Selector")->parentWidget()->objectName(),
             QString(kSoldierGroupBox));
    QCOMPARE(form.objectName(), QString(ui::kMainWindow));
    // Every control is named by its role, once.
    QSet<QString> names;
    for (const ui::ControlSpec& control : ui::kFormLayout) {
      // The name is built from pointer and length, so it does not rely on a terminating zero.
      const QString name = QString::fromLatin1(control.name.data(), int(control.name.size()));
      // findChild returns just one match, so a name used twice in the table would go unnoticed
      // without this set.
      QVERIFY2(!names.contains(name), qPrintable(name));
      names.insert(name);
      QVERIFY2(form.findChild<QWidget*>(name) != nullptr, qPrintable(name));
      // Rejects names that are only a widget kind and a number, such as Label3; slot16Selector
      // passes.
      QVERIFY2(!name.contains(QRegularExpression(
                   QStringLiteral("^(Image|Label|ComboBox|GroupBox|Button|CheckBox)[0-9]"))),
               qPrintable(name));
    }
    QCOMPARE(form.findChild<QWidget*>(kPlayButton)->geometry(), QRect(584, 392, 75, 25));
    QCOMPARE(form.findChildren<QComboBox*>().size(), 16);
    // A period is added after a letter, but not after a hyphen or an existing period.
    QCOMPARE(ui::WithFinalPeriod("ends in a"), QStringLiteral("ends in a."));
    QCOMPARE(ui::WithFinalPeriod("ends in -"), QStringLiteral("ends in -"));
    QCOMPARE(ui::WithFinalPeriod("ends in ."), QStringLiteral("ends in ."));
  }
};

}  // namespace loadout::test

using loadout::test::StartUpTest;
QTEST_MAIN(StartUpTest)
#include "startup_test.moc"
