// The main window, offscreen: start-up, previews, Undo, Apply, Play and Close.
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHelpEvent>
#include <QImage>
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

#include "assembly/copy_lists.h"
#include "support/library_fixture.h"
#include "ui/config.h"
#include "ui/form_layout.h"
#include "ui/picture.h"
#include "ui/placement.h"
#include "ui/selector.h"

using loadout::ui::kApplyButton;
using loadout::ui::kCleanApplyBox;
using loadout::ui::kCloseButton;
using loadout::ui::kConfirmationLabel;
using loadout::ui::kModifiedWeaponsBox;
using loadout::ui::kPlayButton;
using loadout::ui::kRestoreButton;
using loadout::ui::kSoldierGroupBox;
using loadout::ui::kUndoButton;
using loadout::ui::TForm1;

namespace {

namespace fs = std::filesystem;

// The magenta goes into the bottom-left pixel alone. With the default 20 x 10 that is (0, 9), so a
// test can read the centre for the colour and that one corner for the transparency.
QImage Solid(int width, int height, QRgb colour) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(colour);
  image.setPixel(0, height - 1, qRgb(255, 0, 255));  // the transparent key
  return image;
}

// Saves a real BMP into the library; `tail` uses "\".
void Bitmap(const loadout::test::LibraryFixture& lib, int slot, const std::string& variant,
            const std::string& tail, QRgb colour, int width = 20, int height = 10) {
  // The empty file comes first because QImage::save creates no folders; the picture then
  // overwrites it.
  lib.AddVariantFile(slot, variant, tail, "");
  // SlashPath must give the tail without a leading separator: joined to an absolute path, "/"
  // would drop the library folders to its left.
  const fs::path path = lib.tree.Root() / "loadout" / std::string(loadout::SlotAt(slot).folder) /
                        variant / fs::path(loadout::test::SlashPath(tail)).make_preferred();
  // In a helper QVERIFY returns from the helper only. The failure is recorded, but the calling
  // test runs on and may fail again further down.
  QVERIFY(Solid(width, height, colour).save(QString::fromStdString(path.string()), "BMP"));
}

// Every preview file of the slot, all in one colour.
void PreviewVariant(const loadout::test::LibraryFixture& lib, int slot, const std::string& variant,
                    QRgb colour) {
  // These names are written for whichever slot is asked for, as the slots differ in what they call
  // their icon: slot 11 reads "10.bmp". Others, such as slot 6's "6.bmp", come from the copy list
  // below.
  for (const char* tail : {"\\1.bmp", "\\2.bmp", "\\10.bmp", "\\pic.bmp"}) {
    Bitmap(lib, slot, variant, tail, colour);
  }
  // The copy list also has rows that are no pictures. They are skipped, so a variant made here
  // lacks those files: enough for previews, but an Apply would report them.
  for (const loadout::CopyRow& row : loadout::CopyListFor(slot)) {
    if (std::string(row.source).find(".bmp") != std::string::npos) {
      Bitmap(lib, slot, variant, std::string(row.source), colour);
    }
  }
}

// What the mouse resting on a widget sends it.
void Hover(QWidget* widget) {
  // The event carries the point twice, in the widget's coordinates and in the screen's. sendEvent
  // returns after the handler has run, yet the tooltip may appear a little later, so a test that
  // expects a new one waits with QTRY_VERIFY.
  QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), widget->mapToGlobal(QPoint(5, 5)));
  QCoreApplication::sendEvent(widget, &help);
}

// A box without a picture gives 0, which is transparent black. qRgb always sets alpha to 255, so
// an unloaded picture never passes for an expected colour. A 20 x 10 picture is read at (10, 5),
// far from the magenta corner.
QRgb Centre(const loadout::ui::PictureBox* box) {
  const QImage& picture = box->Picture();
  return picture.isNull() ? 0 : picture.pixel(picture.width() / 2, picture.height() / 2);
}

}  // namespace

// The tests share no state: one that needs a window makes its own Run and then the form. The Run
// has to be declared first, so that it is destroyed last, because the form's hooks write into it.
class FormTest : public QObject {
  Q_OBJECT

 private:
  // A temporary library and game folder, with lists in place of the message boxes. Hooks() hands
  // out lambdas that hold this object's address, so a Run must not be copied or moved once a form
  // uses them.
  struct Run {
    loadout::test::LibraryFixture lib;
    // Entries have the form "caption|message", so that one startsWith can check both.
    QStringList errors;
    // The messages alone, without their captions.
    QStringList infos;
    // Read at the moment of each question, so a test can change it between two clicks on the same
    // form.
    bool answer = true;
    QStringList questions;
    // The script names the form asked to have opened, in order.
    std::vector<std::string> opened;

    // A library with "mod.ini" and a valid icon, so that start-up has nothing to complain of, and
    // a game folder with the game in it.
    Run() {
      // The first line is the window's title, the second the name of the mod's folder under "mods"
      // and of the launch script, "mymod.bat".
      lib.tree.Write("loadout/mod.ini", "My Mod\r\nmymod\r\n");
      // An empty file will do: Play looks for the program before it opens the script, and the hook
      // below starts nothing.
      lib.tree.Write("game/soldat.exe", "");
      QImage icon(16, 16, QImage::Format_ARGB32);
      icon.fill(Qt::darkGreen);
      icon.save(QString::fromStdString((lib.tree.Root() / "loadout" / "icon.ico").string()), "ICO");
    }
    loadout::ui::FormHooks Hooks() {
      loadout::ui::FormHooks hooks;
      // The program's name leads to the library: "loadout.bin" finds the folder "loadout" and the
      // selection file "loadout.ini" beside it. aMissingLibraryIsNamedOnce changes the name to
      // lose the library.
      hooks.executablePath = (lib.tree.Root() / "loadout.bin").string();
      // The folder that holds "mods" and "soldat.exe", and where the launch script is written.
      hooks.workingDir = lib.GameFolder();
      hooks.showError = [this](const QString& caption, const QString& message) {
        errors << caption + "|" + message;
      };
      hooks.showInfo = [this](const QString&, const QString& message) { infos << message; };
      hooks.confirm = [this](const QString&, const QString& question) {
        questions << question;
        return answer;
      };
      // Reports success without running anything, which is what lets Play go on to close the form.
      hooks.openScript = [this](const std::string& script) {
        opened.push_back(script);
        return loadout::platform::Result::Ok();
      };
      return hooks;
    }
  };

