// A slot as the user changes it: previews, marks for what is wrong, tooltips, lists and thumbnails.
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

#include "platform/text.h"
#include "ui/picture.h"
#include "ui/placement.h"
#include "ui/selector.h"
#include "ui/window_fixture.h"

namespace loadout::test {

namespace fs = std::filesystem;

class MarksTest : public QObject {
  Q_OBJECT

 private slots:
  void pickingAVariantLoadsEveryPicture() {
    WindowRun run;
    PreviewVariant(run.lib, 13, "Saw", qRgb(0, 0, 200));
    MainWindow form(run.Hooks());
    form.FillAllLists();
    form.Selector(13)->setCurrentIndex(0);
    QCOMPARE(form.Selector(13)->currentText(), QStringLiteral("Saw"));
    for (const ui::Preview kind :
         {ui::Preview::kGunIcon, ui::Preview::kWeapon, ui::Preview::kMuzzleFlash}) {
      QCOMPARE(Centre(form.PreviewPicture(13, kind)), qRgb(0, 0, 200));
    }
    // bottom-left colour is transparent
    QCOMPARE(form.PreviewPicture(13, ui::Preview::kGunIcon)->Picture().pixel(0, 9), 0u);
    QVERIFY(!form.Selector(13)->property("previewFailed").toBool());
  }

  // The bullet fails: its places are left empty rather than showing the earlier variant's.
  void aMissingBulletLeavesEmptyPlacesAndMarksTheSlot() {
    WindowRun run;
    PreviewVariant(run.lib, 2, "Old", qRgb(10, 10, 10));
    PreviewVariant(run.lib, 2, "New", qRgb(90, 90, 90));
    run.lib.RemoveVariantFile(2, "New", "\\weapons-gfx\\mp5-bullet.bmp");
    MainWindow form(run.Hooks());
    form.show();
    form.Selector(2)->setEditText("Old");
    form.Selector(2)->setEditText("New");
    QCOMPARE(Centre(form.PreviewPicture(2, ui::Preview::kGunIcon)), qRgb(90, 90, 90));
    for (const int copy : {0, 1, 2}) {
      QCOMPARE(Centre(form.PreviewPicture(2, ui::Preview::kBullet, copy)), 0u);
    }
    // A file lacking is no fault: a plain note in the tooltip, and no red.
    QVERIFY(!form.Selector(2)->property("previewFailed").toBool());
    QVERIFY(form.Selector(2)->property("previewLacking").toBool());
    QCOMPARE(form.Selector(2)->palette(), form.Selector(3)->palette());
    QCOMPARE(form.Selector(2)->toolTip(),
             "lacks " + QString::fromStdString(platform::ShownPath("weapons-gfx\\mp5-bullet.bmp")) +
                 ", so nothing is shown there; Apply leaves the mod's own copy");
    // A bullet that cannot be drawn is a fault: marked red, and named.
    run.lib.AddVariantFile(2, "New", "\\weapons-gfx\\mp5-bullet.bmp", "not a picture");
    form.Selector(2)->setEditText("Old");
    form.Selector(2)->setEditText("New");
    QVERIFY(form.Selector(2)->property("previewFailed").toBool());
    QCOMPARE(form.Selector(2)->palette().color(QPalette::Text), QColor(0xb0, 0x00, 0x00));
    // Marking changes the colour alone: the font and size stay those of an untouched selector.
    QCOMPARE(form.Selector(2)->font(), form.Selector(3)->font());
    QCOMPARE(form.Selector(2)->lineEdit()->font(), form.Selector(3)->lineEdit()->font());
    QCOMPARE(form.Selector(2)->size(), form.Selector(3)->size());
    QVERIFY2(form.Selector(2)->toolTip().contains("mp5-bullet.bmp"),
             qPrintable(form.Selector(2)->toolTip()));
    // no modal box from a change
    QVERIFY(run.errors.isEmpty());
    form.Selector(2)->setEditText("Old");
    QVERIFY(!form.Selector(2)->property("previewFailed").toBool());
    QVERIFY(!form.Selector(2)->property("previewLacking").toBool());
    QCOMPARE(form.Selector(2)->toolTip(), QString());
    QCOMPARE(form.Selector(2)->palette(), form.Selector(3)->palette());
    QCOMPARE(form.Selector(2)->lineEdit()->font(), form.Selector(3)->lineEdit()->font());
  }

