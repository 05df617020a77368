// The command line's contract, which scripts rely on: for each command and each of its outcomes,
// the exit code, the first line it prints and, with --json, whether it says it succeeded.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>

#include "cli/cli.h"
#include "cli/registry.h"
#include "library/game_layout.h"
#include "platform/os_files.h"
#include "support/faulty_files.h"
#include "support/library_fixture.h"

namespace loadout::cli {
namespace {

namespace fs = std::filesystem;

// Its members are public: each outcome's set-up works with them.
class ContractTest : public ::testing::Test {
 public:
  // Slot 5 gets two variants so that the set-ups can apply S and then T, and so that rows can ask
  // for one that is there ("S") or one that is not ("U").
  ContractTest() {
    lib.tree.Write("loadout/mod.ini", "My Mod\r\nmymod\r\n");
    lib.AddVariant(5, "S");
    lib.AddVariant(5, "T");
  }
  // The command name must come first in `args`: the options are inserted right behind it, so an
  // empty list is not allowed. {"apply", "--set", "5=S"} runs as apply --game <folder> --library
  // <folder> --set 5=S. Both streams are emptied first, so after the call they hold this command's
  // output alone and nothing from a set-up.
  int Cli(std::vector<std::string> args, int faultAt) {
    out.str("");
    err.str("");
    args.insert(args.begin() + 1, {"--library", lib.LibraryRoot()});
    // The registry says which commands take --game, so a command that does not is never handed the
    // option.
    const std::vector<std::string> inGame = CommandsTaking("--game");
    if (std::find(inGame.begin(), inGame.end(), args[0]) != inGame.end()) {
      args.insert(args.begin() + 1, {"--game", lib.GameFolder()});
    }
    FilesFactory faulty;
    // Without a fault the factory stays an empty function. With one, each file layer it makes gets
    // the same `faultAt`.
    if (faultAt != 0) {
      faulty = [faultAt](const std::string& game) {
        return std::make_unique<test::FaultyFiles>(game, faultAt);
      };
    }
    return cli::Run(args, out, err, "/nowhere/loadout-cli", faulty);
  }
  // Text without a newline is returned whole: find gives npos, and substr takes that as "to the
  // end".
  static std::string FirstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