 private slots:
  // No "loadout.ini" exists here: that is a normal first start, with empty selectors and no
  // complaint.
  void startsWithoutSelectionFile() {
    Run run;
    run.lib.tree.MakeFolder("loadout/3/Alpha");
    run.lib.tree.MakeFolder("loadout/3/beta");
    // Names are bytes in the system's code page: UTF-8 on Linux, an ANSI code page on Windows.
    run.lib.tree.MakeFolder("loadout/3/" + QStringLiteral("Caf\u00E9").toLocal8Bit().toStdString());
    TForm1 form(run.Hooks());
    // Start-up leaves the lists unread, so a test that looks at their entries fills them first.
    form.FillAllLists();
    QCOMPARE(form.windowTitle(), QStringLiteral("My Mod"));
    for (int slot = 1; slot <= 16; ++slot) QCOMPARE(form.Selector(slot)->currentText(), QString());
    QVERIFY(!form.findChild<QCheckBox*>(kModifiedWeaponsBox)->isChecked());
    QCOMPARE(form.Selector(3)->count(), 3);
    // The order ignores case. By plain byte order "beta" would come last, after "Café", and the
    // check of entry 2 would fail.
    QCOMPARE(form.Selector(3)->itemText(0), QStringLiteral("Alpha"));
    QCOMPARE(form.Selector(3)->itemText(2), QStringLiteral("Caf\u00E9"));
    QVERIFY2(run.errors.isEmpty(), qPrintable(run.errors.join("\n")));
    QCOMPARE(form.size(), QSize(700, 462));
    QVERIFY(form.findChild<QLabel*>(kConfirmationLabel)->isHidden());
  }

  // Two things are broken on purpose, slot 11's bullet and the icon. Both must arrive in a single
  // box, and neither may keep the rest of start-up from being done.
  void startUpShowsTheStoredSelectionAndCollectsFailures() {
    Run run;
    PreviewVariant(run.lib, 2, "MP", qRgb(0, 128, 0));
    // Written once for slot 15 but picked for 16 as well: both team slots take their variants from
    // the folder "gostek".
    PreviewVariant(run.lib, 15, "Red", qRgb(200, 0, 0));
    // Slot 14's folder; its one entry shows further down that the lists can still be filled after
    // the failures.
    run.lib.tree.MakeFolder("loadout/law/L");
    // Slot 11's variant has its icon but not its bullet.
    Bitmap(run.lib, 11, "Half", "\\10.bmp", qRgb(0, 0, 99));
    fs::remove(run.lib.tree.Root() / "loadout" / "icon.ico");
    run.lib.tree.Write("loadout.ini",
                       "\r\nMP\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\nHalf\r\n\r\n\r\n"
                       "\r\nRed\r\nRed\r\n1\r\n");
    TForm1 form(run.Hooks());
    form.FillAllLists();
    QCOMPARE(form.Selector(2)->currentText(), QStringLiteral("MP"));
    QVERIFY(form.findChild<QCheckBox*>(kModifiedWeaponsBox)->isChecked());
    // One variant fills several boxes: slot 2 has its icon in image 2 and another of its pictures
    // in image 19.
    QCOMPARE(Centre(form.Image(2)), qRgb(0, 128, 0));
    QCOMPARE(Centre(form.Image(19)), qRgb(0, 128, 0));
    QCOMPARE(Centre(form.Image(23)), qRgb(200, 0, 0));
    QCOMPARE(Centre(form.Image(24)), qRgb(200, 0, 0));
    // Start-up loads slot 11's bullet first, which fails, so neither loads; setting the stored
    // texts ran no change handler, which would have loaded the icon.
    QVERIFY(form.Image(11)->Picture().isNull());
    QVERIFY(form.Image(37)->Picture().isNull());
    // One entry for two failures: start-up collects its messages and shows them together at its
    // end.
    QCOMPARE(run.errors.size(), 1);
    QVERIFY(run.errors[0].startsWith("My Mod|Cannot open file \""));
    QVERIFY(run.errors[0].contains("colt-bullet.bmp"));
    // every step ran
    QVERIFY(run.errors[0].contains("icon.ico"));
    // the lists were filled after the failure
    QCOMPARE(form.Selector(14)->count(), 1);
    QVERIFY(run.errors[0].endsWith("."));
  }

  void pickingAVariantLoadsEveryPicture() {
    Run run;
    PreviewVariant(run.lib, 13, "Saw", qRgb(0, 0, 200));
    TForm1 form(run.Hooks());
    form.FillAllLists();
    // Index 0 exists only because the lists were filled above. Picking an entry changes the text,
    // and the change loads the pictures, just as typing the name would.
    form.Selector(13)->setCurrentIndex(0);
    QCOMPARE(form.Selector(13)->currentText(), QStringLiteral("Saw"));
    // The boxes of slot 13: one with the slot's own number and two with higher ones.
    for (const int image : {13, 39, 41}) QCOMPARE(Centre(form.Image(image)), qRgb(0, 0, 200));
    // bottom-left colour is transparent
    QCOMPARE(form.Image(13)->Picture().pixel(0, 9), 0u);
    QVERIFY(!form.Selector(13)->property("previewFailed").toBool());
  }

  // A change of text loads the icon first and then the bullet, the reverse of start-up. A missing
  // bullet therefore leaves the new icon beside the bullet pictures of the previous variant.
  void aMissingBulletKeepsTheOldPicturesAndMarksTheSlot() {
    Run run;
    PreviewVariant(run.lib, 2, "Old", qRgb(10, 10, 10));
    PreviewVariant(run.lib, 2, "New", qRgb(90, 90, 90));
    // The icon "2.bmp" stays, so loading fails halfway and not at its first file.
    run.lib.RemoveVariantFile(2, "New", "\\weapons-gfx\\mp5-bullet.bmp");
    TForm1 form(run.Hooks());
    form.show();
    form.Selector(2)->setEditText("Old");
    form.Selector(2)->setEditText("New");
    QCOMPARE(Centre(form.Image(2)), qRgb(90, 90, 90));
    // The three bullet boxes of slot 2 still show "Old": a failed load does not blank them.
    for (const int image : {17, 18, 19}) QCOMPARE(Centre(form.Image(image)), qRgb(10, 10, 10));
    // The form keeps the mark as a dynamic property on the selector, which tests can read without
    // relying on the colour.
    QVERIFY(form.Selector(2)->property("previewFailed").toBool());
    QCOMPARE(form.Selector(2)->palette().color(QPalette::Text), QColor(0xb0, 0x00, 0x00));
    // Marking changes the colour alone: the font and size stay those of an untouched selector.
    QCOMPARE(form.Selector(2)->font(), form.Selector(3)->font());
    QCOMPARE(form.Selector(2)->lineEdit()->font(), form.Selector(3)->lineEdit()->font());
    QCOMPARE(form.Selector(2)->size(), form.Selector(3)->size());
    QVERIFY(form.Selector(2)->toolTip().startsWith("Cannot open file \""));
    QVERIFY(form.Selector(2)->toolTip().contains("mp5-bullet.bmp"));
    // no modal box from a change
    QVERIFY(run.errors.isEmpty());
    // Going back to a variant that loads has to clear the mark, the message and the colour. The
    // palette is compared with an untouched selector's, so a text colour set back by hand to black
    // would not be enough where the theme differs.
    form.Selector(2)->setEditText("Old");
    QVERIFY(!form.Selector(2)->property("previewFailed").toBool());
    QCOMPARE(form.Selector(2)->toolTip(), QString());
    QCOMPARE(form.Selector(2)->palette(), form.Selector(3)->palette());
    QCOMPARE(form.Selector(2)->lineEdit()->font(), form.Selector(3)->lineEdit()->font());
  }