  // A variant that lacks its icon still shows its bullets: each picture is drawn that can be.
  void aMissingIconLeavesTheOtherPicturesDrawn() {
    WindowRun run;
    PreviewVariant(run.lib, 2, "NoIcon", qRgb(40, 40, 40));
    run.lib.RemoveVariantFile(2, "NoIcon", "\\2.bmp");
    MainWindow form(run.Hooks());
    form.Selector(2)->setEditText("NoIcon");
    QCOMPARE(Centre(form.PreviewPicture(2, ui::Preview::kGunIcon)), 0u);
    for (const int copy : {0, 1, 2}) {
      QCOMPARE(Centre(form.PreviewPicture(2, ui::Preview::kBullet, copy)), qRgb(40, 40, 40));
    }
    QVERIFY(form.Selector(2)->toolTip().contains("2.bmp"));
    QVERIFY(!form.Selector(2)->toolTip().contains("mp5-bullet.bmp"));
  }

  // A typed name that no variant has marks the slot at once with the closest names, shows no
  // earlier picture, and Apply refuses while it stands; an empty slot stays allowed.
  void aNameNoVariantHasMarksTheSlotAndApplyRefuses() {
    WindowRun run;
    PreviewVariant(run.lib, 1, "Red", qRgb(200, 0, 0));
    PreviewVariant(run.lib, 1, "Ready", qRgb(0, 0, 200));
    run.lib.tree.Write("loadout.ini",
                       "Red\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n"
                       "\r\n\r\n\r\n\r\n\r\n\r\n0\r\n");
    const std::string stored = run.lib.tree.Read("loadout.ini");
    MainWindow form(run.Hooks());
    QComboBox* eagles = form.Selector(1);
    QCOMPARE(Centre(form.PreviewPicture(1, ui::Preview::kGunIcon)), qRgb(200, 0, 0));
    eagles->setEditText("Reddd");
    QVERIFY(eagles->property("previewFailed").toBool());
    const QString tip = eagles->toolTip();
    QVERIFY2(tip.contains("offers no variant \"Reddd\"; the closest it offers: \"Ready\" \"Red\""),
             qPrintable(tip));
    QCOMPARE(Centre(form.PreviewPicture(1, ui::Preview::kGunIcon)), 0u);
    QCOMPARE(eagles->palette().color(QPalette::Text), QColor(0xb0, 0x00, 0x00));
    form.findChild<QPushButton*>(kApplyButton)->click();
    QCOMPARE(run.errors.size(), 1);
    QVERIFY2(run.errors[0].contains("\"Reddd\"") && run.errors[0].contains("Nothing was written"),
             qPrintable(run.errors[0]));
    QVERIFY(fs::is_empty(run.lib.tree.Root() / "game" / "mods"));
    QCOMPARE(run.lib.tree.Read("loadout.ini"), stored);
    QVERIFY(form.findChild<QLabel*>(kConfirmationLabel)->isHidden());

    // Its tooltip shows no statistics for a name no variant has.
    Hover(eagles);
    QTRY_VERIFY(QToolTip::isVisible());
    QVERIFY2(!QToolTip::text().contains("Damage"), qPrintable(QToolTip::text()));

    eagles->setEditText("");  // an empty slot may be applied
    form.findChild<QPushButton*>(kApplyButton)->click();
    QCOMPARE(run.errors.size(), 1);
    QVERIFY(!form.findChild<QLabel*>(kConfirmationLabel)->isHidden());

    // A name typed in another letter case is applied and stored as the slot spells it, as the
    // command line stores it.
    eagles->setEditText("rEADY");
    form.findChild<QPushButton*>(kApplyButton)->click();
    QCOMPARE(eagles->currentText(), QStringLiteral("Ready"));
    QCOMPARE(run.lib.tree.Read("loadout.ini").substr(0, 7), std::string("Ready\r\n"));
  }

