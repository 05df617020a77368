// The open-source game line in the window: the choice remembered for the game folder and said in
// the title, Apply building the mod's archive, Play starting the server and the game joining it.
#include <QCheckBox>
#include <QComboBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "platform/text.h"
#include "play/open_line_play.h"
#include "ui/window_fixture.h"

namespace loadout::test {

namespace fs = std::filesystem;

class OpenLineWindowTest : public QObject {
  Q_OBJECT

  // Hooks whose starter records each program started; the server takes its port when
  // `takesPort`, else `pause` is called as the window waits.
  static ui::WindowHooks Recording(
      WindowRun& run, std::vector<std::string>& starts, bool takesPort = true,
      std::function<void()> pause = [] {}) {
    ui::WindowHooks hooks = run.Hooks();
    hooks.openLineStarter = [&starts, takesPort, pause](platform::Files&) {
      OpenLineStarter starter;
      starter.start = [&starts](const std::string& program, const std::vector<std::string>& args) {
        std::string line = program;
        for (const std::string& arg : args) line += " " + arg;
        starts.push_back(line);
        return platform::Result::Ok();
      };
      starter.startServer = [start = starter.start](const std::string& program,
                                                    const std::vector<std::string>& args,
                                                    unsigned long* id) {
        *id = 41;
        return start(program, args);
      };
      starter.portHolders = [&starts, takesPort](int) {
        return takesPort && !starts.empty() ? std::vector<platform::PortHolder>{{41, "server"}}
                                            : std::vector<platform::PortHolder>{};
      };
      starter.programRuns = [](const std::string&) { return false; };
      starter.exitCode = [](unsigned long) { return std::optional<int>(); };
      starter.end = [&starts](unsigned long id) {
        starts.push_back("ended " + std::to_string(id));
        return platform::Result::Ok();
      };
      starter.pause = [pause](const std::string&) {
        pause();
        return true;
      };
      return starter;
    };
    return hooks;
  }

  // A game folder of the open line, chosen for it, with both programs and the mod's archive.
  static void OpenLineGameFolder(WindowRun& run) {
    run.lib.tree.Write("game/loadout-records/clean-apply.ini",
                       "clean=0\r\nhistory-steps=10\r\nline=open\r\n");
    run.lib.tree.Write("game/" + OpenLineGameProgram(), "");
    run.lib.tree.Write("game/" + OpenLineServerProgram(), "");
    run.lib.tree.Write("game/mods/mymod.smod", "");
  }

 private Q_SLOTS:
  void theChosenLineIsRememberedAndApplyAndPlayServeIt() {
    WindowRun run;
    run.lib.AddVariant(3, "A");
    run.lib.tree.Write("game/" + OpenLineGameProgram(), "");
    run.lib.tree.Write("game/" + OpenLineServerProgram(), "");
    std::vector<std::string> starts;
    {
      ui::MainWindow form(Recording(run, starts));
      form.show();
      auto* box = form.findChild<QCheckBox*>(ui::kOpenLineBox);
      QVERIFY(box->isVisible() && !box->isChecked());
      QCOMPARE(form.windowTitle(), QStringLiteral("My Mod"));
      box->click();
      QCOMPARE(QString::fromStdString(run.lib.Game("loadout-records/clean-apply.ini")),
               QStringLiteral("clean=0\r\nhistory-steps=10\r\nline=open\r\n"));
      const QString archive =
          QString::fromStdString(platform::ShownPath(std::string("mods\\mymod.smod")));
      QCOMPARE(form.windowTitle(), "My Mod (open-source game: " + archive + ")");

      form.Selector(3)->setEditText("A");
      form.findChild<QPushButton*>(ui::kApplyButton)->click();
      QVERIFY2(run.errors.isEmpty(), qPrintable(run.errors.join("\n")));
      QVERIFY(run.lib.GameHas("mods/mymod.smod"));
      QVERIFY(!run.lib.GameHas("mods/mymod"));

      form.findChild<QPushButton*>(ui::kPlayButton)->click();
      QVERIFY2(run.errors.isEmpty(), qPrintable(run.errors.join("\n")));
      QCOMPARE(starts, (std::vector<std::string>{
                           OpenLineServerProgram() + " -fs_mod mymod",
                           OpenLineGameProgram() + " -fs_mod mymod -join 127.0.0.1 23073"}));
      QVERIFY(!form.isVisible());
    }
    ui::MainWindow again(Recording(run, starts));
    again.show();
    QVERIFY(again.findChild<QCheckBox*>(ui::kOpenLineBox)->isChecked());
    again.findChild<QCheckBox*>(ui::kOpenLineBox)->click();
    QCOMPARE(again.windowTitle(), QStringLiteral("My Mod"));
    QVERIFY(run.lib.Game("loadout-records/clean-apply.ini").find("line=classic") !=
            std::string::npos);
  }