  // " MP" and "MP" are two folders in different colours. Trimming the typed text anywhere on the
  // way would show red where green is expected.
  void theNameIsUsedExactlyAsTyped() {
    Run run;
    PreviewVariant(run.lib, 2, "MP", qRgb(200, 0, 0));
    PreviewVariant(run.lib, 2, " MP", qRgb(0, 200, 0));
    TForm1 form(run.Hooks());
    form.Selector(2)->setEditText(" MP");
    QCOMPARE(Centre(form.Image(2)), qRgb(0, 200, 0));
    form.Selector(2)->setEditText("MP");
    QCOMPARE(Centre(form.Image(2)), qRgb(200, 0, 0));
  }

  void aPngNamedBmpIsNoBitmap() {
    Run run;
    PreviewVariant(run.lib, 2, "Png", qRgb(1, 2, 3));
    // Only the content is PNG, the name stays "2.bmp". Left to detect the format by content,
    // QImage would decode it, so the preview has to insist on a bitmap.
    Solid(8, 8, qRgb(1, 2, 3))
        .save(QString::fromStdString(
                  (run.lib.tree.Root() / "loadout" / "2" / "Png" / "2.bmp").string()),
              "PNG");
    TForm1 form(run.Hooks());
    form.Selector(2)->setEditText("Png");
    // The message names the file beside it.
    const QString tip = form.Selector(2)->toolTip();
    QVERIFY2(tip.startsWith(QStringLiteral("Bitmap image is not valid: \"")), qPrintable(tip));
    QVERIFY2(tip.endsWith(QStringLiteral("2.bmp\"")), qPrintable(tip));
    QVERIFY(tip.contains(QStringLiteral("Png")));
    // Nothing was loaded into this box before, so after the refusal it is still empty.
    QVERIFY(form.Image(2)->Picture().isNull());
  }

  // Pictures from a hostile library: each gives its message in place, nothing hangs or crashes.
  void brokenPicturesSayWhy() {
    Run run;
    PreviewVariant(run.lib, 6, "Cut", qRgb(9, 9, 9));
    const fs::path icon = run.lib.tree.Root() / "loadout" / "6" / "Cut" / "6.bmp";
    std::string bytes = loadout::test::ReadBytes(icon);
    // A bitmap starts with a 14-byte file header and a 40-byte information header. At 40 bytes the
    // file ends inside the second, before any pixel.
    loadout::test::WriteBytes(icon, bytes.substr(0, 40));
    // A header that claims 60000 x 60000 pixels of 24 bits: ten gigabytes if decoded.
    PreviewVariant(run.lib, 7, "Huge", qRgb(9, 9, 9));
    std::string header =
        loadout::test::ReadBytes(run.lib.tree.Root() / "loadout" / "7" / "Huge" / "7.bmp");
    // Writes a number in little-endian order, as the bitmap header stores it: 60000 is 0xEA60 and
    // becomes the bytes 60 EA 00 00.
    const auto put32 = [&header](std::size_t at, quint32 v) {
      for (int i = 0; i < 4; ++i) header[at + i] = char((v >> (8 * i)) & 0xff);
    };
    // Offsets 18 and 22 hold the width and the height. The rest of the file stays as saved, so the
    // claimed size is far beyond the data present.
    put32(18, 60000);
    put32(22, 60000);
    loadout::test::WriteBytes(run.lib.tree.Root() / "loadout" / "7" / "Huge" / "7.bmp", header);
    run.lib.tree.Write("loadout/icon.ico", "this is text, not an icon\r\n");

    TForm1 form(run.Hooks());
    // Start-up has only the icon to complain of, as no stored selection names the two broken
    // variants yet.
    QCOMPARE(run.errors.size(), 1);
    QVERIFY2(run.errors[0].startsWith("My Mod|Icon image is not valid: \""),
             qPrintable(run.errors[0]));
    QVERIFY(run.errors[0].endsWith("icon.ico\""));
    form.Selector(6)->setEditText("Cut");
    QVERIFY(
        form.Selector(6)->toolTip().startsWith(QStringLiteral("Bitmap image is not valid: \"")));
    form.Selector(7)->setEditText("Huge");
    // The size in the message comes from the header, so the picture can be refused before memory
    // for its pixels is asked for.
    QVERIFY2(form.Selector(7)->toolTip().contains("too large to preview (60000"),
             qPrintable(form.Selector(7)->toolTip()));
    QVERIFY(form.Selector(7)->toolTip().contains("7.bmp"));
    QVERIFY(form.Image(7)->Picture().isNull());
    // Still the one from start-up: pictures that fail on a change of text are told in the
    // selector's tooltip, not in a box.
    QCOMPARE(run.errors.size(), 1);
  }

  // Each key is a change of its own, so "E", "Ea", "Eag" and "Eagl" fail one after another because
  // no such folders exist. A box for each would make typing impossible; the mark goes once the
  // name is whole.
  void typingLetterByLetterRaisesNoBox() {
    Run run;
    PreviewVariant(run.lib, 1, "Eagle", qRgb(5, 5, 5));
    run.lib.tree.MakeFolder("loadout/1/Eagle Eye");  // nothing may complete "Eagle" into it
    TForm1 form(run.Hooks());
    form.show();
    // An editable QComboBox comes with a completer of its own, so the form has to take it away.
    QVERIFY(form.Selector(1)->lineEdit()->completer() == nullptr);
    form.Selector(1)->lineEdit()->setFocus();
    QTest::keyClicks(form.Selector(1)->lineEdit(), "Eagle");
    QCOMPARE(form.Selector(1)->currentText(), QStringLiteral("Eagle"));
    QVERIFY(run.errors.isEmpty());
    QCOMPARE(Centre(form.Image(1)), qRgb(5, 5, 5));
    QVERIFY(!form.Selector(1)->property("previewFailed").toBool());
  }