  // Two variants whose names differ in letter case alone (one folder on Windows): a name that
  // matches both only so is marked with both, never taken as one of them.
  void aNameTwoVariantsShareIgnoringCaseIsMarkedWithBoth() {
    WindowRun run;
    PreviewVariant(run.lib, 1, "Classic", qRgb(200, 0, 0));
    PreviewVariant(run.lib, 1, "classic", qRgb(0, 0, 200));
    if (!fs::exists(run.lib.tree.Root() / "loadout" / "1" / "Classic" / "1.bmp") ||
        fs::equivalent(run.lib.tree.Root() / "loadout" / "1" / "Classic",
                       run.lib.tree.Root() / "loadout" / "1" / "classic")) {
      QSKIP("this file system holds no two such names");
    }
    MainWindow form(run.Hooks());
    QComboBox* eagles = form.Selector(1);
    eagles->setEditText("classic");  // the exact spelling is one variant
    QCOMPARE(Centre(form.PreviewPicture(1, ui::Preview::kGunIcon)), qRgb(0, 0, 200));
    eagles->setEditText("CLASSIC");
    QVERIFY2(eagles->toolTip().contains("\"Classic\" and \"classic\", which differ in letter "
                                        "case alone"),
             qPrintable(eagles->toolTip()));
    QCOMPARE(eagles->palette().color(QPalette::Text), QColor(0xb0, 0x00, 0x00));
    form.findChild<QPushButton*>(kApplyButton)->click();
    QCOMPARE(run.errors.size(), 1);
    QVERIFY(fs::is_empty(run.lib.tree.Root() / "game" / "mods"));
  }

  void theNameIsUsedExactlyAsTyped() {
    WindowRun run;
    PreviewVariant(run.lib, 2, "MP", qRgb(200, 0, 0));
    PreviewVariant(run.lib, 2, " MP", qRgb(0, 200, 0));
    MainWindow form(run.Hooks());
    form.Selector(2)->setEditText(" MP");
    QCOMPARE(Centre(form.PreviewPicture(2, ui::Preview::kGunIcon)), qRgb(0, 200, 0));
    form.Selector(2)->setEditText("MP");
    QCOMPARE(Centre(form.PreviewPicture(2, ui::Preview::kGunIcon)), qRgb(200, 0, 0));
  }

  void aPngNamedBmpIsNoBitmap() {
    WindowRun run;
    PreviewVariant(run.lib, 2, "Png", qRgb(1, 2, 3));
    Solid(8, 8, qRgb(1, 2, 3))
        .save(QString::fromStdString(
                  (run.lib.tree.Root() / "loadout" / "2" / "Png" / "2.bmp").string()),
              "PNG");
    MainWindow form(run.Hooks());
    form.Selector(2)->setEditText("Png");
    // The message names the file beside it.
    const QString tip = form.Selector(2)->toolTip();
    QVERIFY2(tip.startsWith(QStringLiteral("Bitmap image is not valid: \"")), qPrintable(tip));
    QVERIFY2(tip.endsWith(QStringLiteral("2.bmp\"")), qPrintable(tip));
    QVERIFY(tip.contains(QStringLiteral("Png")));
    QVERIFY(form.PreviewPicture(2, ui::Preview::kGunIcon)->Picture().isNull());
  }

  // Pictures from a hostile library: each gives its message in place, nothing hangs or crashes.
  void brokenPicturesSayWhy() {
    WindowRun run;
    PreviewVariant(run.lib, 6, "Cut", qRgb(9, 9, 9));
    const fs::path icon = run.lib.tree.Root() / "loadout" / "6" / "Cut" / "6.bmp";
    std::string bytes = ReadBytes(icon);
    WriteBytes(icon, bytes.substr(0, 40));
    // A header that claims 60000 x 60000 pixels of 24 bits: ten gigabytes if decoded.
    PreviewVariant(run.lib, 7, "Huge", qRgb(9, 9, 9));
    std::string header = ReadBytes(run.lib.tree.Root() / "loadout" / "7" / "Huge" / "7.bmp");
    const auto put32 = [&header](std::size_t at, quint32 v) {
      for (int i = 0; i < 4; ++i) header[at + i] = char((v >> (8 * i)) & 0xff);
    };
    put32(18, 60000);
    put32(22, 60000);
    WriteBytes(run.lib.tree.Root() / "loadout" / "7" / "Huge" / "7.bmp", header);
    run.lib.tree.Write("loadout/icon.ico", "this is text, not an icon\r\n");

    MainWindow form(run.Hooks());
    QCOMPARE(run.errors.size(), 1);
    QVERIFY2(run.errors[0].startsWith("My Mod|Icon image is not valid: \""),
             qPrintable(run.errors[0]));
    QVERIFY(run.errors[0].endsWith("icon.ico\""));
    form.Selector(6)->setEditText("Cut");
    QVERIFY(
        form.Selector(6)->toolTip().startsWith(QStringLiteral("Bitmap image is not valid: \"")));
    form.Selector(7)->setEditText("Huge");
    QVERIFY2(form.Selector(7)->toolTip().contains("too large to preview (60000"),
             qPrintable(form.Selector(7)->toolTip()));
    QVERIFY(form.Selector(7)->toolTip().contains("7.bmp"));
    QVERIFY(form.PreviewPicture(7, ui::Preview::kGunIcon)->Picture().isNull());
    QCOMPARE(run.errors.size(), 1);
  }

