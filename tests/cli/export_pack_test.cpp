// export-pack: the chosen variants, each folder whole, with the selection and a manifest that ties
// each variant to its content; nothing written when the pack cannot be made.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "archive/zip_archive.h"
#include "cli/cli.h"
#include "library/selection.h"
#include "pack/pack_format.h"
#include "platform/text.h"
#include "support/library_fixture.h"

namespace loadout::cli {
namespace {

namespace fs = std::filesystem;

// A test stores a selection with Store, runs a command with Cli and then reads the pack back with
// Unpacked. `out` and `err` belong to the latest command only, so a test must look at them before
// it runs the next one.
class ExportPackTest : public ::testing::Test {
 protected:
  ExportPackTest() { lib.tree.Write("loadout/mod.ini", "My Mod\r\nmymod\r\n"); }

  // --library goes in front of the command name here, so `args` starts with the command. The list
  // is taken by value, and the caller can use its own again for a second run.
  int Cli(std::vector<std::string> args) {
    out.str("");
    err.str("");
    args.insert(args.begin(), {"--library", lib.LibraryRoot()});
    return cli::Run(args, out, err, "/nowhere/loadout-cli", {});
  }
  // This is the selection export-pack works from when it is given no --selection.
  void Store(const ModSelection& selection) const {
    lib.tree.Write("loadout.ini", SelectionFileText(selection));
  }
  std::string PackPath(const std::string& name) const { return (lib.tree.Root() / name).string(); }
  // The pack's files by name; none when it cannot be read.
  std::map<std::string, std::string> Unpacked(const std::string& name) const {
    std::map<std::string, std::string> files;
    const archive::ZipUnpacked unpacked = archive::UnpackZip(lib.tree.Read(name));
    // An EXPECT, because gtest's ASSERT macros cannot be used in a function that returns a value.
    // The failure is recorded and the test goes on with whatever entries there are.
    EXPECT_TRUE(unpacked.Done()) << unpacked.failure;
    for (const archive::ZipEntry& entry : unpacked.entries) files[entry.name] = entry.bytes;
    return files;
  }

  test::LibraryFixture lib;
  std::ostringstream out;
  std::ostringstream err;
};

TEST_F(ExportPackTest, EachChosenVariantGoesWholeWithTheSelectionAndAManifestOfItsContent) {
  lib.AddVariant(1, "Gold");
  // A file in a subfolder that Apply has no use for: it must be in the pack all the same, since
  // the folder goes whole.
  lib.AddVariantFile(1, "Gold", "\\notes\\readme.txt", "not a file Apply copies");
  lib.AddVariant(1, "Other");  // not chosen
  lib.AddVariant(3, "Rusty");
  lib.AddVariant(12, "Bone");
  lib.AddVariant(15, "Camo");  // both teams wear it
  ModSelection selection;
  selection.Variant(1) = "Gold";
  selection.Variant(3) = "Rusty";
  selection.Variant(12) = "Bone";
  // Slots 15 and 16 share one library folder, so a single Camo serves both.
  selection.Variant(15) = selection.Variant(16) = "Camo";
  selection.useModifiedWeapons = true;
  Store(selection);

  ASSERT_EQ(Cli({"export-pack", PackPath("mix.zip")}), kExitOk) << err.str();
  const std::map<std::string, std::string> pack = Unpacked("mix.zip");
  std::size_t files = 0;
  const std::string manifest = pack.at("loadout-pack.txt");
  // Each row gives the slot, its folder in the library and the variant. The folder is not always
  // the slot's number: 12 lies in "knife", and both 15 and 16 lie in "gostek".
  for (const auto& [slot, folder, variant] : {std::tuple{1, "1", "Gold"},
                                              {3, "3", "Rusty"},
                                              {12, "knife", "Bone"},
                                              {15, "gostek", "Camo"},
                                              {16, "gostek", "Camo"}}) {
    const fs::path root = lib.tree.Root() / "loadout" / folder / variant;
    std::vector<archive::ZipEntry> own;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
      if (!entry.is_regular_file()) continue;
      // The path below the variant's folder, with forward slashes as in the pack's names. A file
      // big.bmp of the variant Huge in slot 4 is named variants/4/Huge/big.bmp.
      const std::string below = fs::relative(entry.path(), root).generic_string();
      const std::string name = PackVariantFolder(slot, variant) + below;
      // An ASSERT, because at() below would throw for a name the pack lacks.
      ASSERT_EQ(pack.count(name), 1u) << name;
      // Comparing inside EXPECT_TRUE keeps a mismatch from printing the files' bytes; the name is
      // enough to find it.
      EXPECT_TRUE(pack.at(name) == test::ReadBytes(entry.path())) << name;
      own.push_back({below, pack.at(name)});
    }
    if (slot != 16) files += own.size();  // the teams' variant is packed once
    // The expected fingerprint is worked out here from names relative to the variant's folder and
    // from bytes just compared with the disk, and not read from the pack.
    const std::string fingerprint = FingerprintWords(VariantFingerprint(own));
    const std::string number = std::to_string(slot);
    EXPECT_NE(out.str().find("variant\t" + number + "\t" + variant + "\t" + fingerprint + "\n"),
              std::string::npos)
        << out.str();
    // The manifest puts the fingerprint before the variant's name and ends its lines with CRLF,
    // while the printed line above has the name first and a bare newline. Slots 15 and 16 have a
    // line each in both, though their files are packed once.
    EXPECT_NE(manifest.find("variant\t" + number + "\t" + fingerprint + "\t" + variant + "\r\n"),
              std::string::npos)
        << manifest;
  }
  // Every expected file was found by name above, so an equal count leaves no room for others, such
  // as those of the variant "Other".
  EXPECT_EQ(pack.size(), files + 2) << "the chosen variants' files, the manifest and the selection";
  EXPECT_EQ(pack.at("selection.txt"), SelectionFileText(selection));
  // rfind with position 0 can match only at the start, so this asks what the manifest begins with.
  EXPECT_EQ(manifest.rfind("loadout pack 1\r\nloadout ", 0), 0u) << manifest;
  EXPECT_NE(manifest.find("\r\nmodified-weapons 1\r\nvariant\t1\t"), std::string::npos) << manifest;
  EXPECT_EQ(manifest.find("variant\t2\t"), std::string::npos) << "a slot without a variant";