  // Two ways to reach a list that has not been read yet: the arrow key in a closed selector, and
  // the popup.
  void theDropDownOffersTheListAndPicksFromIt() {
    Run run;
    PreviewVariant(run.lib, 2, "MP", qRgb(9, 9, 9));
    run.lib.tree.MakeFolder("loadout/2/Alpha");
    run.lib.tree.MakeFolder("loadout/3/Beta");
    TForm1 form(run.Hooks());
    form.show();
    // Start-up reads no list; opening one, or stepping through it with the keys, reads it.
    QCOMPARE(form.Selector(2)->count(), 0);
    QComboBox* closed = form.Selector(3);
    closed->lineEdit()->setFocus();
    // The key has to read the list before it steps. Otherwise there would be no entry to move to
    // and the text would stay empty.
    QTest::keyClick(closed->lineEdit(), Qt::Key_Down);
    QCOMPARE(closed->currentText(), QStringLiteral("Beta"));
    QComboBox* selector = form.Selector(2);
    selector->showPopup();
    QVERIFY(selector->view()->isVisible());
    QCOMPARE(selector->view()->model()->rowCount(), 2);
    QCOMPARE(selector->view()->model()->index(1, 0).data().toString(), QStringLiteral("MP"));
    // Nothing is chosen at first, so the two presses lead through "Alpha" to "MP"; Return takes
    // the entry and closes the popup.
    QTest::keyClick(selector->view(), Qt::Key_Down);
    QTest::keyClick(selector->view(), Qt::Key_Down);
    QTest::keyClick(selector->view(), Qt::Key_Return);
    QVERIFY(!selector->view()->isVisible());
    QCOMPARE(selector->currentText(), QStringLiteral("MP"));
    QCOMPARE(Centre(form.Image(2)), qRgb(9, 9, 9));
  }

  void undoRefillsTheListsOnce() {
    Run run;
    run.lib.tree.MakeFolder("loadout/gostek/A");
    run.lib.tree.MakeFolder("loadout/gostek/B");
    TForm1 form(run.Hooks());
    // Setting the text of the line edit counts as an unapplied change, which the first Undo takes
    // back.
    form.Selector(16)->lineEdit()->setText("typed");
    form.findChild<QPushButton*>(kUndoButton)->click();
    form.findChild<QPushButton*>(kUndoButton)->click();
    // After two Undos and this fill there must still be two entries in each list. Appending
    // instead of replacing would give four or more.
    form.FillAllLists();
    QCOMPARE(form.Selector(15)->count(), 2);
    QCOMPARE(form.Selector(16)->count(), 2);
    // Undo restores the stored selection
    QCOMPARE(form.Selector(16)->currentText(), QString());
  }

  void undoReadsModIniAgainAndResetsTheSize() {
    Run run;
    TForm1 form(run.Hooks());
    form.resize(300, 200);
    // Changed while the form is open, so the new title can only come from reading the file again
    // on Undo.
    run.lib.tree.Write("loadout/mod.ini", "Renamed Mod\r\nother\r\n");
    form.findChild<QPushButton*>(kUndoButton)->click();
    QCOMPARE(form.windowTitle(), QStringLiteral("Renamed Mod"));
    QCOMPARE(form.size(), QSize(700, 462));
    // No variant is chosen, yet Apply creates the mod's folder. Its name shows which "mod.ini" was
    // in use.
    form.findChild<QPushButton*>(kApplyButton)->click();
    QVERIFY(run.lib.GameHas("mods/other"));  // Apply uses the new ModName
  }

  void applyShowsTheLabelOnlyWhenNothingFailed() {
    Run run;
    run.lib.AddVariant(4, "AUG");
    TForm1 form(run.Hooks());
    auto* label = form.findChild<QLabel*>(kConfirmationLabel);
    form.Selector(4)->setEditText("AUG");
    form.findChild<QCheckBox*>(kModifiedWeaponsBox)->setChecked(true);
    form.findChild<QPushButton*>(kApplyButton)->click();
    QVERIFY(!label->isHidden());
    QCOMPARE(label->text(), QStringLiteral("Your Settings have been applied."));
    // A slot without a variant is no failure: it is named in the tooltip while the confirmation
    // still shows.
    QVERIFY(label->toolTip().contains("Desert Eagles: no variant chosen"));
    QVERIFY(run.lib.GameHas("mods/mymod/weapons-gfx/steyraug.bmp"));
    QVERIFY(run.errors.isEmpty());
    form.findChild<QPushButton*>(kUndoButton)->click();
    QVERIFY(!label->isHidden());  // Undo leaves the confirmation
    // That Undo showed the stored "AUG" and said its pictures (text in this fixture) are no
    // bitmaps; only Apply's errors count below.
    run.errors.clear();

    // Without "mods" Apply has nowhere to write. The label from the earlier Apply is still visible
    // at this point and must go, or it would claim success beside the error.
    fs::remove_all(run.lib.tree.Root() / "game" / "mods");
    form.findChild<QPushButton*>(kApplyButton)->click();
    QVERIFY(label->isHidden());
    QCOMPARE(run.errors.size(), 1);
    QVERIFY(run.errors[0].contains("no folder \"mods\""));
  }

  void refusedModNameWritesNothing() {
    Run run;
    // Joined to "mods", the name ".." would lead back to the game folder itself, so both Apply and
    // Play have to refuse it before they write.
    run.lib.tree.Write("loadout/mod.ini", "Title\r\n..\r\n");
    TForm1 form(run.Hooks());
    form.findChild<QPushButton*>(kApplyButton)->click();
    form.findChild<QPushButton*>(kPlayButton)->click();
    // One message for each of the two buttons.
    QCOMPARE(run.errors.size(), 2);
    QVERIFY(run.errors[0].contains("\"..\""));
    // A refused Apply must not store the selection either, or the next start would show it as if
    // it had been applied.
    QVERIFY(!run.lib.tree.Exists("loadout.ini"));
    QVERIFY(fs::is_empty(run.lib.tree.Root() / "game" / "mods"));
    QVERIFY(run.opened.empty());
  }