  void typingLetterByLetterRaisesNoBox() {
    WindowRun run;
    PreviewVariant(run.lib, 1, "Eagle", qRgb(5, 5, 5));
    run.lib.tree.MakeFolder("loadout/1/Eagle Eye");  // nothing may complete "Eagle" into it
    MainWindow form(run.Hooks());
    form.show();
    QVERIFY(form.Selector(1)->lineEdit()->completer() == nullptr);
    form.Selector(1)->lineEdit()->setFocus();
    QTest::keyClicks(form.Selector(1)->lineEdit(), "Eagle");
    QCOMPARE(form.Selector(1)->currentText(), QStringLiteral("Eagle"));
    QVERIFY(run.errors.isEmpty());
    QCOMPARE(Centre(form.PreviewPicture(1, ui::Preview::kGunIcon)), qRgb(5, 5, 5));
    QVERIFY(!form.Selector(1)->property("previewFailed").toBool());
  }

  void theDropDownOffersTheListAndPicksFromIt() {
    WindowRun run;
    PreviewVariant(run.lib, 2, "MP", qRgb(9, 9, 9));
    run.lib.tree.MakeFolder("loadout/2/Alpha");
    run.lib.tree.MakeFolder("loadout/3/Beta");
    MainWindow form(run.Hooks());
    form.show();
    // Start-up reads no list; opening one, or stepping through it with the keys, reads it.
    QCOMPARE(form.Selector(2)->count(), 0);
    QComboBox* closed = form.Selector(3);
    closed->lineEdit()->setFocus();
    QTest::keyClick(closed->lineEdit(), Qt::Key_Down);
    QCOMPARE(closed->currentText(), QStringLiteral("Beta"));
    QComboBox* selector = form.Selector(2);
    selector->showPopup();
    QVERIFY(selector->view()->isVisible());
    QCOMPARE(selector->view()->model()->rowCount(), 2);
    QCOMPARE(selector->view()->model()->index(1, 0).data().toString(), QStringLiteral("MP"));
    QTest::keyClick(selector->view(), Qt::Key_Down);
    QTest::keyClick(selector->view(), Qt::Key_Down);
    QTest::keyClick(selector->view(), Qt::Key_Return);
    QVERIFY(!selector->view()->isVisible());
    QCOMPARE(selector->currentText(), QStringLiteral("MP"));
    QCOMPARE(Centre(form.PreviewPicture(2, ui::Preview::kGunIcon)), qRgb(9, 9, 9));
  }

  void aShownTooltipFollowsItsSlotsMark() {
    WindowRun run;
    PreviewVariant(run.lib, 2, "Classic", qRgb(9, 9, 9));
    MainWindow form(run.Hooks());
    form.show();
    QComboBox* selector = form.Selector(2);
    selector->setEditText("Cl");
    const QString wrong = selector->toolTip();
    QVERIFY(wrong.contains("Cl"));
    Hover(selector);
    QTRY_VERIFY(QToolTip::isVisible());
    QVERIFY(QToolTip::text().startsWith(wrong));
    selector->setEditText("Cla");  // still wrong: the shown text follows
    QVERIFY(QToolTip::text().startsWith(selector->toolTip()));
    QVERIFY(!QToolTip::text().startsWith(wrong));
    selector->setEditText("Classic");  // valid: the mark leaves the tooltip
    QVERIFY2(QToolTip::text().startsWith("In the game: "), qPrintable(QToolTip::text()));
  }

