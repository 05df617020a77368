// Hearing a weapon variant before applying it: a click on its gun icon plays its shot, a right
// click its reload, F5 and F6 in its list the same; what cannot be played is said in place.
#include <QComboBox>
#include <QTest>
#include <QToolTip>

#include "library/copy_lists.h"
#include "library/install_layout.h"
#include "library/slot_table.h"
#include "library/weapon_sounds.h"
#include "platform/os_files.h"
#include "ui/picture.h"
#include "window_fixture.h"

namespace loadout::test {

namespace {

std::string ReadNative(const std::string& path) {
  platform::OsFiles files;
  std::string bytes;
  files.ReadBytes(path, bytes, 1 << 20);
  return bytes;
}

}  // namespace

class ListenTest : public QObject {
  Q_OBJECT

 private slots:
  // Each weapon's shot and reload are the variant's own files that give the mod those sounds.
  void eachWeaponSlotPlaysItsVariantsShotAndReload() {
    const struct {
      int slot;
      const char* shot;    // the file the mod plays for the shot
      const char* reload;  // empty: the weapon has none
    } weapons[] = {
        {1, "deserteagle-fire.wav", "deserteagle-reload.wav"},
        {2, "mp5-fire.wav", "mp5-reload.wav"},
        {3, "ak74-fire.wav", "ak74-reload.wav"},
        {4, "steyraug-fire.wav", "steyraug-reload.wav"},
        {5, "spas12-fire.wav", "spas12-reload.wav"},
        {6, "ruger77-fire.wav", "ruger77-reload.wav"},
        {7, "m79-fire.wav", "m79-reload.wav"},
        {8, "barretm82-fire.wav", "barretm82-reload.wav"},
        {9, "m249-fire.wav", "m249-reload.wav"},
        {10, "minigun-fire.wav", "minigun-reload.wav"},
        {11, "colt1911-fire.wav", "colt1911-reload.wav"},
        {12, "slash.wav", ""},
        {13, "chainsaw-m.wav", ""},
        {14, "law.wav", "law-start.wav"},
    };
    WindowRun run;
    for (const auto& weapon : weapons) run.lib.AddVariant(weapon.slot, "Loud");
    MainWindow form(run.Hooks());
    form.show();
    for (const auto& weapon : weapons) {
      const int slot = weapon.slot;
      form.Selector(slot)->setEditText(QStringLiteral("Loud"));
      for (const bool reload : {false, true}) {
        const std::string heard = reload ? weapon.reload : weapon.shot;
        const std::string what = std::to_string(slot) + (reload ? " reload" : " shot");
        const std::size_t before = run.played.size();
        QTest::mouseClick(form.PreviewPicture(slot, ui::Preview::kGunIcon),
                          reload ? Qt::RightButton : Qt::LeftButton);
        if (heard.empty()) {
          QVERIFY2(run.played.size() == before, what.c_str());
          QVERIFY2(QToolTip::text().contains(QStringLiteral("has no reload sound")),
                   qPrintable(QToolTip::text()));
          continue;
        }
        QVERIFY2(run.played.size() == before + 1, what.c_str());
        // The mod's file of that name is a copy of the variant's played file.
        const std::string tail = "\\sfx\\" + heard;
        const std::string source = LibraryFixture::SourceContent(slot, "Loud", tail);
        QVERIFY2(ReadNative(run.played.back()) == source,
                 (what + ": " + run.played.back()).c_str());
        bool copied = false;
        for (const CopyRow& row : CopyListFor(slot)) {
          copied = copied || (row.source == tail && row.destination == tail);
        }
        QVERIFY2(copied, what.c_str());
        QVERIFY2(QToolTip::text().contains(QString::fromStdString(heard)),
                 qPrintable(QToolTip::text()));
        // Said once the button is up, and still there: a note shown while it was down would go.
        QVERIFY2(QToolTip::isVisible(), what.c_str());
      }
    }
    QVERIFY(run.errors.isEmpty() && run.warnings.isEmpty() && run.infos.isEmpty());
  }

  // F5 and F6 in the list do what the clicks do; each new sound goes to the player, which stops
  // the one playing.
  void keysInTheListPlayTooAndEachSoundReplacesTheLast() {
    WindowRun run;
    run.lib.AddVariant(3, "Loud");
    MainWindow form(run.Hooks());
    form.show();
    QComboBox* ak = form.Selector(3);
    ak->setEditText(QStringLiteral("Loud"));
    QTest::keyClick(ak, Qt::Key_F5);
    QTest::keyClick(ak, Qt::Key_F6);
    QTest::keyClick(ak, Qt::Key_F5);
    QCOMPARE(run.played.size(), std::size_t(3));
    QVERIFY(QString::fromStdString(run.played[0]).endsWith(QStringLiteral("ak74-fire.wav")));
    QVERIFY(QString::fromStdString(run.played[1]).endsWith(QStringLiteral("ak74-reload.wav")));
    QCOMPARE(ak->currentText(), QStringLiteral("Loud"));
  }

  // A lacking or unloadable sound, or a player that cannot play, is said in place: no box, and
  // nothing handed to the player that the game could not load either.
  void whatCannotBePlayedIsToldInPlace() {
    WindowRun run;
    run.lib.AddVariant(2, "Quiet");
    run.lib.RemoveVariantFile(2, "Quiet", "\\sfx\\mp5-fire.wav");
    std::string wav = SmallWav("samples!");
    wav[22] = 6;  // channels
    run.lib.AddVariantFile(2, "Quiet", "\\sfx\\mp5-reload.wav", wav);
    MainWindow form(run.Hooks());
    form.show();
    form.Selector(2)->setEditText(QStringLiteral("Quiet"));
    QWidget* icon = form.PreviewPicture(2, ui::Preview::kGunIcon);
    QTest::mouseClick(icon, Qt::LeftButton);
    QVERIFY2(QToolTip::text().contains(QStringLiteral("\"Quiet\" has no shot sound")),
             qPrintable(QToolTip::text()));
    QVERIFY(QToolTip::isVisible());
    QTest::mouseClick(icon, Qt::RightButton);
    QVERIFY2(QToolTip::text().contains(QStringLiteral("no sound the game can load: 6 channels")),
             qPrintable(QToolTip::text()));
    QVERIFY(run.played.empty());

    run.lib.AddVariantFile(2, "Quiet", "\\sfx\\mp5-reload.wav", SmallWav("fine"));
    run.playFailure = QStringLiteral("the system could not play it");
    QTest::mouseClick(icon, Qt::RightButton);
    QCOMPARE(run.played.size(), std::size_t(1));
    QVERIFY2(QToolTip::text().contains(QStringLiteral("could not play it")),
             qPrintable(QToolTip::text()));
    form.Selector(2)->setEditText(QStringLiteral("Nobody"));
    QTest::mouseClick(icon, Qt::LeftButton);
    QCOMPARE(run.played.size(), std::size_t(1));
    QVERIFY2(QToolTip::text().contains(QStringLiteral("Nobody")), qPrintable(QToolTip::text()));
    QVERIFY(run.errors.isEmpty() && run.warnings.isEmpty() && run.infos.isEmpty());
  }
};

}  // namespace loadout::test

using loadout::test::ListenTest;
QTEST_MAIN(ListenTest)
#include "listen_test.moc"