  // The same library gives the same pack, and a pack already there is replaced whole.
  lib.tree.Write("again.zip", "an older pack");
  // Equal bytes mean that nothing in the pack may depend on the time of the run, on the pack's
  // file name or on what the file held before.
  ASSERT_EQ(Cli({"export-pack", PackPath("again.zip"), "--json"}), kExitOk) << err.str();
  EXPECT_EQ(lib.tree.Read("again.zip"), lib.tree.Read("mix.zip"));
  const nlohmann::json report = nlohmann::json::parse(out.str());
  EXPECT_EQ(report["succeeded"], true);
  EXPECT_EQ(report["files"], files);
  // Five slots are reported although only four variant folders are packed: 15 and 16 are counted
  // apart.
  EXPECT_EQ(report["variants"].size(), 5u);
}

// What keeps a pack from being made leaves the file named as it was, and says why.
TEST_F(ExportPackTest, APackThatCannotBeMadeLeavesTheFileAsItWas) {
  lib.AddVariant(3, "Rusty");
  // Rusty is in the library and Gone is not: one missing variant is enough to refuse the whole
  // pack.
  ModSelection missing;
  missing.Variant(3) = "Rusty";
  missing.Variant(5) = "Gone";
  lib.tree.MakeFolder("folder.zip");
  lib.AddVariant(4, "Huge");
  // 32u << 20 is 33554432, the limit the message below names, so this file is larger by exactly
  // one byte. Huge stays in the library for all the cases but matters only to the one that chooses
  // it.
  lib.AddVariantFile(4, "Huge", "\\big.bmp", std::string((32u << 20) + 1, 'x'));
  ModSelection huge;
  huge.Variant(4) = "Huge";
  // `stored` becomes the library's selection, `args` follows the pack's path, and `told` must
  // appear both in the plain error text and in the JSON refusal. The preset case stores a
  // selection that would fail too, so its message shows that the unreadable preset is what gets
  // reported.
  const struct {
    const char* what;
    ModSelection stored;
    std::vector<std::string> args;
    const char* told;
  } cases[] = {
      {"a chosen variant the library lacks",
       missing,
       {},
       "slot 5 (Spas-12): the library has no variant \"Gone\""},
      {"no variant chosen", ModSelection{}, {}, "names no variant"},
      {"a file larger than import takes",
       huge,
       {},
       "import-pack would refuse this pack: not a pack that can be read: "
       "\"variants/4/Huge/big.bmp\" holds 33554433 bytes, more than 33554432"},
      {"a preset that is not there",
       missing,
       {"--selection", PackPath("nowhere.txt")},
       "cannot read the preset"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Store(c.stored);
    // Written anew for each case, so that no case depends on what the one before did to the file.
    lib.tree.Write("old.zip", "the user's file");
    std::vector<std::string> args = {"export-pack", PackPath("old.zip")};
    args.insert(args.end(), c.args.begin(), c.args.end());
    EXPECT_EQ(Cli(args), kExitFailed);
    EXPECT_NE(err.str().find(c.told), std::string::npos) << err.str();
    EXPECT_EQ(lib.tree.Read("old.zip"), "the user's file");
    args.push_back("--json");
    EXPECT_EQ(Cli(args), kExitFailed);
    const nlohmann::json report = nlohmann::json::parse(out.str());
    EXPECT_EQ(report["succeeded"], false);
    EXPECT_NE(report["refusal"].get<std::string>().find(c.told), std::string::npos);
  }
  // The loop ends with a selection that cannot be packed. A good one is stored here, so the folder
  // in the pack's place is the only thing left to refuse.
  ModSelection rusty;
  rusty.Variant(3) = "Rusty";
  Store(rusty);
  EXPECT_EQ(Cli({"export-pack", PackPath("folder.zip")}), kExitFailed);
  EXPECT_NE(err.str().find("is a folder"), std::string::npos) << err.str();
  EXPECT_TRUE(fs::is_directory(lib.tree.Root() / "folder.zip"));
}

// A link in a variant folder is no file of the variant's own: Apply never reads one, and the pack
// leaves it out and names it.
TEST_F(ExportPackTest, ALinkInAVariantIsLeftOutAndNamed) {
  lib.AddVariant(3, "Rusty");
  lib.tree.Write("secret.txt", "outside the library");
  std::error_code linked;
  // The link points to a file that lies outside the library but inside the test's own tree.
  fs::create_symlink(lib.tree.Root() / "secret.txt",
                     lib.tree.Root() / "loadout" / "3" / "Rusty" / "secret.txt", linked);
  // Some systems do not let every user make links; Windows may ask for a privilege. The test is
  // skipped there instead of failing.
  if (linked) GTEST_SKIP() << "no links here: " << linked.message();
  ModSelection rusty;
  rusty.Variant(3) = "Rusty";
  Store(rusty);
  ASSERT_EQ(Cli({"export-pack", PackPath("p.zip")}), kExitOk) << err.str();
  EXPECT_EQ(Unpacked("p.zip").count(PackVariantFolder(3, "Rusty") + "secret.txt"), 0u);
  EXPECT_NE(out.str().find("left-out\t"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("secret.txt"), std::string::npos) << out.str();
}

// import-pack puts the pack's variants into another library and writes the pack's selection with
// the names they have there; a pack that is refused writes nothing.
TEST_F(ExportPackTest, ImportPackTakesThePackIntoAnotherLibrary) {
  lib.AddVariant(3, "Rusty");
  lib.AddVariant(15, "Camo");
  ModSelection selection;
  selection.Variant(3) = "Rusty";
  selection.Variant(15) = selection.Variant(16) = "Camo";
  Store(selection);
  ASSERT_EQ(Cli({"export-pack", PackPath("mix.pack")}), kExitOk) << err.str();

  test::LibraryFixture other;
  other.tree.Write("loadout/mod.ini", "My Mod\r\nmymod\r\n");
  other.AddVariant(3, "Rusty");
  // This file makes the Rusty here differ from the one in the pack, so the import has to find a
  // new name for the pack's.
  other.AddVariantFile(3, "Rusty", "\\name.txt", "Theirs\r\n");
  // Cli is tied to `lib`, so this runs import-pack on `other` instead, always with the same pack;
  // callers pass only the further options. It shares `out` and `err` with Cli.
  const auto run = [&](std::vector<std::string> args) {
    out.str("");
    err.str("");
    args.insert(args.begin(),
                {"--library", other.LibraryRoot(), "import-pack", PackPath("mix.pack")});
    return cli::Run(args, out, err, "/nowhere/loadout-cli", {});
  };
  const std::string preset = (other.tree.Root() / "mix.ini").string();
  // The dry run has to come first: once the real import has run, the folder and the preset checked
  // below would exist anyway.
  EXPECT_EQ(run({"--dry-run", "--selection-out", preset}), kExitOk) << err.str();
  EXPECT_FALSE(fs::exists(other.tree.Root() / "loadout" / "gostek"));
  EXPECT_FALSE(fs::exists(preset));
  EXPECT_EQ(run({"--selection-out", preset}), kExitOk) << err.str();
  // Camo is one variant for two slots and so one line, "15,16", which makes two variants taken,
  // not three. The "mix" in the new name is the pack's file name without its extension.
  EXPECT_EQ(out.str(),
            "renamed\t3\tRusty\tRusty (from mix)\nadded\t15,16\tCamo\nTook 2 variants from " +
                platform::ShownPath(PackPath("mix.pack")) +
                " (1 added, 1 added under a new name)\n");
  EXPECT_EQ(other.tree.Read("loadout/3/Rusty/name.txt"), "Theirs\r\n");
  // Only slot 3 changes in the selection written out, as its variant got a new name; slots 15 and
  // 16 keep Camo.
  ModSelection given = selection;
  given.Variant(3) = "Rusty (from mix)";
  EXPECT_EQ(other.tree.Read("mix.ini"), SelectionFileText(given));

  // The bytes start the way a zip file does, but no archive follows. They replace the pack at the
  // path `run` names.
  lib.tree.Write("mix.pack", "PK\x03\x04 not a pack");
  EXPECT_EQ(run({"--json"}), kExitFailed);
  const nlohmann::json report = nlohmann::json::parse(out.str());
  EXPECT_EQ(report["succeeded"], false);
  EXPECT_NE(report["refusal"].get<std::string>().find("the pack is refused"), std::string::npos);
}

}  // namespace
}  // namespace loadout::cli