  void playWritesTheScriptAndOpensIt() {
    Run run;
    TForm1 form(run.Hooks());
    // Shown first, because a form that was never visible would pass the last check without having
    // closed.
    form.show();
    form.findChild<QPushButton*>(kPlayButton)->click();
    QCOMPARE(QString::fromStdString(run.lib.Game("mymod.bat")),
             QStringLiteral("soldat.exe -mod mymod\r\nexit\r\n"));
    // The bare name without a folder: whoever opens it has to do so from the game folder.
    QCOMPARE(run.opened, std::vector<std::string>{"mymod.bat"});
    QVERIFY(!form.isVisible());
  }

  void playStaysOpenWhenTheGameCannotStart() {
    Run run;
    loadout::ui::FormHooks hooks = run.Hooks();
    // Replaces one hook in the copy; the others still write into the Run. The text of the failed
    // Result must reach the user in the error box.
    hooks.openScript = [](const std::string&) {
      return loadout::platform::Result::Fail("no \"wine\" was found");
    };
    TForm1 form(hooks);
    form.show();
    form.findChild<QPushButton*>(kPlayButton)->click();
    QVERIFY(form.isVisible());
    QCOMPARE(run.errors.size(), 1);
    QVERIFY(run.errors[0].contains("wine"));
  }

  // Play for real: the desktop runs the launch script, which starts the stand-in game built
  // beside this test as soldat.exe (on Linux through Wine's command interpreter).
  void playStartsTheGameWithTheModInTheGameFolder() {
    const QString standin = QCoreApplication::applicationDirPath() + "/soldat.exe";
    if (!QFile::exists(standin)) QSKIP("no stand-in game was built beside this test");
    if (!loadout::platform::IsWindows() && QStandardPaths::findExecutable("wine").isEmpty()) {
      QSKIP("no Wine on the PATH to run the game with");
    }
    Run run;
    const fs::path game = run.lib.tree.Root() / "game";
    // Overwriting is needed because the Run has already put an empty "soldat.exe" there; without
    // the option copy_file would fail.
    fs::copy_file(standin.toStdString(), game / "soldat.exe", fs::copy_options::overwrite_existing);
    loadout::ui::FormHooks hooks = run.Hooks();
    hooks.openScript = nullptr;  // the desktop's own "open"
    const QString before = QDir::currentPath();
    // The form opens the script by its bare name, so the process has to stand in the game folder
    // while Play is clicked.
    QVERIFY(QDir::setCurrent(QString::fromStdString(game.string())));
    TForm1 form(hooks);
    form.show();
    form.findChild<QPushButton*>(kPlayButton)->click();
    // Put back before the checks below, as a failing QVERIFY returns at once and would leave later
    // tests in a folder that is about to be deleted.
    QDir::setCurrent(before);
    QVERIFY2(run.errors.isEmpty(), qPrintable(run.errors.join("\n")));
    QVERIFY(!form.isVisible());
    // The stand-in writes its arguments, then its working folder; Wine's first start is slow.
    const fs::path ran = game / "standin-ran.txt";
    // The file exists before it is complete, so the wait is for both line ends. The limit is in
    // milliseconds: three minutes.
    QTRY_VERIFY_WITH_TIMEOUT(
        fs::exists(ran) && QString::fromStdString(loadout::test::ReadBytes(ran)).count('\n') == 2,
        180000);
    const QStringList lines = QString::fromStdString(loadout::test::ReadBytes(ran)).split('\n');
    QCOMPARE(lines[0], QStringLiteral("-mod mymod"));
    QVERIFY2(lines[1].endsWith("game"), qPrintable(lines[1]));
  }

  void playWithoutTheGameSaysWhereItLookedAndStaysOpen() {
    Run run;
    // Takes away the empty program that the Run made.
    fs::remove(run.lib.tree.Root() / "game" / "soldat.exe");
    TForm1 form(run.Hooks());
    form.show();
    form.findChild<QPushButton*>(kPlayButton)->click();
    QVERIFY(form.isVisible());
    QVERIFY(run.opened.empty());
    QCOMPARE(run.errors.size(), 1);
    QVERIFY2(run.errors[0].contains("no soldat.exe in "), qPrintable(run.errors[0]));
    // The folder is named because the usual cause is a start from the wrong place.
    QVERIFY(run.errors[0].contains(QString::fromStdString(run.lib.GameFolder())));
  }

  void aMissingLibraryIsNamedOnce() {
    Run run;
    loadout::ui::FormHooks hooks = run.Hooks();
    hooks.executablePath = (run.lib.tree.Root() / "elsewhere.bin").string();
    TForm1 form(hooks);
    // One message for the whole library, not one for each file that cannot be opened, which is why
    // "Cannot open file" must not appear in it.
    QCOMPARE(run.errors.size(), 1);
    QVERIFY2(run.errors[0].contains("The variant library is missing"), qPrintable(run.errors[0]));
    QVERIFY(run.errors[0].contains("elsewhere"));
    QVERIFY(run.errors[0].contains("mod.ini"));  // what belongs in it
    QVERIFY(!run.errors[0].contains("Cannot open file"));
    form.findChild<QPushButton*>(kApplyButton)->click();
    // Apply looks for the library again and refuses before it creates anything under "mods".
    QCOMPARE(run.errors.size(), 2);
    QVERIFY2(run.errors[1].contains("The variant library is missing"), qPrintable(run.errors[1]));
    QVERIFY(fs::is_empty(run.lib.tree.Root() / "game" / "mods"));
  }

  // The tooltip of the confirmation: grouped by slot, empty slots named, cut to the screen.
  void theLackingFilesTooltipFitsOnTheScreen() {
    Run run;
    // Empty folders, so that every file of all fourteen weapon slots is lacking: far more lines
    // than a screen holds.
    for (int slot = 1; slot <= 14; ++slot)
      run.lib.tree.MakeFolder("loadout/" + std::string(loadout::SlotAt(slot).folder) + "/Bare");
    TForm1 form(run.Hooks());
    form.show();
    for (int slot = 1; slot <= 14; ++slot) form.Selector(slot)->setEditText("Bare");
    form.findChild<QPushButton*>(kApplyButton)->click();
    const QString tip = form.findChild<QLabel*>(kConfirmationLabel)->toolTip();
    QVERIFY2(tip.contains("Team Alpha: no variant chosen\nTeam Bravo: no variant chosen"),
             qPrintable(tip));
    // Slot 1 leads the list with its variant in parentheses and the number of its files, which
    // follow indented.
    QVERIFY(tip.contains("Desert Eagles (Bare), 12 files:\n    "));
    QVERIFY(!tip.contains("Team Alpha ()"));
    // Newlines separate the lines, so there is one line more than there are newlines.
    const int lines = int(tip.count('\n')) + 1;
    // Whole lines only, as the division rounds down: 800 pixels with lines of 17 give 47.
    const int fit =
        form.screen()->availableGeometry().height() / QFontMetrics(QToolTip::font()).lineSpacing();
    QVERIFY2(lines <= fit, qPrintable(QString("%1 lines, %2 fit").arg(lines).arg(fit)));
    QVERIFY2(tip.contains(QRegularExpression("\\n\\.\\.\\. and \\d+ more files$")),
             qPrintable(tip));
  }