  test::LibraryFixture lib;
  std::ostringstream out;
  std::ostringstream err;
};

enum class Stream { kOut, kErr };

// One row of the table. `args` leaves out --library, --game and --json, which Cli and the loop
// add. `faultAt` chooses the stage that breaks: for apply, 2 expects the refusal to begin the
// history, while 20 expects a report that some of the writes failed.
struct Outcome {
  const char* what;
  std::function<void(ContractTest&)> before;
  std::vector<std::string> args;
  int faultAt;  // the write that fails; 0: none
  int exit;
  Stream stream;
  const char* firstLine;  // a regular expression the first line of `stream` matches
  bool json;              // the command takes --json, whose "succeeded" says the outcome
};

void Nothing(ContractTest&) {}

// The mod's lock, held as another writer would hold it.
platform::FileLock* heldLock = nullptr;
// The lock is static because it must outlive this function and still be held while the command
// under test runs. `heldLock` is set only once the lock is taken, and tells the loop that there is
// one to let go. A failed ASSERT here leaves this function only, not the test that called it.
void Busy(ContractTest& t) {
  static platform::FileLock lock;
  platform::OsFiles game(t.lib.GameFolder());
  ASSERT_TRUE(game.TryLock(ApplyLockPath("mymod"), lock).Done());
  heldLock = &lock;
}
// The loop writes the good mod.ini back before each pass, so the refused name does not reach the
// next row.
void BadName(ContractTest& t) {
  t.lib.tree.Write("loadout/mod.ini", "My Mod\r\nbad:name\r\n");
}
// This Apply runs without a fault, so a row's `faultAt` concerns only the command the row itself
// runs.
void Applied(ContractTest& t) {
  ASSERT_EQ(t.Cli({"apply", "--set", "5=S"}, 0), kExitOk);
}
// The two Applies choose different variants for slot 5, which leaves undo an earlier state to go
// back to.
void AppliedTwice(ContractTest& t) {
  Applied(t);
  ASSERT_EQ(t.Cli({"apply", "--set", "5=T"}, 0), kExitOk);
}
// The entry is appended to the index in the history's folder 2, after two Applies. Its path starts
// inside the mod folder but climbs out again: mods\mymod\..\x.txt is mods\x.txt.
void AppliedTwiceAndAnEntryOutside(ContractTest& t) {
  AppliedTwice(t);
  auto& tree = t.lib.tree;
  const std::string index = "game/loadout-records/mymod.history/2/index.txt";
  tree.Write(index, tree.Read(index) + "file\t9999\tnew\tmods\\mymod\\..\\x.txt\r\n");
}
// An open-line record that names only what no Apply writes.
void AnEntryOutsideAlone(ContractTest& t) {
  // No Apply has run before this, so the record's one entry is all that restore finds, and its
  // path lies outside the mod folder.
  t.lib.tree.Write("game/loadout-records/mymod.open-line",
                   "loadout open line 1\r\nfile\t1\t1\t-\t-\t-\t-\tconfigs\\server.cfg\r\n");
}
// The order matters: with the lock already held, the set-up's own Apply would be turned away as
// another writer.
void AppliedAndBusy(ContractTest& t) {
  Applied(t);
  Busy(t);
}

// Each row runs once plainly and, where its `json` is true, once more with --json. A new outcome
// needs only a new row, unless it leaves something behind that the loop's reset does not remove.
TEST_F(ContractTest, EveryCommandsOutcomesKeepTheirExitCodesFirstLinesAndJson) {
  const std::string mod = (lib.tree.Root() / "game" / "mods" / "mymod").string();
  // A variant's own folder, given to import as the source it has to refuse.
  const std::string inLibrary = (lib.tree.Root() / "loadout" / "5" / "S").string();
  // clang-format off
  const Outcome outcomes[] = {
      {"apply: done", Nothing, {"apply", "--set", "5=S"}, 0, 0, Stream::kOut, "^Applied to ", true},
      {"apply: a write failed", Nothing, {"apply", "--set", "5=S"}, 20, 1, Stream::kErr,
       "of the writes failed", true},
      {"apply: its history cannot begin", Nothing, {"apply", "--set", "5=S"}, 2, 1, Stream::kErr,
       "the history could not be kept .*nothing was written", true},
      {"apply: the mod name refused", BadName, {"apply"}, 0, 2, Stream::kErr, "bad:name", true},
      {"apply: another writer", Busy, {"apply", "--set", "5=S"}, 0, 1, Stream::kErr,
       "another Apply is writing this mod now", true},
      {"apply: a usage error", Nothing, {"apply", "--set", "99=S"}, 0, 2, Stream::kErr,
       "^loadout-cli: ", false},
      {"apply: a variant not offered", Nothing, {"apply", "--set", "5=U"}, 0, 2, Stream::kErr,
       "offers no variant", false},
      {"restore: nothing known", Nothing, {"restore"}, 0, 0, Stream::kOut, "^Nothing to restore",
       true},
      {"restore: done", Applied, {"restore"}, 0, 0, Stream::kOut, "^Restored ", true},
      {"restore: a write failed", Applied, {"restore"}, 1, 1, Stream::kErr, "run restore again",
       true},
      {"restore: the mod name refused", BadName, {"restore"}, 0, 2, Stream::kErr, "bad:name", true},
      {"restore: another writer", AppliedAndBusy, {"restore"}, 0, 1, Stream::kErr,
       "another Apply is writing this mod now", true},
      {"undo: nothing to undo", Nothing, {"undo"}, 0, 0, Stream::kOut, "^Nothing to undo", true},
      {"undo: done", AppliedTwice, {"undo"}, 0, 0, Stream::kOut, "^Undid the Apply of ", true},
      {"undo: a write failed", AppliedTwice, {"undo"}, 1, 1, Stream::kErr, "run undo again", true},
      {"restore: an entry refused", AnEntryOutsideAlone, {"restore"}, 0, 1, Stream::kErr,
       "no step writes: nothing was done for them, and restore again would do no more", true},
      {"undo: an entry refused", AppliedTwiceAndAnEntryOutside, {"undo"}, 0, 1, Stream::kErr,
       "no step writes", true},
      {"undo: the mod name refused", BadName, {"undo"}, 0, 2, Stream::kErr, "bad:name", true},
      {"undo: another writer", AppliedAndBusy, {"undo"}, 0, 1, Stream::kErr,
       "another Apply is writing this mod now", true},
      {"import: done", Applied, {"import", mod, "--variant", "Imp"}, 0, 0, Stream::kOut, "Imp",
       true},
      {"import: a name taken", Applied, {"import", mod, "--variant", "S"}, 0, 2, Stream::kErr,
       "already", true},
      {"import: no mod folder", Nothing, {"import", mod, "--variant", "Imp"}, 0, 2, Stream::kErr,
       "does not exist", true},
      {"import: a folder in the library", Nothing, {"import", inLibrary, "--variant", "Imp"}, 0, 2,
       Stream::kErr, "lies in the library", true},
      {"import: an Apply at work", AppliedAndBusy, {"import", mod, "--variant", "Imp"}, 0, 1,
       Stream::kErr, "an Apply is writing this mod now", true},
      {"new-variant: done", Nothing, {"new-variant", "5", "Mine"}, 0, 0, Stream::kOut, "Mine",
       false},
      {"new-variant: a name taken", Nothing, {"new-variant", "5", "s"}, 0, 2, Stream::kErr,
       "\"S\"", false},
      {"check: slots without a variant", Nothing, {"check", "--set", "5=S"}, 0, 1, Stream::kOut,
       ".", false},
  };
  // clang-format on
  for (const Outcome& outcome : outcomes) {
    for (const bool json : {false, true}) {
      if (json && !outcome.json) continue;
      SCOPED_TRACE(std::string(outcome.what) + (json ? ", --json" : ""));
      // Each pass starts from the same state, the --json pass of a row included. Removing the game
      // folder takes the mod, its records and its history with it. All of this comes before
      // `before`, whose work it would otherwise wipe out.
      fs::remove_all(lib.tree.Root() / "game");
      lib.tree.MakeFolder("game/mods");
      lib.tree.Write("loadout/mod.ini", "My Mod\r\nmymod\r\n");
      // Imp and Mine are what the import and new-variant rows create. If Imp stayed after the
      // plain pass of "import: done", the --json pass would meet a name already taken.
      fs::remove_all(lib.tree.Root() / "loadout" / "5" / "Imp");
      fs::remove_all(lib.tree.Root() / "loadout" / "5" / "Mine");
      fs::remove(lib.tree.Root() / "loadout.ini");
      outcome.before(*this);
      // A copy, because the row is const and its other pass needs the arguments without --json.
      std::vector<std::string> args = outcome.args;
      if (json) args.push_back("--json");
      const int exit = Cli(args, outcome.faultAt);
      // The lock is let go right after the command and before any check, since the ASSERT below
      // can leave the test early.
      if (heldLock != nullptr) *heldLock = platform::FileLock();
      heldLock = nullptr;
      EXPECT_EQ(exit, outcome.exit) << out.str() << err.str();
      if (json) {
        // With false as its last argument, parse returns a discarded value for bad JSON instead of
        // throwing. The JSON is expected on standard output even in rows whose message goes to
        // standard error.
        const nlohmann::json said = nlohmann::json::parse(out.str(), nullptr, false);
        ASSERT_FALSE(said.is_discarded()) << out.str();
        EXPECT_EQ(said.value("succeeded", !outcome.exit), outcome.exit == 0) << out.str();
        continue;
      }
      // regex_search finds a match anywhere in the line, so a pattern that must match at the start
      // carries its own "^". The "." of the check row asks only for a first line that is not
      // empty.
      const std::string text = outcome.stream == Stream::kOut ? out.str() : err.str();
      EXPECT_TRUE(std::regex_search(FirstLine(text), std::regex(outcome.firstLine)))
          << "first line: " << FirstLine(text) << "\n"
          << out.str() << err.str();
    }
  }
}

}  // namespace
}  // namespace loadout::cli
