/*
 * Runs the command-line tool inside the test process, on a temporary library and game folder, and
 * judges it by its exit code, its two output streams and the files it leaves. Most tests go
 * through the fixture's Cli(), which clears the streams and adds the folders' options; those that
 * need other folders call cli::Run themselves and clear the streams by hand where it matters. Runs
 * within one test share the folders, so the stored selection, the remembered options and the
 * history of one command are the starting point of the next. The order of the calls in a test is
 * therefore part of what it checks.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>

#include "check/variant_skeleton.h"
#include "cli/cli.h"
#include "cli/registry.h"
#include "platform/text.h"
#include "support/clean_mod_fixture.h"
#include "support/faulty_files.h"
#include "support/library_fixture.h"

namespace loadout::cli {
namespace {

namespace fs = std::filesystem;
using platform::ShownPath;

// The library, the game folder and the streams shared by the runs of one test. GoogleTest builds a
// new object for each test, so nothing is carried from one test to another.
class CliTest : public ::testing::Test {
 protected:
  // The second line is the mod's folder name, from which the expected paths "mods\mymod" and
  // "mods\mymod.smod" come. Tests of refused names write this file anew.
  CliTest() { lib.tree.Write("loadout/mod.ini", "My Mod\r\nmymod\r\n"); }

  // Puts the folder options right after the command's name: {"apply", "--set", "2=MP"} becomes
  // apply --game G --library L --set 2=MP. An empty list, --help and --version go through as they
  // are. The streams are emptied first, so they hold the last run's words alone; a test must read
  // them before its next call.
  int Cli(std::vector<std::string> args, const FilesFactory& makeFiles = {}) {
    out.str("");
    err.str("");
    if (!args.empty() && args[0] != "--help" && args[0] != "--version") {
      args.insert(args.begin() + 1, {"--library", lib.LibraryRoot()});
      // Which commands take --game is asked of the tool and not listed here, because an option
      // that a command does not know is a usage error. A new command in the game folder is thus
      // served without a change to this fixture.
      const std::vector<std::string> inGame = CommandsTaking("--game");
      if (std::find(inGame.begin(), inGame.end(), args[0]) != inGame.end()) {
        args.insert(args.begin() + 1, {"--game", lib.GameFolder()});
      }
    }
    // The call is qualified because testing::Test has a member named Run, which an unqualified
    // name would find first. The program's path lies in a folder that should not exist, so a
    // library found beside the program cannot stand in for the one given.
    return cli::Run(args, out, err, "/nowhere/loadout-cli", makeFiles);
  }
  // Splits the last run's output at its line ends. The end of the last line adds no empty entry,
  // so the sizes the tests expect are counts of printed lines.
  std::vector<std::string> OutLines() const {
    std::vector<std::string> lines;
    std::istringstream in(out.str());
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  test::LibraryFixture lib;
  std::ostringstream out;
  std::ostringstream err;
};

// The folder "beta" is made before "Alpha" and still listed after it, so the order is not that of
// creation. "Green" is made once and listed twice, since slots 15 and 16 share the folder gostek.
TEST_F(CliTest, ListGivesEachSlotsVariantsInWindowOrder) {
  lib.tree.MakeFolder("loadout/1/beta");
  lib.tree.MakeFolder("loadout/1/Alpha");
  lib.tree.MakeFolder("loadout/gostek/Green");
  EXPECT_EQ(Cli({"list"}), kExitOk);
  EXPECT_EQ(OutLines(),
            (std::vector<std::string>{"1\tAlpha", "1\tbeta", "15\tGreen", "16\tGreen"}));
}

// A selection file has 17 lines: one name for each of the 16 slots, then the flag for the modified
// weapons. Names are shown as stored, for no variant v1 to v16 exists in the library.
TEST_F(CliTest, ShowReadsTheSelectionAsStartUpDoes) {
  std::string stored;
  for (int i = 1; i <= 16; ++i) stored += "v" + std::to_string(i) + "\r\n";
  lib.tree.Write("loadout.ini", stored + "1\r\n");
  EXPECT_EQ(Cli({"show"}), kExitOk);
  const auto lines = OutLines();
  // An ASSERT, because the fixed indexes below would read past the end of a shorter list.
  ASSERT_EQ(lines.size(), 17u);
  EXPECT_EQ(lines[0], "1\tDesert Eagles\tv1");
  EXPECT_EQ(lines[9], "10\tXM214 Minigun\tv10");
  EXPECT_EQ(lines[15], "16\tTeam Bravo\tv16");
  EXPECT_EQ(lines[16], "modified-weapons\ton");

  // The flag is compared with its blanks: "1 " with a space behind it does not turn the modified
  // weapons on.
  lib.tree.Write("loadout.ini", stored + "1 \r\n");
  Cli({"show"});
  EXPECT_EQ(OutLines().back(), "modified-weapons\toff");
}

// Follows one selection through overrides, report, storing and the next Apply. The second line of
// the stored file names "Other", and --set puts "MP" in its place; the other 15 slots stay empty,
// which the report counts without calling it a failure.
TEST_F(CliTest, ApplyWithOverridesStoresTheSelectionAndReports) {
  lib.AddVariant(2, "MP");
  lib.AddVariant(2, "Other");
  lib.RemoveVariantFile(2, "MP", "\\sfx\\mp5-reload.wav");
  lib.tree.Write("loadout.ini", "\r\nOther\r\n");
  EXPECT_EQ(Cli({"apply", "--set", "2=MP", "--set", "16=", "--modified-weapons", "--verbose"}),
            kExitOk);
  const auto lines = OutLines();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0], "Applied to " + ShownPath("mods\\mymod") +
                          ": 14 files written, 1 file the chosen variants lack, 15 slots with no "
                          "variant chosen, 0 failures");
  EXPECT_NE(
      std::find(lines.begin(), lines.end(), "lacks\t2\tMP\t" + ShownPath("sfx\\mp5-reload.wav")),
      lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "lacks\t16\t\t(no variant chosen)"), lines.end());
  // Six characters cover the first two slots: the empty line of slot 1 takes 2, and "MP" with its
  // line end 4. The override has replaced "Other" in the stored selection and not just for that
  // run.
  EXPECT_EQ(lib.tree.Read("loadout.ini").substr(0, 6), "\r\nMP\r\n");
  EXPECT_TRUE(lib.GameHas("mods/mymod/weapons.ini"));
  EXPECT_EQ(err.str(), "");

  EXPECT_EQ(Cli({"apply"}), kExitOk) << "the stored flag is read back";
  EXPECT_TRUE(lib.GameHas("mods/mymod/weapons.ini"));
  // Turning the option off takes away the weapons.ini that the Applies before it wrote; it does
  // not merely stop writing the file.
  EXPECT_EQ(Cli({"apply", "--no-modified-weapons"}), kExitOk);
  EXPECT_FALSE(lib.GameHas("mods/mymod/weapons.ini"));
}

// Checks that the JSON report's counts agree with its own lists. One file is removed from the
// variant so that the list of lacking files has a known entry.
TEST_F(CliTest, ApplyJsonHoldsTheCounts) {
  lib.AddVariant(14, "L");
  lib.RemoveVariantFile(14, "L", "\\law.bmp");
  EXPECT_EQ(Cli({"apply", "--set", "14=L", "--json"}), kExitOk);
  const auto doc = nlohmann::json::parse(out.str());
  EXPECT_EQ(doc["modName"], "mymod");
  EXPECT_EQ(doc["counts"]["written"], 7 + 2) << "copies, the record, the selection file";
  EXPECT_EQ(doc["counts"]["failures"], 0);
  EXPECT_TRUE(doc["refusal"].is_null());
  EXPECT_TRUE(doc["succeeded"].get<bool>());
  const auto& lacking = doc["lacking"];
  const auto law = std::find_if(lacking.begin(), lacking.end(),
                                [](const nlohmann::json& slot) { return slot["slot"] == 14; });
  // Leaves the test when slot 14 is not listed, since the lines below dereference the iterator.
  ASSERT_NE(law, lacking.end());
  EXPECT_EQ((*law)["weapon"], "M72 LAW");
  EXPECT_EQ((*law)["variant"], "L");
  EXPECT_EQ((*law)["files"], nlohmann::json::array({"law.bmp"}));
  // The count is one of files, not of slots, so it is compared with the sum over the slots' lists
  // and not with the length of the outer array.
  std::size_t total = 0;
  for (const auto& slot : lacking) total += slot["files"].size();
  EXPECT_EQ(doc["counts"]["lacking"], total);
  EXPECT_EQ(doc["counts"]["slotsWithoutVariant"], 15);
  EXPECT_EQ(doc["counts"]["statisticErrors"], 0) << "the statistics counted as check counts them";
  EXPECT_EQ(doc["counts"]["statisticWarnings"], 0);
  EXPECT_EQ(doc["slotsWithoutVariant"][0]["weapon"], "Desert Eagles");
}

TEST_F(CliTest, ApplyWithoutModsFolderExitsOneAndSaysWhereItLooked) {
  // fs::remove takes a folder away only when it is empty, so this relies on the fixture's mods
  // folder having nothing in it yet.
  fs::remove(lib.tree.Root() / "game" / "mods");
  EXPECT_EQ(Cli({"apply"}), kExitFailed);
  EXPECT_NE(err.str().find("no folder \"mods\" in "), std::string::npos) << err.str();
  EXPECT_NE(err.str().find(lib.GameFolder()), std::string::npos) << err.str();
  // rfind with position 0 can match nowhere but at the start, so a result of 0 means that the text
  // begins with these words. The tests below use the same form for prefixes.
  EXPECT_EQ(out.str().rfind("Not applied to " + ShownPath("mods\\mymod") + ": ", 0), 0u)
      << out.str();
  EXPECT_NE(out.str().find("failed\tmods\t"), std::string::npos);
  EXPECT_FALSE(lib.tree.Exists("loadout.ini")) << "nothing was applied, so nothing is stored";
}

// A game folder that is not there is named as such, by every command that works in it, and
// the stored selection stays as it was.
TEST_F(CliTest, AGameFolderThatDoesNotExistIsNamed) {
  lib.AddVariant(3, "Desert");
  lib.tree.Write("loadout.ini", "\r\n\r\n\r\n");
  const std::string nowhere = lib.tree.Path() + "/nonexistent";
  out.str("");
  err.str("");
  // Calls the tool directly, because Cli() would add the fixture's own game folder. The library
  // option also stands before the command's name here, a place the tool accepts as well.
  EXPECT_EQ(
      cli::Run({"--library", lib.LibraryRoot(), "apply", "--game", nowhere, "--set", "3=Desert"},
               out, err, "/nowhere/loadout-cli", {}),
      kExitFailed);
  EXPECT_NE(err.str().find("nonexistent\" does not exist"), std::string::npos) << err.str();
  EXPECT_NE(err.str().find("the game folder \""), std::string::npos) << err.str();
  EXPECT_EQ(lib.tree.Read("loadout.ini"), "\r\n\r\n\r\n");
  // The same missing folder ends these two with the usage exit, while apply above ends with the
  // exit of a failed run. Scripts can tell the two codes apart, so a change to shared checks must
  // keep both.
  for (const char* command : {"status", "restore"}) {
    SCOPED_TRACE(command);
    out.str("");
    err.str("");
    EXPECT_EQ(cli::Run({"--library", lib.LibraryRoot(), command, "--game", nowhere}, out, err,
                       "/nowhere/loadout-cli", {}),
              kExitUsage);
    EXPECT_NE(err.str().find("does not exist"), std::string::npos) << err.str();
    EXPECT_EQ(out.str(), "");
  }
}

// Lets one write fail at different points of an Apply and expects the failure in the exit code, in
// the report and in the closing words. The rounds share the library and game folder, so later ones
// start from what an earlier, broken Apply left there.
TEST_F(CliTest, AnyFailedWriteExitsOne) {
  lib.AddVariant(5, "S");
  // Writes in turn over the whole Apply, the history's among them.
  const int all = 11 + 2 + 2 + test::kCopyRowCount + 2;
  // n is the number of the write that fails: the first, some early ones, one halfway, and two at
  // the end of the sum. The sum contains the number of copy rows, so the late positions move along
  // when the copy table grows.
  for (const int n : {1, 13, 14, 20, all / 2, all, all + 1}) {
    SCOPED_TRACE(n);
    // The factory makes a new object for each run, so the count of writes starts again at the
    // first. n is captured by value and holds for this round.
    const FilesFactory faulty = [n](const std::string& game) {
      return std::make_unique<test::FaultyFiles>(game, n);
    };
    EXPECT_EQ(Cli({"apply", "--set", "5=S", "--modified-weapons"}, faulty), kExitFailed);
    EXPECT_NE(out.str().find(test::FaultyFiles::kReason), std::string::npos);
    // A history that cannot begin stops the Apply before its first write, and says so.
    EXPECT_TRUE(err.str().find("of the writes failed") != std::string::npos ||
                err.str().find("nothing was written") != std::string::npos)
        << err.str();
  }
}

// The folder name is judged before anything is written, so neither the selection file nor a folder
// under mods may appear, although the variant itself is a good one.
TEST_F(CliTest, RefusedModNameWritesNothingAndExitsTwo) {
  lib.tree.Write("loadout/mod.ini", "Title\r\nx & y\r\n");
  lib.AddVariant(1, "A");
  EXPECT_EQ(Cli({"apply", "--set", "1=A"}), kExitUsage);
  EXPECT_NE(err.str().find("\"x & y\""), std::string::npos);
  EXPECT_FALSE(lib.tree.Exists("loadout.ini"));
  EXPECT_TRUE(fs::is_empty(lib.tree.Root() / "game" / "mods"));
  // With --json the reason is part of the document on the output stream, so a caller that reads
  // only JSON gets it too.
  EXPECT_EQ(Cli({"apply", "--json"}), kExitUsage);
  EXPECT_EQ(nlohmann::json::parse(out.str())["refusal"].get<std::string>().empty(), false);
  // check sees the same verdict, and says so
  lib.tree.Write("loadout/mod.ini", "Title\r\n..\\..\r\n");
  // Here the name is a path that leads out of the mods folder. check refuses it with the same exit
  // as apply and prints no findings, since there is no folder they could be about.
  EXPECT_EQ(Cli({"check"}), kExitUsage);
  EXPECT_NE(err.str().find("\"..\\..\""), std::string::npos) << err.str();
  EXPECT_EQ(out.str(), "");
}

// The plain check judges the pictures it would copy as the whole library's check does: a PNG
// saved as ".bmp" and a bitmap cut short are named, once each, and the check exits 1.
TEST_F(CliTest, CheckJudgesThePicturesTheSelectionWouldCopy) {
  // Filling all 16 slots matters: an empty slot would make the check fail by itself and hide
  // whether the pictures did.
  for (int slot = 1; slot <= 16; ++slot) lib.AddVariant(slot, "K");
  // These eight bytes are the signature that PNG files begin with. The file's name still ends in
  // ".bmp", so the content is what gives it away.
  lib.AddVariantFile(3, "K", "\\weapons-gfx\\ak74.bmp",
                     std::string("\x89PNG\r\n\x1a\n", 8) + "rest");
  // The headers of this bitmap take 54 bytes, so cutting it at 60 leaves 6 of its 16 pixel bytes.
  // The expected text names both numbers.
  lib.AddVariantFile(2, "K", "\\weapons-gfx\\fire2.bmp", test::SmallBitmap().substr(0, 60));
  std::string stored;
  for (int i = 1; i <= 16; ++i) stored += "K\r\n";
  lib.tree.Write("loadout.ini", stored + "0\r\n");
  EXPECT_EQ(Cli({"check"}), kExitFailed);
  const std::vector<std::string> lines = OutLines();
  // Two pictures and the closing line about the mod folder. A third picture line would mean that
  // one was named twice.
  ASSERT_EQ(lines.size(), 3u) << out.str();
  EXPECT_EQ(lines[0], "picture\t2\tK\t" + ShownPath("weapons-gfx\\fire2.bmp") +
                          "\tthe pixels are cut short: 16 bytes are needed, 6 are there");
  EXPECT_EQ(
      lines[1].rfind("picture\t3\tK\t" + ShownPath("weapons-gfx\\ak74.bmp") + "\tnot a bitmap", 0),
      0u)
      << lines[1];
  EXPECT_EQ(Cli({"check", "--json"}), kExitFailed);
  const auto doc = nlohmann::json::parse(out.str());
  EXPECT_EQ(doc["counts"]["pictures"], 2);
  EXPECT_EQ(doc["pictures"][1]["slot"], 3);
  // With both pictures made good the same selection passes, which shows that nothing else in it
  // had caused the exit above.
  lib.AddVariantFile(3, "K", "\\weapons-gfx\\ak74.bmp", test::SmallBitmap());
  lib.AddVariantFile(2, "K", "\\weapons-gfx\\fire2.bmp", test::SmallBitmap());
  EXPECT_EQ(Cli({"check"}), kExitOk) << out.str();
}

// An animation the game would hang on: check names it, and Apply refuses the selection with an
// exit code of its own, writing nothing.
TEST_F(CliTest, AnAnimationTheGameHangsOnIsNamedAndRefusedBeforeAnythingIsWritten) {
  for (int slot = 1; slot <= 16; ++slot) lib.AddVariant(slot, "K");
  // This text has no ENDFILE line, which the small animations in the tests end with. The variant
  // lacks no file, so what is wrong can be seen only by reading the content.
  lib.AddVariantFile(12, "K", "\\bije.poa", "sample knife animation\r\n");
  std::string stored;
  for (int i = 1; i <= 16; ++i) stored += "K\r\n";
  lib.tree.Write("loadout.ini", stored + "0\r\n");
  // Kept to compare with after each refused Apply: the stored selection must be the same to the
  // byte.
  const std::string selection = lib.tree.Read("loadout.ini");

  EXPECT_EQ(Cli({"check"}), kExitFailed);
  ASSERT_EQ(OutLines().size(), 2u) << out.str();
  EXPECT_EQ(OutLines().front().rfind("stops-game\t12\tK\tbije.poa\tnever ends: the game stops "
                                     "loading here",
                                     0),
            0u)
      << out.str();
  EXPECT_EQ(Cli({"check", "--json"}), kExitFailed);
  const auto doc = nlohmann::json::parse(out.str());
  EXPECT_EQ(doc["counts"]["filesStoppingGame"], 1);
  EXPECT_TRUE(doc["files"][0]["stopsGame"].get<bool>());

  // Both lines of the game are tried, because they write the mod in different forms, a folder and
  // an archive, and the refusal has to come before either is begun.
  for (const char* line : {"classic", "open"}) {
    SCOPED_TRACE(line);
    EXPECT_EQ(Cli({"apply", "--line", line}), kExitStopsGame);
    EXPECT_NE(err.str().find("Combat Knife (K): bije.poa never ends"), std::string::npos)
        << err.str();
    EXPECT_NE(err.str().find("Nothing was written."), std::string::npos) << err.str();
    EXPECT_TRUE(fs::is_empty(lib.tree.Root() / "game" / "mods"));
    // No records folder may appear either: the refusal comes before the history takes its first
    // step.
    EXPECT_FALSE(fs::exists(lib.tree.Root() / "game" / "loadout-records"));
    EXPECT_EQ(lib.tree.Read("loadout.ini"), selection);
  }
  // Replacing that one file lets the selection be applied, so the refusal hung on its content and
  // leaves nothing behind that blocks a later Apply.
  lib.AddVariantFile(12, "K", "\\bije.poa", test::SmallAnimation());
  EXPECT_EQ(Cli({"apply"}), kExitOk) << err.str();
}

// Walks check from one lacking file to a complete selection, then breaks it in two other ways. All
// 16 slots are filled and the stored flag is 0, so at first the removed animation is the one
// reason to fail.
TEST_F(CliTest, CheckListsWhatLacksAndWritesNothing) {
  lib.AddVariant(12, "K");
  lib.RemoveVariantFile(12, "K", "\\bije.poa");
  for (int slot = 1; slot <= 16; ++slot) {
    if (slot != 12) lib.AddVariant(slot, "K");
  }
  std::string stored(16 * 3, ' ');
  stored.clear();
  for (int i = 1; i <= 16; ++i) stored += "K\r\n";
  lib.tree.Write("loadout.ini", stored + "0\r\n");
  EXPECT_EQ(Cli({"check"}), kExitFailed);
  // The short form gives slot, variant and file; --long puts the weapon's name after the slot. A
  // script that splits at tabs has to know which of the two it asked for.
  EXPECT_EQ(OutLines(),
            (std::vector<std::string>{"12\tK\tbije.poa",
                                      "mod-folder\t" + ShownPath("mods\\mymod") + "\tabsent"}));
  EXPECT_EQ(Cli({"check", "--long"}), kExitFailed);
  EXPECT_EQ(OutLines().front(), "12\tCombat Knife\tK\tbije.poa");
  EXPECT_EQ(Cli({"check", "--json"}), kExitFailed);
  const auto doc = nlohmann::json::parse(out.str());
  EXPECT_FALSE(doc["complete"].get<bool>());
  EXPECT_EQ(doc["counts"]["lacking"], 1);
  EXPECT_EQ(doc["lacking"][0]["files"], nlohmann::json::array({"bije.poa"}));
  EXPECT_FALSE(doc["modFolderPresent"].get<bool>());
  lib.AddVariantFile(12, "K", "\\bije.poa", test::SmallAnimation());
  // The mod folder is still absent here, and the check passes: that line is information and does
  // not count as a fault.
  EXPECT_EQ(Cli({"check"}), kExitOk);
  EXPECT_TRUE(fs::is_empty(lib.tree.Root() / "game" / "mods"));
  EXPECT_EQ(Cli({"check", "--set", "1="}), kExitFailed) << "an empty slot is not complete";
  // The variant's field is left empty but keeps its tab, so the remark stands in the same column
  // as a file name would.
  EXPECT_EQ(OutLines().front(), "1\t\t(no variant chosen)");

  // With the weapon lists on, a weapon's statistics file counts too.
  lib.RemoveVariantFile(14, "K", "\\stats.ini");
  // The stored flag is 0, so the missing statistics file is no fault yet. The option in the next
  // line turns the flag on for that one run and makes the same library incomplete.
  EXPECT_EQ(Cli({"check"}), kExitOk);
  EXPECT_EQ(Cli({"check", "--modified-weapons"}), kExitFailed);
  EXPECT_EQ(OutLines().front(), "14\tK\tstats.ini");
}

TEST_F(CliTest, AVariantTheSlotDoesNotOfferIsRefusedWithTheClosestNames) {
  for (const char* name : {"Classic", "Classy", "Modern", "Zebra"}) lib.AddVariant(2, name);
  // A choice for --set, the exit that apply must give, and words that must be among its errors.
  // Empty words match whatever was printed, so the accepted rows are judged by their exit alone.
  struct Case {
    const char* set;
    int exit;
    const char* said;
  };
  const Case cases[] = {
      {"2=classic", kExitOk, ""},  // names match without regard to case
      {"2=", kExitOk, ""},         // an empty slot stays possible
      {"2=Clasic", kExitUsage,
       "slot 2 (HK MP5) offers no variant \"Clasic\"; the closest it offers: \"Classic\" "
       "\"Classy\" \"Modern\""},
      {"1=Classic", kExitUsage,
       "slot 1 (Desert Eagles) offers no variant \"Classic\"; it offers none"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.set);
    EXPECT_EQ(Cli({"apply", "--set", c.set}), c.exit) << err.str();
    EXPECT_NE(err.str().find(c.said), std::string::npos) << err.str();
    // check fails for the other, empty slots in any case, so its exit cannot be compared with
    // apply's directly. What must agree is whether the name was refused as a usage error.
    EXPECT_EQ(Cli({"check", "--set", c.set}) == kExitUsage, c.exit == kExitUsage);
  }
  EXPECT_EQ(lib.tree.Read("loadout.ini").substr(0, 2), "\r\n")
      << "the refused names were not stored";
}

// Tries each of these commands with a library folder that does not exist. No --game is passed to
// those that work in the game folder, so the missing library has to be found out first.
TEST_F(CliTest, EveryCommandNamesAMissingLibraryAndExitsTwo) {
  const std::string missing = lib.tree.Path() + "/nonexistent";
  // save is given a target because it would otherwise fail for the missing argument and not for
  // the library.
  const std::vector<std::vector<std::string>> commands = {
      {"list"},    {"show"},  {"save", lib.tree.Path() + "/preset.ini"}, {"apply"}, {"check"},
      {"restore"}, {"status"}};
  for (const std::vector<std::string>& command : commands) {
    SCOPED_TRACE(command.front());
    out.str("");
    err.str("");
    std::vector<std::string> args = {"--library", missing};
    args.insert(args.end(), command.begin(), command.end());
    EXPECT_EQ(cli::Run(args, out, err, "/nowhere/loadout-cli", {}), kExitUsage);
    EXPECT_NE(err.str().find("The variant library is missing"), std::string::npos) << err.str();
    EXPECT_NE(err.str().find("nonexistent"), std::string::npos) << err.str();
    EXPECT_NE(err.str().find("mod.ini"), std::string::npos) << "what belongs in it";
    EXPECT_NE(err.str().find("the folder given with --library"), std::string::npos) << err.str();
    EXPECT_EQ(out.str(), "");
  }
  // Without --library: the default beside the program, and why it is looked for there.
  err.str("");
  // No folder was given, so the advice must not speak of --library as if one had been; the last
  // expectation of this test holds it to that. The streams still carry the loop's words unless
  // cleared, hence the line above.
  EXPECT_EQ(cli::Run({"list"}, out, err, "/nowhere/loadout-cli", {}), kExitUsage);
  EXPECT_NE(err.str().find("nowhere"), std::string::npos) << err.str();
  EXPECT_NE(err.str().find("loadout\". It lies beside the program"), std::string::npos)
      << err.str();
  EXPECT_NE(err.str().find("beside the program"), std::string::npos) << err.str();
  EXPECT_EQ(err.str().find("--library"), std::string::npos) << err.str();
}

// The folder "socom" belongs to slot 11: slots are found by folder name and not just by number.
// --long adds the weapon's name between the two fields of the short form.
TEST_F(CliTest, ListLongNamesTheSlot) {
  lib.tree.MakeFolder("loadout/socom/Classic");
  EXPECT_EQ(Cli({"list", "--long"}), kExitOk);
  EXPECT_EQ(OutLines(), std::vector<std::string>{"11\tUSSOCOM\tClassic"});
}

// On the open line the words name the mod's archive, never a mod folder that is not there.
TEST_F(CliTest, TheOpenLinesWordsNameTheArchive) {
  lib.AddVariant(3, "Old");
  // These two empty files are enough for the game folder to be taken for the open line. Their
  // content is not needed for that.
  lib.tree.Write("game/opensoldat", "");
  lib.tree.Write("game/soldat.smod", "");
  const std::string archive = ShownPath("mods\\mymod.smod");
  // The exit is that of a failed check because 15 slots have no variant. What this test is about
  // is the last line, which goes from absent to present over the Apply.
  EXPECT_EQ(Cli({"check", "--set", "3=Old"}), kExitFailed);
  EXPECT_EQ(OutLines().back(), "mod-folder\t" + archive + "\tabsent");
  ASSERT_EQ(Cli({"apply", "--set", "3=Old"}), kExitOk) << err.str();
  EXPECT_EQ(Cli({"check", "--set", "3=Old"}), kExitFailed);
  EXPECT_EQ(OutLines().back(), "mod-folder\t" + archive + "\tpresent");
  ASSERT_EQ(Cli({"undo"}), kExitOk) << err.str();
  EXPECT_NE(out.str().find(" in " + archive + ": "), std::string::npos) << out.str();
  EXPECT_EQ(Cli({"restore"}), kExitOk) << err.str();
  EXPECT_NE(out.str().find(archive), std::string::npos) << out.str();
  // The space after the name keeps the archive "mods\mymod.smod" from matching, so this finds a
  // mention of the folder alone.
  EXPECT_EQ(out.str().find(ShownPath("mods\\mymod") + " "), std::string::npos) << out.str();
}

// The game folder's line serves unless --line names the other: the open-source line's folder
// gets the mod's archive, and status says which line it serves.
TEST_F(CliTest, TheLineIsTheGameFoldersOwnUnlessChosen) {
  // Goes through three sources of the line, from weak to strong: what the folder's files show,
  // what is recorded for the folder, and --line. Each step uses the folder as the step before left
  // it.
  lib.AddVariant(3, "Old");
  lib.tree.Write("game/opensoldat", "");
  lib.tree.Write("game/soldat.smod", "");
  EXPECT_EQ(Cli({"status"}), kExitOk);
  EXPECT_EQ(OutLines().back(), "line\topen");
  ASSERT_EQ(Cli({"apply", "--set", "3=Old", "--no-modified-weapons"}), kExitOk) << err.str();
  EXPECT_EQ(OutLines().front().rfind("Applied to " + ShownPath("mods\\mymod.smod") + ": ", 0), 0u)
      << out.str();
  EXPECT_TRUE(lib.GameHas("mods/mymod.smod"));
  EXPECT_FALSE(lib.GameHas("mods/mymod"));

  // Overrules the folder's marks for one run and writes the classic mod folder beside the archive.
  // The status that follows needs --line again to speak of the classic line.
  ASSERT_EQ(Cli({"apply", "--line", "classic", "--json"}), kExitOk) << err.str();
  EXPECT_NE(out.str().find("\"line\": \"classic\""), std::string::npos) << out.str();
  EXPECT_TRUE(lib.GameHas("mods/mymod"));
  EXPECT_EQ(Cli({"status", "--line", "classic"}), kExitOk);
  EXPECT_EQ(OutLines().back(), "line\tclassic");
  // The value is compared with its letter case, unlike the names of variants: "Open" is refused.
  EXPECT_EQ(Cli({"apply", "--line", "Open"}), kExitUsage);
  EXPECT_NE(err.str().find("--line"), std::string::npos) << err.str();

  // The line the window was told to serve in the game folder, kept by each Apply's options.
  lib.tree.Write("game/loadout-records/clean-apply.ini",
                 "clean=0\r\nhistory-steps=10\r\nline=classic\r\n");
  // The folder still has the open line's files in it, yet the recorded choice decides.
  EXPECT_EQ(Cli({"status"}), kExitOk);
  EXPECT_EQ(OutLines().back(), "line\tclassic");
  // --keep is written to the record while --line is not: the steps go from 10 to 4, and the line
  // stays classic. A status without --line therefore still answers "classic".
  ASSERT_EQ(Cli({"apply", "--line", "open", "--keep", "4"}), kExitOk) << err.str();
  EXPECT_EQ(lib.Game("loadout-records/clean-apply.ini"),
            "clean=0\r\nhistory-steps=4\r\nline=classic\r\n");
  EXPECT_EQ(Cli({"status"}), kExitOk);
  EXPECT_EQ(OutLines().back(), "line\tclassic");
}

// A server in realistic mode reads another statistics file: apply, check and status say so on the
// open line, and loadout writes no such file.
TEST_F(CliTest, RealisticModeIsNamedOnTheOpenLine) {
  lib.AddVariant(3, "Old");
  lib.tree.MakeFolder("game/configs");
  const std::string said =
      "sv_realisticmode 1: in that mode the server reads its statistics from " +
      ShownPath("configs\\weapons_realistic.ini");
  // What the server's settings may look like. The value counts with or without quotes and with
  // either line end; a commented line does not count, and neither does a name that runs straight
  // into its value.
  const struct {
    const char* settings;
    bool realistic;
  } cases[] = {
      {"sv_realisticmode 1\n", true},
      {"sv_realisticmode \"1\"\r\n", true},
      {"sv_realisticmode 1\nsv_realisticmode 0\n", false},  // the last line counts
      {"sv_realisticmode 0\n", false},
      {"// sv_realisticmode 1\n", false},
      {"sv_realisticmode1\n", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.settings);
    // Overwrites the settings of the round before, so each row is judged alone.
    lib.tree.Write("game/configs/server.cfg", c.settings);
    ASSERT_EQ(Cli({"apply", "--line", "open", "--set", "3=Old", "--modified-weapons"}), kExitOk)
        << err.str();
    EXPECT_EQ(out.str().find(said) != std::string::npos, c.realistic) << out.str();
    EXPECT_EQ(Cli({"status", "--line", "open"}), kExitOk);
    EXPECT_EQ(out.str().find("realistic-mode\t") != std::string::npos, c.realistic) << out.str();
    // The exit is left unchecked, because the slots without a variant fail this check whatever the
    // mode is.
    Cli({"check", "--line", "open", "--set", "3=Old"});
    EXPECT_EQ(out.str().find("realistic-mode\t") != std::string::npos, c.realistic) << out.str();
  }
  EXPECT_FALSE(lib.GameHas("configs/weapons_realistic.ini"));
  EXPECT_EQ(Cli({"status", "--line", "classic"}), kExitOk);
  EXPECT_EQ(out.str().find("realistic-mode"), std::string::npos) << "the classic line has none";
}

// After an open-line Apply, status says what was applied, the archive and the server file, and
// whether each still holds what loadout wrote; after restore, that nothing is recorded.
TEST_F(CliTest, StatusOnTheOpenLineSaysWhatWasAppliedAndItsTwoFiles) {
  lib.AddVariant(3, "Old");
  lib.tree.MakeFolder("game/configs");
  // Asked for before the first Apply, status succeeds and says that nothing is recorded; an empty
  // record is not an error.
  EXPECT_EQ(Cli({"status", "--line", "open"}), kExitOk);
  EXPECT_EQ(out.str().rfind("record\tnone\n", 0), 0u) << out.str();
  ASSERT_EQ(Cli({"apply", "--line", "open", "--set", "3=Old", "--modified-weapons"}), kExitOk)
      << err.str();
  EXPECT_EQ(Cli({"status", "--line", "open"}), kExitOk);
  const std::string archive = ShownPath("mods\\mymod.smod");
  const std::string server = ShownPath("configs\\weapons.ini");
  EXPECT_NE(out.str().find("3\tAk-74\tOld\n"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("modified-weapons\ton\n"), std::string::npos) << out.str();
  // The two lines are searched for as one text, so they must follow one another in this order:
  // first the archive, then the server file.
  EXPECT_NE(
      out.str().find("archive\t" + archive + "\twritten\nserver-file\t" + server + "\twritten\n"),
      std::string::npos)
      << out.str();
  EXPECT_EQ(out.str().find("record\tnone"), std::string::npos) << out.str();
  // Stands for a change made outside the tool. status must tell it from the file that loadout
  // wrote, and still exits with success, since it reports and does not judge.
  lib.tree.Write("game/mods/mymod.smod", "edited by hand");
  EXPECT_EQ(Cli({"status", "--line", "open", "--json"}), kExitOk);
  const auto document = nlohmann::json::parse(out.str());
  EXPECT_TRUE(document["recorded"].get<bool>());
  // The step counts belong to the classic line's report; here the field is present and null, so a
  // reader has to allow for that.
  EXPECT_TRUE(document["applies"].is_null());
  // The list begins with slot 1, so index 2 is slot 3. In openLineFiles index 0 is the archive and
  // index 1 the server file.
  EXPECT_EQ(document["lastApplied"][2]["variant"], "Old");
  EXPECT_EQ(document["openLineFiles"][0]["state"], "changed");
  EXPECT_EQ(document["openLineFiles"][1]["state"], "written");
  // The file edited by hand would be kept by restore: gone, the record has nothing left of it.
  fs::remove(lib.tree.Root() / "game" / "mods" / "mymod.smod");
  // restore is given no line here and still takes back the open line's files. Afterwards the
  // record is empty and both files are reported absent, the one removed by hand among them.
  ASSERT_EQ(Cli({"restore"}), kExitOk) << err.str();
  EXPECT_EQ(Cli({"status", "--line", "open"}), kExitOk);
  EXPECT_EQ(out.str().rfind("record\tnone\n", 0), 0u) << out.str();
  EXPECT_NE(
      out.str().find("archive\t" + archive + "\tabsent\nserver-file\t" + server + "\tabsent\n"),
      std::string::npos)
      << out.str();
}

// A statistic that the classic game rejects the whole file for is left out of the open line's
// server file: check judges by the rules of the line it is told, or the folder serves.
TEST_F(CliTest, CheckJudgesTheStatisticsByTheLinesRules) {
  lib.AddVariant(3, "Typo");
  // The first of the nine lines is Damage, and "abc" is no number. The other lines are plain
  // numbers, so exactly one finding is expected.
  lib.AddVariantFile(3, "Typo", "\\stats.ini",
                     "abc\r\n10\r\n30\r\n60\r\n50\r\n1\r\n0\r\n0\r\n1\r\n");
  EXPECT_EQ(Cli({"check", "--set", "3=Typo", "--line", "classic"}), kExitFailed) << out.str();
  const std::string typo = "slot 3 (Ak-74), \"Typo\", stats.ini: line 1 (Damage): Damage \"abc\": ";
  Cli({"check", "--all", "--line", "classic"});
  EXPECT_NE(out.str().find("error: " + typo + "not a number"), std::string::npos) << out.str();
  // From here on the folder itself is taken for the open line, and the commands below need no
  // --line. The same value turns from an error into a warning.
  lib.tree.Write("game/opensoldat", "");
  lib.tree.Write("game/soldat.smod", "");
  // The exit cannot show the difference, since empty slots fail the check under both rules. The
  // counts can: no errors, one warning.
  EXPECT_EQ(Cli({"check", "--set", "3=Typo", "--json"}), kExitFailed) << "slots without variant";
  EXPECT_EQ(nlohmann::json::parse(out.str())["counts"]["statisticErrors"], 0) << out.str();
  EXPECT_EQ(nlohmann::json::parse(out.str())["counts"]["statisticWarnings"], 1) << out.str();
  Cli({"check", "--all"});
  EXPECT_NE(out.str().find("warning: " + typo + "no plain decimal number, so it is left out"),
            std::string::npos)
      << out.str();
}

// Old -> New, where New lacks the muzzle flash that Old has.
TEST_F(CliTest, StatusCleanApplyAndRestore) {
  // Follows one left-over file through a kept, a cleaned and a restored mod. The statements build
  // on each other: the history, the remembered --clean and the stored selection all come from the
  // runs before.
  lib.AddVariant(3, "Old");
  lib.AddVariant(3, "New");
  lib.RemoveVariantFile(3, "New", "\\weapons-gfx\\ak74-fire.bmp");
  const std::string flash = "mods/mymod/weapons-gfx/ak74-fire.bmp";
  EXPECT_EQ(Cli({"status"}), kExitOk);
  EXPECT_EQ(OutLines(), (std::vector<std::string>{"record\tnone", "line\tclassic"}));

  ASSERT_EQ(Cli({"apply", "--set", "3=Old"}), kExitOk);
  ASSERT_EQ(Cli({"apply", "--set", "3=New"}), kExitOk);
  EXPECT_TRUE(lib.GameHas(flash)) << "kept by default";
  EXPECT_EQ(Cli({"status"}), kExitOk);
  auto lines = OutLines();
  // The 21 lines are 16 slots, the flag, 1 left file, 2 steps and the line. This gives the indexes
  // used below: slot 3 at 2, the left file at 17, the steps at 18 and 19, the line at 20.
  ASSERT_EQ(lines.size(), 21u) << "the selection, the left file, the two steps, the line";
  EXPECT_EQ(lines[2], "3\tAk-74\tNew");
  EXPECT_EQ(lines[17], "left\t" + ShownPath("mods\\mymod\\weapons-gfx\\ak74-fire.bmp") +
                           "\tslot 3 (Ak-74), variant Old\tunchanged");
  EXPECT_EQ(lines[19].rfind("step\t2\tthe Apply of ", 0), 0u) << lines[19];
  EXPECT_EQ(lines[20], "line\tclassic");

  // No slot is set, so the stored choice "New" is applied again. The flash left by "Old" is still
  // removed, which means that cleaning goes by what was recorded and not by a change of variant in
  // this very run.
  EXPECT_EQ(Cli({"apply", "--clean", "--verbose"}), kExitOk);
  EXPECT_FALSE(lib.GameHas(flash));
  EXPECT_NE(out.str().find("1 removed (left by an earlier variant), 0 put back (the mod's own "
                           "file), 0 kept (changed since it was written), 0 failures"),
            std::string::npos)
      << out.str();
  EXPECT_NE(out.str().find("removed\t" + ShownPath("mods\\mymod\\weapons-gfx\\ak74-fire.bmp") +
                           "\tslot 3 (Ak-74), variant Old\n"),
            std::string::npos);
  // The option is remembered for the game folder until --no-clean; without --verbose only the
  // count names the removed file.
  ASSERT_EQ(Cli({"apply", "--set", "3=Old"}), kExitOk);
  ASSERT_EQ(Cli({"apply", "--set", "3=New"}), kExitOk);
  EXPECT_FALSE(lib.GameHas(flash));
  EXPECT_NE(out.str().find("1 removed (left by an earlier variant)"), std::string::npos);
  EXPECT_EQ(out.str().find("removed\t"), std::string::npos) << out.str();
  // Turns the remembered option off and brings the flash back with "Old". The next Apply switches
  // to "New" without naming an option and must leave the file, so --no-clean is remembered just as
  // --clean was.
  ASSERT_EQ(Cli({"apply", "--no-clean", "--set", "3=Old"}), kExitOk);
  ASSERT_EQ(Cli({"apply", "--set", "3=New", "--json"}), kExitOk);
  EXPECT_TRUE(lib.GameHas(flash));
  EXPECT_FALSE(nlohmann::json::parse(out.str())["clean"].get<bool>());

  EXPECT_EQ(Cli({"restore", "--json"}), kExitOk);
  const auto doc = nlohmann::json::parse(out.str());
  EXPECT_TRUE(doc["succeeded"].get<bool>());
  EXPECT_GT(doc["cleanup"]["removed"].size(), 0u);
  // The flash was left over and belonged to no chosen variant, but loadout had written it, so
  // restore removes it too and the mods folder ends up empty.
  EXPECT_TRUE(fs::is_empty(lib.tree.Root() / "game" / "mods"));
  // A second restore finds nothing recorded and is no failure.
  EXPECT_EQ(Cli({"restore"}), kExitOk);
  EXPECT_EQ(out.str().rfind("Nothing to restore", 0), 0u) << out.str();
  // The restore is undone as a step of its own, and the mod is back.
  EXPECT_EQ(Cli({"undo", "--json"}), kExitOk);
  EXPECT_EQ(nlohmann::json::parse(out.str())["step"]["kind"], "restore");
  EXPECT_TRUE(lib.GameHas(flash));
  // The undo before this one did not become the newest step. A second undo goes one step further
  // back, to the Apply before the restore, and does not bring the restore back.
  EXPECT_EQ(Cli({"undo"}), kExitOk);
  EXPECT_EQ(out.str().rfind("Undid the Apply of ", 0), 0u) << out.str();
  // The two options contradict each other and are refused together; neither wins by standing last.
  EXPECT_EQ(Cli({"apply", "--clean", "--no-clean"}), kExitUsage);
}

TEST_F(CliTest, ARestoreThatFailsSaysSoAndTheNextFinishes) {
  lib.AddVariant(5, "S");
  ASSERT_EQ(Cli({"apply", "--set", "5=S"}), kExitOk);
  // Lets the first write of the restore fail. The Apply above ran without this factory, so there
  // is a whole mod to take back.
  const FilesFactory faulty = [](const std::string& game) {
    return std::make_unique<test::FaultyFiles>(game, 1);
  };
  EXPECT_EQ(Cli({"restore"}, faulty), kExitFailed);
  EXPECT_NE(out.str().find(std::string("failed\t")), std::string::npos) << out.str();
  EXPECT_NE(err.str().find("run restore again"), std::string::npos) << err.str();
  // The failed attempt must keep enough of its record for this run to remove the rest, down to an
  // empty mods folder.
  EXPECT_EQ(Cli({"restore"}), kExitOk);
  EXPECT_TRUE(fs::is_empty(lib.tree.Root() / "game" / "mods"));
}

// One value in slot 8's statistics file at a time: check names what the game would reject
// (exit 1) or misread (a warning; exit 0), and apply reports the same and writes the value as is,
// with an exit of its own for a value the game rejects.
TEST_F(CliTest, CheckReportsStatisticsTheGameRejectsOrMisreads) {
  struct Case {
    std::size_t line;
    const char* value;
    // The exit expected of check. apply ends with kExitRejected where this is kExitFailed, because
    // it did write the mod.
    int exit;
    const char* said;  // the line check prints, after "stats<tab>8<tab>B<tab>"
  };
  // The misread numbers are what is left when the value is cut to its field: 300 - 256 = 44 for a
  // byte, and -1 becomes 65535 in 16 bits. An empty line is accepted without a finding.
  const Case cases[] = {
      {0, "2.10", kExitOk, nullptr},
      {1, "1.5", kExitFailed,
       "error\tFireInterval \"1.5\": not a whole number: the game reports Value \"FireInterval\" "
       "is not a number and rejects the weapon file"},
      {0, "1,5", kExitFailed,
       "error\tDamage \"1,5\": not a number to the game (\".\" before the decimals): it reports "
       "Value \"Damage\" is not a number and rejects the weapon file"},
      {3, " 10", kExitOk, "warning\tReloadTime \" 10\": spaces around the value"},
      {2, "300", kExitOk, "warning\tAmmo \"300\": the game reads 44 (it takes 0 to 255)"},
      {1, "-1", kExitOk,
       "warning\tFireInterval \"-1\": the game reads 65535 (it takes 0 to 65535)"},
      {4, "", kExitOk, nullptr},
      {5, "15", kExitOk, "warning\tBulletStyle \"15\": the game knows bullet styles 1 to 14"},
  };
  for (int slot = 1; slot <= 16; ++slot) lib.AddVariant(slot, "B");
  std::string stored;
  for (int slot = 1; slot <= 16; ++slot) stored += "B\r\n";
  // The flag is on, so the statistics count in check and are written by apply. With all 16 slots
  // filled, the exit depends on the one value under test.
  lib.tree.Write("loadout.ini", stored + "1\r\n");
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("line ") + std::to_string(c.line + 1) + " = \"" + c.value + "\"");
    std::string stats;
    for (std::size_t line = 0; line < 9; ++line) {
      // Puts the tested value in its line and harmless numbers in the other eight, with 3 as the
      // bullet style. For {2, "300"} the file reads 7, 7, 300, 7, 7, 3, 7, 7, 7.
      stats += (line == c.line ? std::string(c.value) : line == 5 ? "3" : "7") + "\r\n";
    }
    lib.AddVariantFile(8, "B", "\\stats.ini", stats);
    EXPECT_EQ(Cli({"check"}), c.exit) << out.str();
    const auto lines = OutLines();
    const auto stat = std::find_if(lines.begin(), lines.end(),
                                   [](const std::string& l) { return l.rfind("stats\t", 0) == 0; });
    // Rows without words expect silence. They stop here, since there is no finding to compare and
    // the lines below would dereference the end.
    if (c.said == nullptr) {
      EXPECT_EQ(stat, lines.end()) << *stat;
      continue;
    }
    ASSERT_NE(stat, lines.end()) << out.str();
    EXPECT_EQ(*stat, std::string("stats\t8\tB\t") + c.said);

    EXPECT_EQ(Cli({"check", "--json"}), c.exit);
    const auto finding = nlohmann::json::parse(out.str())["statistics"][0];
    EXPECT_EQ(finding["value"], c.value);
    EXPECT_EQ(finding["severity"], c.exit == kExitOk ? "warning" : "error");

    // A rejected value does not hold the Apply back. The mod is written, and the exit of its own
    // tells a caller that the game will not take the weapon file.
    EXPECT_EQ(Cli({"apply"}), c.exit == kExitOk ? kExitOk : kExitRejected)
        << "Apply writes the values as they are";
    EXPECT_NE(out.str().find(std::string("stats\t8\tB\t") + c.said), std::string::npos);
    // The value is looked for between "=" and the line end, so a number that was corrected or
    // trimmed on the way, such as " 10" to "10", would not be found.
    EXPECT_NE(lib.Game("mods/mymod/weapons.ini").find(std::string("=") + c.value + "\r\n"),
              std::string::npos);
  }
}

TEST_F(CliTest, PresetsAreSelectionFilesOfTheirOwn) {
  lib.AddVariant(2, "MP");
  lib.AddVariant(2, "Other");
  lib.AddVariant(14, "L");
  lib.tree.Write("loadout.ini",
                 "\r\nMP\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\nL\r\n\r\n\r\n1\r\n");
  // Lies outside the library and the game folder: a preset can be saved to and read from a path of
  // the user's choice.
  const std::string preset = lib.tree.Path() + "/presets/mine.ini";
  fs::create_directories(lib.tree.Root() / "presets");
  EXPECT_EQ(Cli({"save", preset}), kExitOk);
  EXPECT_EQ(lib.tree.Read("presets/mine.ini"), lib.tree.Read("loadout.ini"))
      << "the selection file's own format";

  // Emptied, so that the names and the flag found after the next run can have come only from the
  // preset and from --set.
  lib.tree.Write("loadout.ini", "");  // the stored selection changes
  EXPECT_EQ(Cli({"apply", "--selection", preset, "--set", "2=Other"}), kExitOk) << err.str();
  // Nine characters cover slots 1 and 2: an empty line and "Other" with its line end. The preset
  // has "MP" there, so --set was laid over it, and the result became the stored selection.
  EXPECT_EQ(lib.tree.Read("loadout.ini").substr(0, 9), "\r\nOther\r\n") << "--set on top";
  EXPECT_TRUE(lib.GameHas("mods/mymod/weapons.ini")) << "the preset's flag";
  EXPECT_TRUE(lib.GameHas("mods/mymod/interface-gfx/guns/law.bmp"));
  EXPECT_EQ(Cli({"check", "--selection", preset}), kExitFailed);  // other slots are empty

  EXPECT_EQ(Cli({"apply", "--selection", lib.tree.Path() + "/presets/missing.ini"}), kExitUsage);
  EXPECT_NE(err.str().find("cannot read the selection"), std::string::npos) << err.str();
  EXPECT_EQ(Cli({"save", lib.tree.Path() + "/presets"}), kExitFailed) << "a folder";
}

// A preset is checked as --set is: a typo, a stored name whose variant is gone, and a file that
// is no selection file are refused with exit 2, and nothing is written or stored.
TEST_F(CliTest, PresetsAndStoredNamesAreCheckedAndNothingIsWrittenWhenRefused) {
  for (const char* name : {"Classic", "Classy"}) lib.AddVariant(3, name);
  const std::string empty15 = "\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n";
  lib.tree.Write("loadout.ini", "\r\n\r\nClassic\r\n" + empty15 + "1\r\n");
  const std::string stored = lib.tree.Read("loadout.ini");
  // A folder with a file's name, for the row that gives a folder as the preset. It also makes the
  // parent folder "presets".
  fs::create_directories(lib.tree.Root() / "presets" / "folder.ini");
  struct Case {
    const char* name;
    std::string content;  // of presets/<name>; empty: the file is made otherwise or not at all
    const char* said;
  };
  // The extra row has an 18th line, one more than a selection file may have. The long one has
  // 71680 characters in its first line. The binary one gives its length, because it holds zero
  // bytes, and splits its literal, because the "E" would otherwise be read as part of the hex
  // escape.
  const Case cases[] = {
      {"typo.ini", "\r\n\r\nClasic\r\n" + empty15 + "1\r\n",
       "slot 3 (Ak-74) offers no variant \"Clasic\"; the closest it offers: \"Classic\""},
      {"garbage.ini", "garbage\r\n", "it is no selection file"},
      {"extra.ini", "\r\n\r\nClassic\r\n" + empty15 + "1\r\nmore\r\n", "it is no selection file"},
      {"long.ini", std::string(70 * 1024, 'a') + "\r\n", "a line is longer than 65536 bytes"},
      {"binary.ini",
       std::string("\x7f"
                   "ELF\x02\x01\x01\0\0\0",
                   10) +
           "\x01\x02\n\xff\xfe",
       "it is no selection file"},
      {"folder.ini", "", "it is a folder"},
      {"missing.ini", "", "there is no such file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Rows without content write nothing: one of them names the folder made above and the other a
    // file that does not exist.
    if (!c.content.empty()) lib.tree.Write(std::string("presets/") + c.name, c.content);
    const std::string preset = lib.tree.Path() + "/presets/" + c.name;
    EXPECT_EQ(Cli({"apply", "--selection", preset}), kExitUsage);
    EXPECT_NE(err.str().find(c.said), std::string::npos) << err.str();
    EXPECT_EQ(Cli({"check", "--selection", preset}), kExitUsage);
    EXPECT_TRUE(fs::is_empty(lib.tree.Root() / "game" / "mods"));
    EXPECT_EQ(lib.tree.Read("loadout.ini"), stored);
  }

  // The stored selection's names are checked alike, unless --set replaces them.
  lib.tree.Write("loadout.ini", "\r\n\r\nGone\r\n" + empty15 + "1\r\n");
  EXPECT_EQ(Cli({"apply"}), kExitUsage);
  EXPECT_NE(err.str().find("the stored selection"), std::string::npos) << err.str();
  EXPECT_NE(err.str().find("offers no variant \"Gone\""), std::string::npos) << err.str();
  EXPECT_TRUE(fs::is_empty(lib.tree.Root() / "game" / "mods"));
  // A name differing in letter case alone is taken, and stored in the slot's own spelling.
  EXPECT_EQ(Cli({"apply", "--set", "3=CLASSY"}), kExitOk) << err.str();
  EXPECT_EQ(lib.tree.Read("loadout.ini").substr(0, 12), "\r\n\r\nClassy\r\n");
}

// Two names that differ in letter case alone are one folder on Windows: said, never guessed.
TEST_F(CliTest, NamesThatDifferInLetterCaseAloneAreNamedNotGuessedBetween) {
  lib.AddVariant(1, "Classic");
  lib.AddVariant(1, "classic");
  // Where letter case does not count, the second folder is the first one again, and both paths
  // lead to it. The existence checks come first because fs::equivalent throws for paths that
  // cannot be found.
  if (!fs::exists(lib.tree.Root() / "loadout" / "1" / "Classic") ||
      !fs::exists(lib.tree.Root() / "loadout" / "1" / "classic") ||
      fs::equivalent(lib.tree.Root() / "loadout" / "1" / "Classic",
                     lib.tree.Root() / "loadout" / "1" / "classic")) {
    GTEST_SKIP() << "this file system holds no two such names";
  }
  // The given spelling matches neither name exactly and both without regard to case, so there is
  // no one right choice.
  EXPECT_EQ(Cli({"apply", "--set", "1=CLASSIC"}), kExitUsage);
  EXPECT_NE(err.str().find("offers \"Classic\" and \"classic\", which differ in letter case alone"),
            std::string::npos)
      << err.str();
  EXPECT_TRUE(fs::is_empty(lib.tree.Root() / "game" / "mods"));
  EXPECT_EQ(Cli({"apply", "--set", "1=classic"}), kExitOk) << "the exact name is no guess";
  // list still succeeds with such a pair in the library and gives its warning on the error stream,
  // so the listing itself stays readable for scripts.
  EXPECT_EQ(Cli({"list"}), kExitOk);
  EXPECT_NE(err.str().find("differ in letter case alone"), std::string::npos) << err.str();
}

// Three tables: wrong calls with the usage text they get, slips with the words that answer them,
// and values at the edge that must be taken. The wrong calls come first, while no selection is
// stored, so the check between the tables can show that none of them wrote one.
TEST_F(CliTest, UsageErrorsExitTwoWithOneLineAndTheUsage) {
  struct Case {
    std::vector<std::string> args;
    std::string usage;  // the command's own, or the tool's where no command was known
  };
  const std::string tool =
      "Commands: list, show, save, apply, check, restore, undo, status, new-variant, import, "
      "export-pack, import-pack.";
  // Slot numbers must be whole and from 1 to 16, so "1x" is refused and not read as 1. Where the
  // command is known, its own usage is shown; otherwise the list of commands.
  const Case bad[] = {
      {{}, tool},
      {{"bogus"}, tool},
      {{"apply", "--frobnicate"}, "loadout-cli [--library DIR] apply [OPTIONS]"},
      {{"apply", "--set", "17=x"}, "loadout-cli [--library DIR] apply [OPTIONS]"},
      {{"apply", "--set", "0=x"}, "loadout-cli [--library DIR] apply [OPTIONS]"},
      {{"apply", "--set", "x=y"}, "loadout-cli [--library DIR] apply [OPTIONS]"},
      {{"apply", "--set", "1x=y"}, "loadout-cli [--library DIR] apply [OPTIONS]"},
      {{"check", "--set", "3"}, "loadout-cli [--library DIR] check [OPTIONS]"},
      {{"apply", "--modified-weapons", "--no-modified-weapons"},
       "loadout-cli [--library DIR] apply [OPTIONS]"},
      {{"list", "--verbose"}, "loadout-cli [--library DIR] list [OPTIONS]"},
      {{"save"}, "loadout-cli [--library DIR] save [OPTIONS]"},
      {{"status", "--game"}, "loadout-cli [--library DIR] status [OPTIONS]"},
  };
  for (const Case& c : bad) {
    // back() may not be called on an empty list, and the first row is one.
    SCOPED_TRACE(c.args.empty() ? "(nothing)" : c.args.back());
    EXPECT_EQ(Cli(c.args), kExitUsage);
    EXPECT_EQ(err.str().rfind("loadout-cli: ", 0), 0u) << err.str();
    EXPECT_NE(err.str().find("Usage: "), std::string::npos);
    EXPECT_NE(err.str().find(c.usage), std::string::npos) << err.str();
    // Errors and usage go to the error stream alone, so a script that reads the output gets
    // nothing it could take for a result.
    EXPECT_EQ(out.str(), "");
  }
  EXPECT_FALSE(lib.tree.Exists("loadout.ini"));
  // A slip of the keyboard is answered with the closest word.
  const std::pair<std::vector<std::string>, std::string> slips[] = {
      {{"aply"}, "unknown command \"aply\"; did you mean \"apply\"?"},
      {{"apply", "--sett", "3=x"}, "unknown option \"--sett\"; did you mean \"--set\"?"},
      {{"status", "--jsn"}, "unknown option \"--jsn\"; did you mean \"--json\"?"},
      {{}, "a COMMAND is needed"},
      {{"apply", "--keep", "1001"}, "takes a number of steps from 0 to 1000, not \"1001\""},
      {{"apply", "--keep", "-1"}, "takes a number of steps from 0 to 1000, not \"-1\""},
      {{"apply", "--keep", "10000"}, "takes a number of steps from 0 to 1000, not \"10000\""},
      {{"new-variant", "tree", "Red"}, "SLOT must be 1 to 16 or a slot's folder"},
  };
  // Only the error words and the exit are compared here. The three refused numbers lie on both
  // sides of the range 0 to 1000.
  for (const auto& [args, said] : slips) {
    SCOPED_TRACE(said);
    EXPECT_EQ(Cli(args), kExitUsage);
    EXPECT_NE(err.str().find(said), std::string::npos) << err.str();
  }
  // Each end of the range is taken.
  for (const char* steps : {"1000", "0"}) {
    SCOPED_TRACE(steps);
    // The number is written to the game folder's record by the Apply that names it, which is where
    // later runs find it.
    EXPECT_EQ(Cli({"apply", "--keep", steps}), kExitOk) << err.str();
    EXPECT_NE(lib.Game("loadout-records/clean-apply.ini")
                  .find(std::string("history-steps=") + steps + "\r\n"),
              std::string::npos);
  }
  // "help" asks for the help, and a slot's folder names its slot.
  EXPECT_EQ(Cli({"help"}), kExitOk);
  EXPECT_NE(out.str().find("Commands:"), std::string::npos) << out.str();
  // A folder name is taken in place of a number. "gostek" stands for two slots and "law" for one,
  // and each gets its skeleton in that same folder.
  EXPECT_EQ(Cli({"new-variant", "gostek", "Red"}), kExitOk) << err.str();
  EXPECT_TRUE(lib.tree.Exists("loadout/gostek/Red/FILES.txt"));
  EXPECT_EQ(Cli({"new-variant", "law", "Red"}), kExitOk) << err.str();
  EXPECT_TRUE(lib.tree.Exists("loadout/law/Red/FILES.txt"));
}

// Each command that lists slots takes --long and --json alike.
TEST_F(CliTest, ListShowAndStatusTakeLongAndJson) {
  lib.tree.MakeFolder("loadout/1/Classic");
  lib.tree.MakeFolder("loadout/1/classic");
  lib.tree.MakeFolder("loadout/4/V");
  for (const char* command : {"list", "show", "status"}) {
    SCOPED_TRACE(command);
    EXPECT_EQ(Cli({command, "--long"}), kExitOk) << err.str();
    EXPECT_EQ(Cli({command, "--json"}), kExitOk) << err.str();
    // Parsing without exceptions gives a discarded value for bad text, which is no object. A
    // failure is then reported with the output beside it, and the loop goes on.
    EXPECT_TRUE(nlohmann::json::parse(out.str(), nullptr, false).is_object()) << out.str();
  }
  EXPECT_EQ(Cli({"list", "--json"}), kExitOk);
  const auto listed = nlohmann::json::parse(out.str());
  EXPECT_EQ(listed["slots"][3]["weapon"], "Steyr AUG");
  // Braces around one string make a JSON array with one element, so this compares with ["V"] and
  // not with the text "V".
  EXPECT_EQ(listed["slots"][3]["variants"], nlohmann::json{"V"});
  // Where the file system holds both names (not on Windows), the clash is named.
  if (listed["slots"][0]["variants"].size() == 2) {
    ASSERT_EQ(listed["caseClashes"].size(), 1u);
    EXPECT_EQ(listed["caseClashes"][0]["names"], (nlohmann::json{"Classic", "classic"}));
  } else {
    EXPECT_TRUE(listed["caseClashes"].empty());
  }
  // The file stops after slot 4. The missing lines count as empty slots and the missing flag as
  // off, and all 16 slots are still listed.
  lib.tree.Write("loadout.ini", "Classic\r\n\r\n\r\nV\r\n");
  EXPECT_EQ(Cli({"show", "--json"}), kExitOk);
  const auto shown = nlohmann::json::parse(out.str());
  EXPECT_EQ(shown["slots"][3]["variant"], "V");
  EXPECT_EQ(shown["slots"][3]["slot"], 4);
  EXPECT_EQ(shown["slots"].size(), 16u);
  EXPECT_FALSE(shown["modifiedWeapons"].get<bool>());
}

// Paths given on the command line mean what they mean in the shell that typed them.
TEST_F(CliTest, RelativeLibraryAndGameFoldersAreTakenFromTheCurrentFolder) {
  lib.AddVariant(1, "V");
  const fs::path before = fs::current_path();
  // Trailing separators name the same folder; the stored selection still goes beside it.
  for (const char* library : {"loadout/", "loadout//"}) {
    SCOPED_TRACE(library);
    // Removed in each round, so the selection read below was written by this run and not left from
    // the one before.
    fs::remove(lib.tree.Root() / "loadout.ini");
    // The current folder belongs to the whole process. It is changed just around the call and set
    // back before the expectations, so that other code, the later tests included, is not affected.
    fs::current_path(lib.tree.Root());
    const int code = cli::Run(
        {"--library", library, "apply", "--game", "game", "--set", "1=V", "--modified-weapons"},
        out, err, "/nowhere/loadout-cli", {});
    fs::current_path(before);
    EXPECT_EQ(code, kExitOk) << err.str();
    EXPECT_EQ(lib.Game("mods/mymod/interface-gfx/guns/1.bmp"),
              test::LibraryFixture::SourceContent(1, "V", "\\1.bmp"));
    EXPECT_NE(lib.Game("mods/mymod/txt/weaponnames.txt").find("\r\nName of V\r\n"),
              std::string::npos)
        << lib.Game("mods/mymod/txt/weaponnames.txt");
    EXPECT_EQ(lib.tree.Read("loadout.ini").rfind("V\r\n", 0), 0u) << "beside the library";
    // This is the path that comes out when ".ini" is hung on "loadout/" with its separator still
    // there.
    EXPECT_FALSE(lib.tree.Exists("loadout/.ini"));
  }
}

// Either line end would split the name in the stored selection, one name per line.
TEST_F(CliTest, ANameWithALineBreakIsNeitherOfferedNorTaken) {
  lib.tree.MakeFolder("loadout/1/plain");
  for (const char* name : {"a\nb", "a\rb"}) {
    SCOPED_TRACE(name);
    std::error_code error;
    // Some file systems, those of Windows among them, refuse such names. The error code keeps that
    // from throwing, and the listing is then checked only where the folder could be made.
    fs::create_directories(lib.tree.Root() / "loadout" / "1" / name, error);
    if (!error) {
      EXPECT_EQ(Cli({"list"}), kExitOk);
      EXPECT_EQ(OutLines(), std::vector<std::string>{"1\tplain"});
      fs::remove(lib.tree.Root() / "loadout" / "1" / name);
    }
    // Tried with no such folder in the library, whether it was removed above or could not be made.
    // The answer must still speak of the line break and not of an unknown variant.
    EXPECT_EQ(Cli({"apply", "--set", std::string("1=") + name}), kExitUsage);
    EXPECT_NE(err.str().find("line break"), std::string::npos);
    EXPECT_FALSE(lib.tree.Exists("loadout.ini"));
  }
}

// A variant from a skeleton: filled in file by file as FILES.txt lists them, it is whole to check
// and Apply; its statistics start as the mod's weapon statistics file holds them now.
TEST_F(CliTest, NewVariantGivesASkeletonThatFilledInIsWhole) {
  lib.AddVariant(3, "Old");
  lib.AddVariantFile(3, "Old", "\\stats.ini", "114\r\n10\r\n30\r\n\r\n\r\n1\r\n0\r\n0\r\n1\r\n");
  // Must come before new-variant: the skeleton takes its statistics from the weapon file that this
  // Apply writes.
  ASSERT_EQ(Cli({"apply", "--set", "3=Old", "--modified-weapons"}), kExitOk) << err.str();
  ASSERT_EQ(Cli({"new-variant", "3", "Mine"}), kExitOk) << err.str();
  EXPECT_NE(out.str().find("FILES.txt"), std::string::npos);
  const std::string folder = "loadout/3/Mine/";
  EXPECT_EQ(lib.tree.Read(folder + "stats.ini"), "114\r\n10\r\n30\r\n\r\n\r\n1\r\n0\r\n0\r\n1\r\n");
  EXPECT_EQ(lib.tree.Read(folder + "name.txt"), "Ak-74\r\n");
  // Gives the number of files slot 3 lacks according to check. Both returns must have one type for
  // the lambda to compile, so the zero is written as a std::size_t.
  const auto lackingOfSlot3 = [this] {
    Cli({"check", "--set", "3=Mine", "--json"});
    const auto document = nlohmann::json::parse(out.str());
    for (const auto& entry : document["lacking"]) {
      if (entry["slot"] == 3) return entry["files"].size();
    }
    return std::size_t{0};
  };
  EXPECT_EQ(lackingOfSlot3(), 10u) << "nothing drawn yet";
  // The whole library's check names the same files, in one finding, and then none of Mine.
  const auto findingsOfMine = [this] {
    Cli({"check", "--all", "--json"});
    std::vector<std::string> texts;
    const auto document = nlohmann::json::parse(out.str());
    for (const auto& finding : document["findings"]) {
      if (finding["variant"] == "Mine") texts.push_back(finding["text"]);
    }
    return texts;
  };
  const std::vector<std::string> fresh = findingsOfMine();
  ASSERT_EQ(fresh.size(), 1u);
  EXPECT_NE(fresh[0].find("lacks 10 of the files its slot reads"), std::string::npos) << fresh[0];

  // Every file FILES.txt lists, drawn.
  const auto fill = [this](int slot, const std::string& variant, const std::string& folder) {
    std::istringstream listed(lib.tree.Read(folder + "FILES.txt"));
    int filled = 0;
    for (std::string line; std::getline(listed, line);) {
      const std::size_t tab = line.find('\t');
      // A file's line has its name, a tab and what the file is. Lines with no tab, or with one at
      // the start, name no file and are passed over.
      if (tab == 0 || tab == std::string::npos) continue;
      const std::string file = line.substr(0, tab);
      // The skeleton has already put these two in place with usable content.
      if (file == "name.txt" || file == "stats.ini") continue;
      const bool bitmap = file.size() > 4 && file.substr(file.size() - 4) == ".bmp";
      const bool sound = file.size() > 4 && file.substr(file.size() - 4) == ".wav";
      // The content follows from the ending, because check reads pictures and sounds. The file's
      // own name goes into each sound, so the copy in the game can be traced to its source below.
      lib.AddVariantFile(slot, variant, "\\" + file,
                         bitmap  ? test::SmallBitmap()
                         : sound ? test::SmallWav("made " + file)
                                 : "drawn " + file);
      ++filled;
    }
    return filled;
  };
  // As many files as check called lacking: the list names all of them and none besides.
  EXPECT_EQ(fill(3, "Mine", folder), 10);
  EXPECT_NE(lib.tree.Read(folder + "FILES.txt").find("Sounds are WAV files of PCM samples"),
            std::string::npos);
  EXPECT_EQ(lackingOfSlot3(), 0u);
  EXPECT_EQ(findingsOfMine(), std::vector<std::string>());
  EXPECT_EQ(Cli({"apply", "--set", "3=Mine", "--json"}), kExitOk) << err.str();
  EXPECT_EQ(nlohmann::json::parse(out.str())["counts"]["lacking"], 0);
  EXPECT_EQ(lib.Game("mods/mymod/sfx/ak74-fire.wav"),
            test::SmallWav("made " + ShownPath("sfx\\ak74-fire.wav")));

  // The teams' folder serves both teams, and its list names the picture the window shows.
  ASSERT_EQ(Cli({"new-variant", "16", "Green"}), kExitOk) << err.str();
  EXPECT_NE(out.str().find(" for slots 15 and 16 (Team Alpha and Team Bravo): "), std::string::npos)
      << out.str();
  EXPECT_TRUE(lib.tree.Exists("loadout/gostek/Green/FILES.txt"));
  EXPECT_FALSE(lib.tree.Exists("loadout/gostek/Green/stats.ini"));
  EXPECT_GT(fill(15, "Green", "loadout/gostek/Green/"), 20);
  EXPECT_TRUE(lib.tree.Exists("loadout/gostek/Green/pic.bmp"));
  Cli({"check", "--all", "--json"});
  const auto checked = nlohmann::json::parse(out.str());
  for (const auto& finding : checked["findings"]) {
    EXPECT_NE(finding["variant"], "Green") << finding["text"];
  }
}

// A write or rename that fails anywhere takes back what was made: no half-made variant is offered
// and nothing is left beside the slot's variants.
TEST_F(CliTest, NewVariantThatFailsLeavesNothing) {
  const fs::path slot = lib.tree.Root() / "loadout" / "3";
  // The state before and the state after a full run are the two results allowed. The loop compares
  // the slot's folder with one of them, so a stray temporary file shows up as well.
  const auto before = TreeOf(slot);
  // With 0 no write fails and the writes are merely counted. The count bounds the loop, which
  // therefore tries each write of a full run in turn.
  test::FaultyFiles counter("", 0);
  ASSERT_TRUE(MakeVariantSkeleton(counter, lib.LibraryRoot(), 3, "Mine", {}).Made());
  const auto whole = TreeOf(slot);
  int failed = 0;
  for (int failAt = 1; failAt <= counter.Writes(); ++failAt) {
    SCOPED_TRACE(failAt);
    // Clears away the result of the round before, or in the first round that of the counting run,
    // because a name in use would be refused.
    fs::remove_all(slot / "Mine");
    test::FaultyFiles files("", failAt);
    // A folder on the way that is there already may fail to be made without harm.
    const bool made = MakeVariantSkeleton(files, lib.LibraryRoot(), 3, "Mine", {}).Made();
    failed += made ? 0 : 1;
    EXPECT_EQ(TreeOf(slot), made ? whole : before);
  }
  // Guards the loop itself: if the faults had no effect, each round would end with a whole variant
  // and the comparison above would pass without testing the way back.
  EXPECT_GT(failed, 2);
}

TEST_F(CliTest, NewVariantRefusesANameTakenOrUnsafeAndMakesNothing) {
  lib.AddVariant(3, "Taken");
  // Names that some system cannot hold or that would leave the slot's folder are refused on each
  // platform alike. A device name is refused with an ending too, and the row of 65 characters is
  // one past the limit.
  const std::pair<std::string, const char*> cases[] = {
      {"Taken", "has a variant \"Taken\" already"},
      {"a/b", "cannot stand in a folder name"},
      {"..", "is not a folder name"},
      {"CON", "the name of a device on Windows"},
      {"lpt1.txt", "the name of a device on Windows"},
      {"Trailing.", "which Windows drops"},
      {"Tab\there", "control character"},
      {"Del\x7f", "control character"},
      {"Unit\x1f", "control character"},
      {"Trailing ", "which Windows drops"},
      {std::string(65, 'x'), "a variant name may have 64"},
      {"", "a variant needs a name"},
  };
  for (const auto& [name, said] : cases) {
    SCOPED_TRACE(name);
    EXPECT_EQ(Cli({"new-variant", "3", name}), kExitUsage);
    EXPECT_NE(err.str().find(said), std::string::npos) << err.str();
  }
  EXPECT_EQ(Cli({"new-variant", "17", "Fine"}), kExitUsage);
  // The longest name allowed, and the last character below the one refused, are taken.
  const std::string longest(64, 'x');
  EXPECT_EQ(Cli({"new-variant", "3", longest}), kExitOk) << err.str();
  // "~" is 0x7e, the character right before the refused 0x7f.
  EXPECT_EQ(Cli({"new-variant", "3", "Tilde~"}), kExitOk) << err.str();
  std::vector<std::string> variants;
  for (const auto& entry : fs::directory_iterator(lib.tree.Root() / "loadout" / "3")) {
    variants.push_back(entry.path().filename().string());
  }
  std::sort(variants.begin(), variants.end());
  // Besides the variant made at the start, just the two accepted names are there, so no refused
  // one left a folder. Capitals sort before small letters, which puts the long name of x last.
  EXPECT_EQ(variants, (std::vector<std::string>{"Taken", "Tilde~", longest}));
}

TEST_F(CliTest, HelpAndVersion) {
  // Asks with no command and so without a library; Cli() adds no folder options to --help and
  // --version.
  EXPECT_EQ(Cli({"--help"}), kExitOk);
  for (const char* word :
       {"list", "show", "save", "apply", "check", "--library", "--game", "--set", "--selection",
        "--modified-weapons", "--no-modified-weapons", "--json", "--verbose", "--version",
        "--clean", "--no-clean", "--long", "restore", "status"}) {
    EXPECT_NE(out.str().find(word), std::string::npos) << word;
  }
  EXPECT_EQ(out.str().find("Excludes"), std::string::npos) << "a note run into the option";
  EXPECT_EQ(Cli({"--version"}), kExitOk);
  // Compares the program's name and not the number behind it, so a new version does not break the
  // test.
  EXPECT_EQ(out.str().rfind("loadout-cli ", 0), 0u);
}

}  // namespace
}  // namespace loadout::cli