  void aShownTooltipFollowsItsSlotsMark() {
    Run run;
    PreviewVariant(run.lib, 2, "Classic", qRgb(9, 9, 9));
    TForm1 form(run.Hooks());
    form.show();
    QComboBox* selector = form.Selector(2);
    selector->setEditText("Cl");
    // Kept as a copy, because the selector's own tooltip changes with the next text.
    const QString wrong = selector->toolTip();
    QVERIFY(wrong.contains("Cl"));
    Hover(selector);
    QTRY_VERIFY(QToolTip::isVisible());
    // Only the start is compared, since the summary of the variant may follow the message.
    QVERIFY(QToolTip::text().startsWith(wrong));
    // No second hover is sent. The form itself has to renew the visible text, or it would go on
    // naming "Cl".
    selector->setEditText("Cla");  // still wrong: the shown text follows
    QVERIFY(QToolTip::text().startsWith(selector->toolTip()));
    QVERIFY(!QToolTip::text().startsWith(wrong));
    selector->setEditText("Classic");  // valid: the mark leaves the tooltip
    QVERIFY2(QToolTip::text().startsWith("In the game: "), qPrintable(QToolTip::text()));
  }

  // "Unapplied" compares the controls with what was applied; it does not note that something was
  // touched. Setting a control back therefore clears the mark without an Apply.
  void eachApplyShowsThatItRanAndUnappliedChangesAreMarked() {
    Run run;
    run.lib.AddVariant(4, "AUG");
    TForm1 form(run.Hooks());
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
    // The bold caption must not make the button grow beside its neighbour.
    QCOMPARE(apply->size(), form.findChild<QPushButton*>(kUndoButton)->size());

    apply->click();
    QVERIFY(!apply->property("unapplied").toBool());
    QVERIFY(!apply->font().bold());
    QVERIFY(label->toolTip().contains("(Apply 1 since loadout started)"));
    QVERIFY(label->autoFillBackground());  // the brief highlight
    // The highlight goes by itself on a timer, so the test waits for it, at most five seconds.
    QTRY_VERIFY_WITH_TIMEOUT(!label->autoFillBackground(), 5000);
    // Nothing has changed since the first Apply and the label keeps its words, so the count and
    // the new highlight are what show that this click did something.
    apply->click();
    QVERIFY2(label->toolTip().startsWith("Applied at "), qPrintable(label->toolTip()));
    QVERIFY(label->toolTip().contains("(Apply 2 since loadout started)"));
    QVERIFY(label->autoFillBackground());
    QCOMPARE(label->text(), QStringLiteral("Your Settings have been applied."));

    box->setChecked(true);
    QVERIFY(apply->toolTip().contains(box->text()));
    // Back at the applied state, which takes the mark away again.
    box->setChecked(false);
    QVERIFY(!apply->property("unapplied").toBool());
    form.Selector(4)->setEditText("");
    QVERIFY(apply->property("unapplied").toBool());
    form.findChild<QPushButton*>(kUndoButton)->click();  // back to the stored selection
    QVERIFY(!apply->property("unapplied").toBool());
  }

  void theFormKeepsItsSizeAndFitsOnTheScreen() {
    Run run;
    TForm1 form(run.Hooks());
    // The smallest and the largest size both equal the current one, so the user cannot resize the
    // window.
    QCOMPARE(form.minimumSize(), form.size());
    QCOMPARE(form.maximumSize(), form.size());
    form.show();
    // The window manager adds the frame when the window appears; before that frameGeometry would
    // not include it.
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const QRect available = form.screen()->availableGeometry();
    // A form taller than the screen cannot fit wherever it is put, so it is let off.
    QVERIFY2(
        available.contains(form.frameGeometry()) || form.height() > available.height(),
        qPrintable(QString("%1 in %2").arg(form.frameGeometry().bottom()).arg(available.bottom())));
    // Each caption's text ends clear of the selector to its right.
    for (QLabel* label : form.findChildren<QLabel*>()) {
      for (QComboBox* selector : form.findChildren<QComboBox*>()) {
        // Positions count from the parent, so only a label and a selector within the same parent
        // can be compared.
        if (selector->parentWidget() != label->parentWidget()) continue;
        // Leaves the selectors on the label's row, within 10 pixels of its height, and not to its
        // left.
        if (qAbs(selector->y() - label->y()) > 10 || selector->x() < label->x()) continue;
        // The end of the drawn text is measured, not the label's right edge, as the two may
        // differ.
        const int textEnd = label->x() + label->fontMetrics().horizontalAdvance(label->text());
        QVERIFY2(selector->x() - textEnd >= 2, qPrintable(label->text()));
      }
    }
  }

  void theWindowMovesJustEnoughToFit() {
    using loadout::ui::FittedPosition;
    const QRect screen(0, 0, 1093, 614);  // 1366 x 768 at 125 %, less a taskbar
    // Right edge 188 + 716 = 904 and bottom 191 + 501 = 692 both lie within the screen: nothing
    // moves.
    QCOMPARE(FittedPosition(QRect(188, 191, 716, 501), QRect(0, 0, 1920, 1040)), QPoint(188, 191));
    // The bottom, 692, is below 614, so the top moves up to 614 - 501 = 113; x already fits and
    // stays.
    QCOMPARE(FittedPosition(QRect(188, 191, 716, 501), screen), QPoint(188, 113));
    // Too far right as well: 600 + 716 = 1316, so x becomes 1093 - 716 = 377.
    QCOMPARE(FittedPosition(QRect(600, 191, 716, 501), screen), QPoint(377, 113));
    // Larger than the screen both ways: the top left corner wins, which keeps the title bar in
    // reach.
    QCOMPARE(FittedPosition(QRect(188, 191, 716, 501), QRect(0, 0, 640, 480)), QPoint(0, 0));
    // A screen that begins at x = 1920: the window is moved right to that edge, while y = 10 fits
    // and is kept.
    QCOMPARE(FittedPosition(QRect(-50, 10, 716, 501), QRect(1920, 0, 1280, 1024)),
             QPoint(1920, 10));
  }

