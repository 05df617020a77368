// Play and Close: the launch script, the game started for real, and the failures that keep the
// window open.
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

#include "platform/process.h"
#include "ui/picture.h"
#include "ui/placement.h"
#include "ui/selector.h"
#include "ui/window_fixture.h"

namespace loadout::test {

namespace fs = std::filesystem;

class PlayCloseTest : public QObject {
  Q_OBJECT

 private slots:
  void playWritesTheScriptAndOpensIt() {
    WindowRun run;
    run.lib.tree.MakeFolder("game/mods/mymod");
    MainWindow form(run.Hooks());
    form.show();
    form.findChild<QPushButton*>(kPlayButton)->click();
    QCOMPARE(QString::fromStdString(run.lib.Game("mymod.bat")),
             QStringLiteral("soldat.exe -mod mymod\r\nexit\r\n"));
    QCOMPARE(run.opened, std::vector<std::string>{"mymod.bat"});
    QVERIFY(!form.isVisible());
  }

  // Each way Play can fail: the window stays open, nothing is started, one box says why.
  void playFailuresKeepTheWindowOpen_data() {
    QTest::addColumn<bool>("gameThere");
    QTest::addColumn<bool>("openFails");
    QTest::addColumn<QString>("said");
    QTest::newRow("the desktop cannot open the script") << true << true << "no \"wine\" was found";
    QTest::newRow("no game in the folder") << false << false << "no soldat.exe in ";
  }
  void playFailuresKeepTheWindowOpen() {
    QFETCH(bool, gameThere);
    QFETCH(bool, openFails);
    QFETCH(QString, said);
    WindowRun run;
    run.lib.tree.MakeFolder("game/mods/mymod");
    if (!gameThere) fs::remove(run.lib.tree.Root() / "game" / "soldat.exe");
    ui::WindowHooks hooks = run.Hooks();
    if (openFails) {
      hooks.openScript = [&run](const std::string& script) {
        run.opened.push_back(script);
        return platform::Result::Fail("no \"wine\" was found");
      };
    }
    MainWindow form(hooks);
    form.show();
    form.findChild<QPushButton*>(kPlayButton)->click();
    QVERIFY(form.isVisible());
    QCOMPARE(run.opened.size(), std::size_t(openFails ? 1 : 0));
    QCOMPARE(run.errors.size(), 1);
    QVERIFY2(run.errors[0].contains(said), qPrintable(run.errors[0]));
    QVERIFY(run.errors[0].contains("Cannot start the game: "));
    if (!gameThere) QVERIFY(run.errors[0].contains(QString::fromStdString(run.lib.GameFolder())));
  }

  // Play for real: the desktop runs the launch script, which starts the stand-in game built
  // beside this test as soldat.exe (on Linux through Wine's command interpreter).
  void playStartsTheGameWithTheModInTheGameFolder() {
    const QString standin = QCoreApplication::applicationDirPath() + "/soldat.exe";
    if (!QFile::exists(standin)) QSKIP("no stand-in game was built beside this test");
    if (!platform::IsWindows() && QStandardPaths::findExecutable("wine").isEmpty()) {
      QSKIP("no Wine on the PATH to run the game with");
    }
    WindowRun run;
    // A name with a space reaches the game as one argument.
    run.lib.tree.Write("loadout/mod.ini", "My Mod\r\nmy mod\r\n");
    run.lib.tree.MakeFolder("game/mods/my mod");
    const fs::path game = run.lib.tree.Root() / "game";
    fs::copy_file(standin.toStdString(), game / "soldat.exe", fs::copy_options::overwrite_existing);
    ui::WindowHooks hooks = run.Hooks();
    hooks.openScript = nullptr;  // the desktop's own "open"
    const QString before = QDir::currentPath();
    QVERIFY(QDir::setCurrent(QString::fromStdString(game.string())));
    MainWindow form(hooks);
    form.show();
    form.findChild<QPushButton*>(kPlayButton)->click();
    QDir::setCurrent(before);
    QVERIFY2(run.errors.isEmpty(), qPrintable(run.errors.join("\n")));
    QVERIFY(!form.isVisible());
    // The stand-in writes its arguments, its working folder and how many arguments it was given;
    // Wine's first start is slow.
    const fs::path ran = game / "standin-ran.txt";
    QTRY_VERIFY_WITH_TIMEOUT(
        fs::exists(ran) && QString::fromStdString(ReadBytes(ran)).count('\n') == 3, 180000);
    const QStringList lines = QString::fromStdString(ReadBytes(ran)).split('\n');
    QCOMPARE(lines[0], QStringLiteral("-mod my mod"));
    QVERIFY2(lines[1].endsWith("game"), qPrintable(lines[1]));
    QCOMPARE(lines[2], QStringLiteral("2"));
  }