  // A server of the game already on the port is joined, and the window says that its mod, not
  // this one, is played before it closes.
  void playSaysThatAServerAlreadyRunningIsJoined() {
    WindowRun run;
    OpenLineGameFolder(run);
    std::vector<std::string> starts;
    ui::WindowHooks hooks = Recording(run, starts);
    hooks.openLineStarter = [made = hooks.openLineStarter](platform::Files& files) {
      OpenLineStarter starter = made(files);
      starter.portHolders = [](int) {
        return std::vector<platform::PortHolder>{{5, OpenLineServerProgram()}};
      };
      return starter;
    };
    ui::MainWindow form(hooks);
    form.show();
    form.findChild<QPushButton*>(ui::kPlayButton)->click();
    QCOMPARE(starts, (std::vector<std::string>{OpenLineGameProgram() +
                                               " -fs_mod mymod -join 127.0.0.1 23073"}));
    QCOMPARE(run.infos.size(), 1);
    QVERIFY2(run.infos[0].contains("already held port 23073, so the game joined it, whatever mod "
                                   "that server runs"),
             qPrintable(run.infos[0]));
    QVERIFY(!form.isVisible());
  }

  // A slot's statistics marks judge by the rules of the line served: a value the classic game
  // rejects the whole file for is left out of the open line's server file, a warning there.
  void theStatisticsMarksFollowTheLineServed() {
    WindowRun run;
    run.lib.AddVariant(3, "Typo");
    run.lib.AddVariantFile(3, "Typo", "\\stats.ini",
                           "abc\r\n10\r\n30\r\n60\r\n50\r\n1\r\n0\r\n0\r\n1\r\n");
    ui::MainWindow form(run.Hooks());
    form.Selector(3)->setEditText("Typo");
    QVERIFY2(form.Selector(3)->toolTip().contains("is not a number and rejects the weapon file"),
             qPrintable(form.Selector(3)->toolTip()));
    form.findChild<QCheckBox*>(ui::kOpenLineBox)->click();
    QVERIFY2(form.Selector(3)->toolTip().contains("left out of the server's statistics file"),
             qPrintable(form.Selector(3)->toolTip()));
    QVERIFY(!form.Selector(3)->toolTip().contains("rejects the weapon file"));
    form.findChild<QCheckBox*>(ui::kOpenLineBox)->click();
    QVERIFY(form.Selector(3)->toolTip().contains("rejects the weapon file"));
  }

  // While the server starts, the window shows that it waits; Cancel ends the wait, and the
  // window says that the server Play started was ended, and stays open.
  void playWaitsForTheServerInABoxWithCancel() {
    WindowRun run;
    OpenLineGameFolder(run);
    std::vector<std::string> starts;
    QStringList seen;
    int pauses = 0;
    std::unique_ptr<ui::MainWindow> form;
    const auto pause = [&] {
      auto* box = form->findChild<QProgressDialog*>(ui::kServerWaitBox);
      if (box == nullptr || !box->isVisible()) return;
      seen << box->labelText();
      if (++pauses == 3) box->cancel();
    };
    form = std::make_unique<ui::MainWindow>(Recording(run, starts, false, pause));
    form->show();
    form->findChild<QPushButton*>(ui::kPlayButton)->click();
    QCOMPARE(pauses, 3);
    QVERIFY2(seen[0].startsWith("Waiting for the server " +
                                QString::fromStdString(OpenLineServerProgram()) +
                                " (process 41) to take port 23073."),
             qPrintable(seen.join("\n")));
    QCOMPARE(starts,
             (std::vector<std::string>{OpenLineServerProgram() + " -fs_mod mymod", "ended 41"}));
    QCOMPARE(run.errors.size(), 1);
    QVERIFY2(run.errors[0].contains("the wait for the server was cancelled, so loadout ended the "
                                    "server"),
             qPrintable(run.errors[0]));
    QVERIFY(form->isVisible());
    QVERIFY(!form->findChild<QProgressDialog*>(ui::kServerWaitBox));
  }

  // Play on the open line with a program or the archive missing: the window says why, stays
  // open, and starts nothing; a missing archive is offered to Apply first.
  void whatPlayLacksIsNamedAndNothingIsStarted() {
    WindowRun run;
    run.lib.tree.Write("game/loadout-records/clean-apply.ini",
                       "clean=0\r\nhistory-steps=10\r\nline=open\r\n");
    std::vector<std::string> starts;
    ui::MainWindow form(Recording(run, starts));
    form.show();
    form.findChild<QPushButton*>(ui::kPlayButton)->click();
    QVERIFY(form.isVisible());
    QCOMPARE(run.errors.size(), 1);
    QVERIFY2(run.errors[0].contains("there is no " + QString::fromStdString(OpenLineGameProgram())),
             qPrintable(run.errors[0]));

    run.lib.tree.Write("game/" + OpenLineGameProgram(), "");
    run.lib.tree.Write("game/" + OpenLineServerProgram(), "");
    run.answer = false;
    form.findChild<QPushButton*>(ui::kPlayButton)->click();
    QVERIFY(form.isVisible());
    QCOMPARE(run.questions.size(), 1);
    QVERIFY2(run.questions[0].startsWith("The game cannot start without its mod: there is no mod "
                                         "archive"),
             qPrintable(run.questions[0]));
    QVERIFY(starts.empty());
    QVERIFY(!run.lib.GameHas("mods/mymod.smod"));
  }
};

}  // namespace loadout::test

using loadout::test::OpenLineWindowTest;
QTEST_MAIN(OpenLineWindowTest)
#include "open_line_window_test.moc"