  // Old -> New, where New lacks the muzzle flash: the box removes it, and restore, once
  // confirmed, gives the mods folder back as it was.
  void removeFilesOfEarlierVariantsAndRestoreTheMod() {
    Run run;
    run.lib.AddVariant(3, "Old");
    run.lib.AddVariant(3, "New");
    run.lib.RemoveVariantFile(3, "New", "\\weapons-gfx\\ak74-fire.bmp");
    const std::string flash = "mods/mymod/weapons-gfx/ak74-fire.bmp";
    // Held by pointer so that a second window can take the first one's place below.
    auto form = std::make_unique<TForm1>(run.Hooks());
    form->show();
    auto* clean = form->findChild<QCheckBox*>(kCleanApplyBox);
    auto* restore = form->findChild<QPushButton*>(kRestoreButton);
    QVERIFY(clean->isVisible() && restore->isVisible());
    QVERIFY(!clean->isChecked());
    // In the form's free space: clear of every control the layout places.
    for (QWidget* added : {static_cast<QWidget*>(clean), static_cast<QWidget*>(restore)}) {
      // Direct children alone share the form's coordinates; what lies inside a group box is
      // covered by the box's own geometry.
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
    // "New" has no flash to write over the one from "Old", and a plain Apply leaves such files
    // where they are.
    apply->click();
    QVERIFY(run.lib.GameHas(flash));  // the rules' default
    clean->setChecked(true);
    // The variant is the same as before; the ticked box alone makes this Apply remove the
    // leftover.
    apply->click();
    QVERIFY(!run.lib.GameHas(flash));
    auto* label = form->findChild<QLabel*>(kConfirmationLabel);
    QVERIFY2(label->toolTip().contains("1 removed (left by an earlier variant)"),
             qPrintable(label->toolTip()));
    QVERIFY(run.errors.isEmpty());

    // make_unique builds the new window before the old one is destroyed, so the tick must already
    // be stored by then. The pointers taken from the old window are dangling after this, hence the
    // fresh findChild calls.
    form = std::make_unique<TForm1>(run.Hooks());  // the box is remembered for the game folder
    QVERIFY(form->findChild<QCheckBox*>(kCleanApplyBox)->isChecked());
    run.errors.clear();  // start-up said that the fixture's pictures are no bitmaps

    run.answer = false;
    form->findChild<QPushButton*>(kRestoreButton)->click();
    QCOMPARE(run.questions.size(), 1);
    QVERIFY(run.lib.GameHas("mods/mymod/weapons-gfx/ak74.bmp"));  // not confirmed: nothing done
    run.answer = true;
    form->findChild<QPushButton*>(kRestoreButton)->click();
    // The folder was empty before the first Apply, so giving it back means that the mod's own
    // folder goes too.
    QVERIFY(fs::is_empty(run.lib.tree.Root() / "game" / "mods"));
    // One message only: the declined click before it asked its question and then said nothing.
    QCOMPARE(run.infos.size(), 1);
    QVERIFY2(run.infos[0].contains("is as it was before loadout first applied it"),
             qPrintable(run.infos[0]));
    QVERIFY(run.errors.isEmpty());
    QVERIFY(form->findChild<QLabel*>(kConfirmationLabel)->isHidden());
    // The restore leaves nothing recorded, so a second one has no work and says so.
    form->findChild<QPushButton*>(kRestoreButton)->click();
    QVERIFY(run.infos.last().startsWith("Nothing to restore"));
  }

  // A list of 300 variants: opening it reads the thumbnails of the entries it shows, no more, and
  // keeps them; a picture that cannot be read gives no thumbnail.
  void thumbnailsAreReadOnlyForTheEntriesShown() {
    Run run;
    for (int i = 0; i < 300; ++i) {
      // Padded to three digits so that the sorted list runs in number order: row 0 is "V000", row
      // 1 is "V001".
      const std::string name = "V" +
                               std::string(i < 10    ? "00"
                                           : i < 100 ? "0"
                                                     : "") +
                               std::to_string(i);
      Bitmap(run.lib, 2, name, "\\2.bmp", qRgb(i % 256, 40, 40), 40, 12);
    }
    // Replaces the picture in row 0 by text, to have an unreadable one among the entries shown.
    run.lib.AddVariantFile(2, "V000", "\\2.bmp", "not a bitmap");
    TForm1 form(run.Hooks());
    form.FillAllLists();
    form.show();
    QComboBox* selector = form.Selector(2);
    const auto* variants = loadout::ui::SelectorVariants(selector);
    QCOMPARE(variants->rowCount(), 300);
    QCOMPARE(variants->ThumbnailLoads(), 0);  // start-up reads none

    selector->showPopup();
    QVERIFY(QTest::qWaitForWindowExposed(selector->view()->window()));
    // Thumbnails are read when the rows are painted, which happens some time after the popup
    // opens.
    QTRY_VERIFY(variants->ThumbnailLoads() > 0);
    // The rows that fit whole, plus two for those cut off at the edges and for the rounding: 200
    // pixels with rows of 15 give 13 + 2 = 15.
    const int shown =
        selector->view()->viewport()->height() / selector->view()->sizeHintForRow(0) + 2;
    QVERIFY2(variants->ThumbnailLoads() <= shown,
             qPrintable(QString("%1 read, %2 shown").arg(variants->ThumbnailLoads()).arg(shown)));
    const QModelIndex first = variants->index(0, 0);
    const QModelIndex second = variants->index(1, 0);
    QVERIFY(first.data(loadout::ui::VariantListModel::kThumbnailRole).value<QImage>().isNull());
    const QImage thumbnail =
        second.data(loadout::ui::VariantListModel::kThumbnailRole).value<QImage>();
    // Kept at the size of the file, not scaled; the bottom-left pixel is therefore (0, 11).
    QCOMPARE(thumbnail.size(), QSize(40, 12));
    QCOMPARE(thumbnail.pixel(0, 11), 0u);  // the transparency rule of the previews
    // Counted after the two reads above, so only what the second opening adds could change it.
    const int loads = variants->ThumbnailLoads();
    selector->hidePopup();
    selector->showPopup();
    // Gives the reopened list time to paint. Without the wait the count would be unchanged
    // whatever the model does.
    QTest::qWait(50);
    QCOMPARE(variants->ThumbnailLoads(), loads);  // kept while the window is open
    selector->hidePopup();
  }

  // Hovering a selector, or an entry of its list, shows the variant's name in the game and its
  // statistics, beside those of the variant applied last where they differ; teams show a name.
  void summariesShowTheStatisticsAgainstTheAppliedVariant() {
    Run run;
    run.lib.AddVariant(2, "A");
    run.lib.AddVariant(2, "B");
    // One statistic to a line, Damage first and BulletStyle sixth. Of the values checked below
    // only Damage differs from what the fixture gives "A": 2.10 against 21.
    run.lib.AddVariantFile(2, "B", "\\stats.ini",
                           "2.10\r\n22\r\n23\r\n24\r\n25\r\n3\r\n27\r\n28\r\n29\r\n");
    // With "0" as its name the variant is shown under its folder's name, "B"; "A" has a name of
    // its own.
    run.lib.AddVariantFile(2, "B", "\\name.txt", "0\r\n");
    run.lib.tree.MakeFolder("loadout/gostek/Red");
    TForm1 form(run.Hooks());
    form.FillAllLists();
    form.show();
    QComboBox* mp5 = form.Selector(2);
    mp5->setEditText("A");
    // Makes "A" the applied variant, the one that later summaries are compared with.
    form.findChild<QPushButton*>(kApplyButton)->click();
    mp5->setEditText("B");
    Hover(mp5);
    QTRY_VERIFY(QToolTip::isVisible());
    QString tip = QToolTip::text();
    QVERIFY2(tip.contains(QStringLiteral("In the game: B\nDamage 21 \u2192 2.10\n")),
             qPrintable(tip));
    QVERIFY(tip.contains("\nFireInterval 22\n"));  // the same as applied: no arrow
    QVERIFY(tip.contains(QStringLiteral("BulletStyle 3 \u2192 3")) == false);
    const auto* variants = loadout::ui::SelectorVariants(mp5);
    // An entry of the open list shows the same summary (the fixture's pictures are no bitmaps,
    // which the selector's tooltip tells first).
    const QString entry = variants->index(1, 0).data(Qt::ToolTipRole).toString();
    QVERIFY(entry.startsWith("In the game: B\n"));
    // The selector's tooltip is the complaint about the pictures followed by the same summary as
    // the entry's.
    QVERIFY(tip.endsWith(entry));

    // The applied variant compared with itself: the values stand alone, without arrows.
    mp5->setEditText("A");
    Hover(mp5);
    tip = QToolTip::text();
    QVERIFY2(tip.contains("\n\nIn the game: Name of A\nDamage 21\n"), qPrintable(tip));
    QVERIFY(!tip.contains(QStringLiteral("\u2192")));

    form.Selector(15)->setEditText("Red");
    Hover(form.Selector(15));
    QTRY_VERIFY(QToolTip::text().endsWith("Team Alpha: Red"));
  }

  void aStatisticTheGameWouldRejectMarksTheSlot() {
    Run run;
    run.lib.AddVariant(8, "Typo");
    // The decimal comma in Damage and the 15 for BulletStyle are the two faults; the other lines
    // are plain numbers.
    run.lib.AddVariantFile(8, "Typo", "\\stats.ini",
                           "1,5\r\n7\r\n7\r\n7\r\n7\r\n15\r\n7\r\n7\r\n7\r\n");
    TForm1 form(run.Hooks());
    QComboBox* barrett = form.Selector(8);
    barrett->setEditText("Typo");
    QCOMPARE(barrett->palette().color(QPalette::Text), QColor(0xb0, 0x00, 0x00));
    const QString tip = barrett->toolTip();
    QVERIFY2(tip.contains("Damage \"1,5\": not a number to the game"), qPrintable(tip));
    QVERIFY(tip.contains("BulletStyle \"15\": the game knows bullet styles 1 to 14"));
    form.findChild<QCheckBox*>(kModifiedWeaponsBox)->setChecked(true);
    run.errors.clear();
    form.findChild<QPushButton*>(kApplyButton)->click();
    // Rejected values do not stop the Apply. The confirmation names the slot, the variant and the
    // value, which still goes into "weapons.ini".
    QVERIFY(form.findChild<QLabel*>(kConfirmationLabel)
                ->toolTip()
                .contains("Barret M82A1 (Typo): rejected: Damage \"1,5\""));
    // Written as it is.
    QVERIFY(run.lib.Game("mods/mymod/weapons.ini").find("Damage=1,5\r\n") != std::string::npos);
  }

  void closeWritesNothing() {
    Run run;
    TForm1 form(run.Hooks());
    form.show();
    form.findChild<QPushButton*>(kCloseButton)->click();
    QVERIFY(!form.isVisible());
    QVERIFY(fs::is_empty(run.lib.tree.Root() / "game" / "mods"));
    QVERIFY(!run.lib.GameHas("mymod.bat"));
    // Close does not store the selection, so changes that were not applied are gone at the next
    // start.
    QVERIFY(!run.lib.tree.Exists("loadout.ini"));
  }

  void controlsSitWhereTheLayoutSays() {
    Run run;
    TForm1 form(run.Hooks());
    QCOMPARE(form.findChild<QWidget*>("Image37")->geometry(), QRect(600, 32, 57, 25));
    // Counted from the corner of the group box that holds the selector, not from the form's.
    QCOMPARE(form.findChild<QWidget*>("ComboBox16")->geometry(), QRect(16, 120, 145, 21));
    QCOMPARE(form.findChild<QWidget*>("ComboBox16")->parentWidget()->objectName(),
             QString(kSoldierGroupBox));
    QCOMPARE(form.findChild<QWidget*>(kPlayButton)->geometry(), QRect(584, 392, 75, 25));
    QCOMPARE(form.findChildren<QComboBox*>().size(), 16);
    // A period is added after a letter, but not after a dash or after another period.
    QCOMPARE(loadout::ui::WithFinalPeriod("ends in a"), QStringLiteral("ends in a."));
    QCOMPARE(loadout::ui::WithFinalPeriod("ends in -"), QStringLiteral("ends in -"));
    QCOMPARE(loadout::ui::WithFinalPeriod("ends in ."), QStringLiteral("ends in ."));
  }
};

// Makes the QApplication that widgets need and runs the private slots in the order of their
// declaration. The moc file is included below because the Q_OBJECT class lives in a source file
// and not in a header.
QTEST_MAIN(FormTest)
#include "form_test.moc"