  // While a selector differs from what was applied, Close and Play ask first: Apply applies and
  // goes on, Don't Apply goes on without, Cancel stays.
  void closeAndPlayAskToApplyFirst_data() {
    QTest::addColumn<bool>("playing");
    QTest::addColumn<int>("answer");
    for (const bool playing : {false, true}) {
      const char* what = playing ? "Play" : "Close";
      QTest::addRow("%s, Apply", what) << playing << int(ui::ApplyFirst::kApply);
      QTest::addRow("%s, Don't Apply", what) << playing << int(ui::ApplyFirst::kDontApply);
      QTest::addRow("%s, Cancel", what) << playing << int(ui::ApplyFirst::kCancel);
    }
  }
  void closeAndPlayAskToApplyFirst() {
    QFETCH(bool, playing);
    QFETCH(int, answer);
    WindowRun run;
    run.lib.AddVariant(4, "AUG");
    run.lib.tree.MakeFolder("game/mods/mymod");
    run.applyFirst = ui::ApplyFirst(answer);
    MainWindow form(run.Hooks());
    form.show();
    form.findChild<QPushButton*>(kCloseButton)->click();  // nothing changed: nothing asked
    QVERIFY(run.applyFirstQuestions.isEmpty());
    form.show();
    form.Selector(4)->setEditText("AUG");
    form.findChild<QPushButton*>(playing ? kPlayButton : kCloseButton)->click();
    QCOMPARE(run.applyFirstQuestions.size(), 1);
    QVERIFY2(run.applyFirstQuestions[0].contains("4. Steyr AUG"),
             qPrintable(run.applyFirstQuestions[0]));
    // Each question speaks of what it asks about: Close of nothing the game starts with.
    QCOMPARE(run.applyFirstQuestions[0].contains("Play starts the game"), false);
    QVERIFY(run.applyFirstQuestions[0].endsWith(playing ? "Apply before the game starts?"
                                                        : "Apply before loadout closes?"));
    const bool applied = answer == int(ui::ApplyFirst::kApply);
    const bool goesOn = answer != int(ui::ApplyFirst::kCancel);
    QCOMPARE(run.lib.GameHas("mods/mymod/weapons-gfx/steyraug.bmp"), applied);
    QCOMPARE(form.isVisible(), !goesOn);
    QCOMPARE(run.opened.size(), std::size_t(playing && goesOn ? 1 : 0));
    QCOMPARE(run.applyFirstQuestions.size(), 1);  // Play's close asks no more
  }

  // Play without a mod folder (after Restore, say) offers to Apply first.
  void playWithoutTheModFolderOffersToApply() {
    for (const bool yes : {false, true}) {
      WindowRun run;
      run.lib.AddVariant(4, "AUG");
      run.lib.tree.Write("loadout.ini", "\r\n\r\n\r\nAUG\r\n");
      run.answer = yes;
      MainWindow form(run.Hooks());
      run.errors.clear();  // the fixture's pictures are no bitmaps
      form.show();
      form.findChild<QPushButton*>(kPlayButton)->click();
      QCOMPARE(run.questions.size(), 1);
      QVERIFY2(run.questions[0].contains("no mod folder"), qPrintable(run.questions[0]));
      QCOMPARE(run.lib.GameHas("mods/mymod/weapons-gfx/steyraug.bmp"), yes);
      QCOMPARE(run.opened.size(), std::size_t(yes ? 1 : 0));
      QCOMPARE(form.isVisible(), !yes);
      QVERIFY(run.errors.isEmpty());
    }
  }

  void closeWritesNothing() {
    WindowRun run;
    MainWindow form(run.Hooks());
    form.show();
    form.findChild<QPushButton*>(kCloseButton)->click();
    QVERIFY(!form.isVisible());
    QVERIFY(fs::is_empty(run.lib.tree.Root() / "game" / "mods"));
    QVERIFY(!run.lib.GameHas("mymod.bat"));
    QVERIFY(!run.lib.tree.Exists("loadout.ini"));
  }
};

}  // namespace loadout::test

using loadout::test::PlayCloseTest;
QTEST_MAIN(PlayCloseTest)
#include "play_close_test.moc"