  // A list of 300 variants: opening it reads the thumbnails of the entries it shows, no more, and
  // keeps them; a picture that cannot be read gives no thumbnail.
  void thumbnailsAreReadOnlyForTheEntriesShown() {
    WindowRun run;
    for (int i = 0; i < 300; ++i) {
      const std::string name = "V" +
                               std::string(i < 10    ? "00"
                                           : i < 100 ? "0"
                                                     : "") +
                               std::to_string(i);
      Bitmap(run.lib, 2, name, "\\2.bmp", qRgb(i % 256, 40, 40), 40, 12);
    }
    run.lib.AddVariantFile(2, "V000", "\\2.bmp", "not a bitmap");
    MainWindow form(run.Hooks());
    form.FillAllLists();
    form.show();
    QComboBox* selector = form.Selector(2);
    const auto* variants = ui::SelectorVariants(selector);
    QCOMPARE(variants->rowCount(), 300);
    QCOMPARE(variants->ThumbnailLoads(), 0);  // start-up reads none

    selector->showPopup();
    QVERIFY(QTest::qWaitForWindowExposed(selector->view()->window()));
    QTRY_VERIFY(variants->ThumbnailLoads() > 0);
    const int shown =
        selector->view()->viewport()->height() / selector->view()->sizeHintForRow(0) + 2;
    QVERIFY2(variants->ThumbnailLoads() <= shown,
             qPrintable(QString("%1 read, %2 shown").arg(variants->ThumbnailLoads()).arg(shown)));
    const QModelIndex first = variants->index(0, 0);
    const QModelIndex second = variants->index(1, 0);
    QVERIFY(first.data(ui::VariantListModel::kThumbnailRole).value<QImage>().isNull());
    const QImage thumbnail = second.data(ui::VariantListModel::kThumbnailRole).value<QImage>();
    QCOMPARE(thumbnail.size(), QSize(40, 12));
    QCOMPARE(thumbnail.pixel(0, 11), 0u);  // the transparency rule of the previews
    const int loads = variants->ThumbnailLoads();
    selector->hidePopup();
    selector->showPopup();
    QTest::qWait(50);
    QCOMPARE(variants->ThumbnailLoads(), loads);  // kept while the window is open
    selector->hidePopup();
  }

  // Hovering a selector, or an entry of its list, shows the variant's name in the game and its
  // statistics, beside those of the variant applied last where they differ; teams show a name.
  void summariesShowTheStatisticsAgainstTheAppliedVariant() {
    WindowRun run;
    run.lib.AddVariant(2, "A");
    run.lib.AddVariant(2, "B");
    run.lib.AddVariantFile(2, "B", "\\stats.ini",
                           "2.10\r\n22\r\n23\r\n24\r\n25\r\n3\r\n27\r\n28\r\n29\r\n");
    run.lib.AddVariantFile(2, "B", "\\name.txt", "0\r\n");
    run.lib.tree.MakeFolder("loadout/gostek/Red");
    MainWindow form(run.Hooks());
    form.FillAllLists();
    form.show();
    QComboBox* mp5 = form.Selector(2);
    mp5->setEditText("A");
    form.findChild<QPushButton*>(kApplyButton)->click();
    mp5->setEditText("B");
    Hover(mp5);
    QTRY_VERIFY(QToolTip::isVisible());
    QString tip = QToolTip::text();
    QVERIFY2(tip.contains(QStringLiteral("In the game: B\nDamage 21 \u2192 2.10\n")),
             qPrintable(tip));
    QVERIFY(tip.contains("\nFireInterval 22\n"));  // the same as applied: no arrow
    QVERIFY(tip.contains(QStringLiteral("BulletStyle 3 \u2192 3")) == false);
    const auto* variants = ui::SelectorVariants(mp5);
    // An entry of the open list shows the same summary.
    const QString entry = variants->index(1, 0).data(Qt::ToolTipRole).toString();
    QVERIFY(entry.startsWith("In the game: B\n"));
    QVERIFY(tip.endsWith(entry));

    mp5->setEditText("A");
    Hover(mp5);
    tip = QToolTip::text();
    QVERIFY2(tip.startsWith("In the game: Name of A\nDamage 21\n"), qPrintable(tip));
    QVERIFY(!tip.contains(QStringLiteral("\u2192")));

    form.Selector(15)->setEditText("Red");
    Hover(form.Selector(15));
    QTRY_VERIFY(QToolTip::text().endsWith("Team Alpha: Red"));
  }

