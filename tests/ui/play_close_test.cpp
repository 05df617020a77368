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
    // The stand-in writes its arguments, then its working folder; Wine's first start is slow.
    const fs::path ran = game / "standin-ran.txt";
    QTRY_VERIFY_WITH_TIMEOUT(
        fs::exists(ran) && QString::fromStdString(ReadBytes(ran)).count('\n') == 2, 180000);
    const QStringList lines = QString::fromStdString(ReadBytes(ran)).split('\n');
    QCOMPARE(lines[0], QStringLiteral("-mod mymod"));
    QVERIFY2(lines[1].endsWith("game"), qPrintable(lines[1]));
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