  void aStatisticTheGameWouldRejectMarksTheSlot() {
    WindowRun run;
    run.lib.AddVariant(8, "Typo");
    run.lib.AddVariantFile(8, "Typo", "\\stats.ini",
                           "1,5\r\n7\r\n7\r\n7\r\n7\r\n15\r\n7\r\n7\r\n7\r\n");
    MainWindow form(run.Hooks());
    QComboBox* barrett = form.Selector(8);
    barrett->setEditText("Typo");
    QCOMPARE(barrett->palette().color(QPalette::Text), QColor(0xb0, 0x00, 0x00));
    const QString tip = barrett->toolTip();
    QVERIFY2(tip.contains("Damage \"1,5\": not a number to the game"), qPrintable(tip));
    QVERIFY(tip.contains("BulletStyle \"15\": the game knows bullet styles 1 to 14"));
    form.findChild<QCheckBox*>(kModifiedWeaponsBox)->setChecked(true);
    run.errors.clear();
    form.findChild<QPushButton*>(kApplyButton)->click();
    // Said at once, in a warning a person reads without hovering.
    QCOMPARE(run.warnings.size(), 1);
    QVERIFY2(run.warnings[0].contains("Barret M82A1 (Typo): rejected: Damage \"1,5\""),
             qPrintable(run.warnings[0]));
    const QString summary = form.findChild<QLabel*>(kConfirmationLabel)->toolTip();
    QVERIFY2(summary.contains("8. Barret M82A1 (Typo): 1 statistic the game rejects, 1 statistic "
                              "the game misreads"),
             qPrintable(summary));
    // Written as it is.
    QVERIFY(run.lib.Game("mods/mymod/weapons.ini").find("Damage=1,5\r\n") != std::string::npos);
  }

  // A sound the game cannot load marks its slot with the file and why; the sound of another
  // variant, which it can load, clears the mark.
  void aSoundTheGameCannotLoadMarksTheSlot() {
    WindowRun run;
    run.lib.AddVariant(3, "Loud");
    run.lib.AddVariant(3, "Quiet");
    std::string wav = SmallWav("samples!");
    wav[22] = 6;  // channels
    run.lib.AddVariantFile(3, "Loud", "\\sfx\\ak74-fire.wav", wav);
    MainWindow form(run.Hooks());
    QComboBox* ak = form.Selector(3);
    ak->setEditText("Loud");
    QCOMPARE(ak->palette().color(QPalette::Text), QColor(0xb0, 0x00, 0x00));
    QVERIFY2(ak->toolTip().contains("ak74-fire.wav: no sound the game can load: 6 channels"),
             qPrintable(ak->toolTip()));
    QVERIFY(!ak->toolTip().contains("reload"));
    QVERIFY(run.errors.isEmpty());
    // A sound the variant lacks is no sound it brings: the mod keeps its own, nothing is marked.
    run.lib.RemoveVariantFile(3, "Quiet", "\\sfx\\ak74-reload.wav");
    ak->setEditText("Quiet");
    QCOMPARE(ak->toolTip(), QString());
  }

  // An animation the game would hang on marks the knife's slot, and Apply refuses it in an error
  // box, writing nothing.
  void anAnimationTheGameHangsOnMarksTheSlotAndIsRefused() {
    WindowRun run;
    for (int slot = 1; slot <= 16; ++slot) run.lib.AddVariant(slot, "V");
    run.lib.AddVariant(12, "Stuck");
    run.lib.AddVariantFile(12, "Stuck", "\\bije.poa", "sample knife animation\r\n");
    MainWindow form(run.Hooks());
    for (int slot = 1; slot <= 16; ++slot) form.Selector(slot)->setEditText("V");
    QComboBox* knife = form.Selector(12);
    knife->setEditText("Stuck");
    QCOMPARE(knife->palette().color(QPalette::Text), QColor(0xb0, 0x00, 0x00));
    QVERIFY2(knife->toolTip().contains("bije.poa: never ends: the game stops loading here"),
             qPrintable(knife->toolTip()));
    form.findChild<QPushButton*>(kApplyButton)->click();
    QCOMPARE(run.errors.size(), 1);
    QVERIFY2(run.errors[0].contains("Combat Knife (Stuck): bije.poa never ends"),
             qPrintable(run.errors[0]));
    QVERIFY(!run.lib.GameHas("mods/mymod"));
    knife->setEditText("V");
    QCOMPARE(knife->toolTip(), QString());
  }
};

}  // namespace loadout::test

using loadout::test::MarksTest;
QTEST_MAIN(MarksTest)
#include "marks_test.moc"
