// A pack is outside input: every kind of harm it could carry is refused whole, and a pack as
// export-pack makes it is taken with its variants, their slots and files.
#include "pack/pack_reader.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "hostile_packs.h"
#include "platform/process.h"
#include "support/raw_zip.h"

namespace loadout {
namespace {

using archive::ZipEntry;
using Entries = std::vector<std::pair<std::string, std::string>>;

// The order matters: the test of a good pack compares the files it reads with these by index.
const std::vector<ZipEntry> kGold = {{"1.bmp", "gold picture"},
                                     {"sfx/deserteagle-fire.wav", "bang"}};
const std::vector<ZipEntry> kCamo = {{"gostek-gfx/klata.bmp", "camo"}};

// The selection that the good pack carries. It has to agree with Manifest() on slots, names and
// the modified-weapons flag, since a pack whose selection and manifest differ is refused.
ModSelection Chosen() {
  ModSelection selection;
  selection.Variant(1) = "Gold";
  selection.Variant(15) = selection.Variant(16) = "Camo";
  selection.useModifiedWeapons = true;
  return selection;
}

// The fingerprint of "Gold" is a parameter so that a test can state a wrong one, while that of
// "Camo" stays right. The team variant gets a line for each of its slots, 15 and 16, both with the
// same fingerprint.
std::string Manifest(const platform::FileFingerprint& gold) {
  return PackManifestText("0.1.0", true,
                          {{1, "Gold", gold},
                           {15, "Camo", VariantFingerprint(kCamo)},
                           {16, "Camo", VariantFingerprint(kCamo)}});
}

// The entries of a pack as export-pack makes it.
Entries Good() {
  // Five entries in all: the manifest, the selection, two files of "Gold" and one of "Camo". The
  // helpers below each change one thing in this list, so a refusal can be put down to that change.
  Entries entries = {{"loadout-pack.txt", Manifest(VariantFingerprint(kGold))},
                     {"selection.txt", SelectionFileText(Chosen())}};
  for (const ZipEntry& file : kGold)
    entries.emplace_back("variants/1/Gold/" + file.name, file.bytes);
  for (const ZipEntry& file : kCamo)
    entries.emplace_back("variants/gostek/Camo/" + file.name, file.bytes);
  return entries;
}

// The extra entry goes last, after the valid ones, so a clash of names shows up when the reader
// already has the good entry of that name.
Entries With(std::pair<std::string, std::string> extra) {
  Entries entries = Good();
  entries.push_back(std::move(extra));
  return entries;
}

// The name must match an entry exactly. One that matches nothing gives back the good pack
// unchanged, and a test built on it would then see no refusal.
Entries Replaced(const std::string& name, const std::string& bytes) {
  Entries entries = Good();
  for (auto& entry : entries) {
    if (entry.first == name) entry.second = bytes;
  }
  return entries;
}

Entries Without(const std::string& name) {
  Entries entries = Good();
  entries.erase(std::remove_if(entries.begin(), entries.end(),
                               [&name](const auto& entry) { return entry.first == name; }),
                entries.end());
  return entries;
}

TEST(PackReader, APackAsExportMakesItIsTakenWhole) {
  const PackContents pack = ReadPack(test::RawZip(Good()));
  ASSERT_TRUE(pack.Taken()) << pack.refusal;
  EXPECT_EQ(pack.version, "0.1.0");
  EXPECT_EQ(SelectionFileText(pack.selection), SelectionFileText(Chosen()));
  // The manifest has three variant lines but the pack two variants: the lines for slots 15 and 16
  // name one folder and come back as a single variant with both slots.
  ASSERT_EQ(pack.variants.size(), 2u);
  EXPECT_EQ(pack.variants[0].variant.name, "Gold");
  EXPECT_EQ(pack.variants[0].slots, std::vector<int>{1});
  ASSERT_EQ(pack.variants[0].files.size(), kGold.size());
  for (std::size_t i = 0; i < kGold.size(); ++i) {
    // File names come back relative to the variant's folder: "variants/1/Gold/1.bmp" in the
    // archive is "1.bmp" here.
    EXPECT_EQ(pack.variants[0].files[i].name, kGold[i].name);
    EXPECT_EQ(pack.variants[0].files[i].bytes, kGold[i].bytes);
  }
  EXPECT_EQ(pack.variants[1].slots, (std::vector<int>{15, 16}));
  EXPECT_EQ(pack.variants[1].files.size(), 1u);

  // A manifest that names no variant is a pack with nothing in it.
  const PackContents empty =
      ReadPack(test::RawZip({{"loadout-pack.txt", PackManifestText("0.1.0", false, {})},
                             {"selection.txt", SelectionFileText(ModSelection{})}}));
  EXPECT_TRUE(empty.Taken()) << empty.refusal;
  EXPECT_TRUE(empty.variants.empty());
}

}  // namespace

// Defined outside the unnamed namespace because the import tests call it too, through
// hostile_packs.h. The helpers it uses stay private to this file.
std::vector<HostilePack> HostilePacks() {
  const std::string good = test::RawZip(Good());
  Entries many = Good();
  // With the five good entries this makes 5005, just over the limit of 5000. The added files are
  // empty, so their number is the harm and not their size.
  for (int i = 0; i < 5000; ++i) many.emplace_back("variants/1/Gold/" + std::to_string(i), "");
  platform::FileFingerprint wrong = VariantFingerprint(kGold);
  // Flipping one bit of the hash is enough to make the manifest disagree with the files of "Gold",
  // and the rest of the fingerprint stays right.
  wrong.hash ^= 1;
  std::string otherSelection = SelectionFileText(Chosen());
  // Overwrites the first four bytes and keeps the length, so the text differs from what the
  // manifest calls for in its content alone.
  otherSelection.replace(0, 4, "Lead");
  // The manifest gives the fingerprint of an empty file list, which agrees with a pack that has no
  // file of "Gold". The refusal must therefore come from the missing files and not from a
  // fingerprint that does not match.
  Entries noGold = Replaced("loadout-pack.txt", Manifest(VariantFingerprint({})));
  noGold.erase(std::remove_if(noGold.begin(), noGold.end(),
                              [](const auto& entry) {
                                return entry.first.find("/Gold/") != std::string::npos;
                              }),
               noGold.end());
  // Each row pairs a pack with a fragment its refusal must contain, so a pack turned down for some
  // other reason fails the test. The mode 0120777 is that of a Unix symbolic link. The oversized
  // entry is 33 MiB against a limit of 33554432 bytes, which is 32 MiB. Cutting 30 bytes off the
  // end destroys the zip's end record, which is 22 bytes long when it has no comment.
  std::vector<HostilePack> packs = {
      {"a name that climbs out", test::RawZip(With({"variants/1/Gold/../../../../x.bmp", "x"})),
       "no plain path"},
      {"a rooted name", test::RawZip(With({"/etc/cron.d/x", "x"})), "no file name"},
      {"a backslash", test::RawZip(With({"variants\\1\\Gold\\x.bmp", "x"})), "\\"},
      {"a drive letter", test::RawZip(With({"C:/x.bmp", "x"})), "holds \":\""},
      {"a link", test::RawZip(Good(), 0120777), "is a link"},
      {"a name Windows refuses", test::RawZip(With({"variants/1/Gold/a<b.bmp", "x"})),
       "holds \"<\""},
      {"a device's name", test::RawZip(With({"variants/1/Gold/sfx/CON.wav", "x"})), "device"},
      {"a name ending in a dot", test::RawZip(With({"variants/1/Gold/x.", "x"})), "ends in"},
      {"names that clash by case", test::RawZip(With({"variants/1/Gold/1.BMP", "x"})),
       "letter case alone"},
      {"a file and a folder of one name", test::RawZip(With({"variants/1/Gold/sfx", "x"})),
       "\"variants/1/Gold/sfx\" is a file, and \"variants/1/Gold/sfx\" a folder"},
      {"a file and a folder by case", test::RawZip(With({"variants/1/GOLD", "x"})),
       "\"variants/1/GOLD\" is a file, and \"variants/1/Gold\" a folder"},
      {"a variant with no file", test::RawZip(noGold),
       "names \"Gold\" (slot 1 (Desert Eagles)), but the pack holds no file of it"},
      {"an entry larger than it says", test::Understated(good, 3), "more than the archive says"},
      {"too many entries", test::RawZip(many), "more than 5000"},
      {"a bomb", test::RawZip(With({"variants/1/Gold/big.bmp", std::string(8u << 20, '\0')})),
       "times over"},
      {"an entry too large",
       test::RawZip(With({"variants/1/Gold/big.bmp", std::string(33u << 20, 'x')})),
       "more than 33554432"},
      {"a damaged archive", good.substr(0, good.size() - 30), "that can be read"},
      {"no selection", test::RawZip(Without("selection.txt")), "selection does not match"},
      {"no manifest", test::RawZip(Without("loadout-pack.txt")), "no manifest"},
      {"a manifest of another form",
       test::RawZip(Replaced("loadout-pack.txt", "loadout pack 2\r\n")),
       "not one this loadout reads"},
      {"a fingerprint that does not match",
       test::RawZip(Replaced("loadout-pack.txt", Manifest(wrong))),
       "does not match the files of \"Gold\""},
      {"a file the manifest does not name", test::RawZip(With({"variants/2/Lead/2.bmp", "x"})),
       "no file of a variant"},
      {"a file beside the variants", test::RawZip(With({"run.bat", "x"})), "no file of a variant"},
      {"a selection that differs", test::RawZip(Replaced("selection.txt", otherSelection)),
       "selection does not match"},
      {"a variant no library can hold",
       test::RawZip(Replaced("loadout-pack.txt",
                             "loadout pack 1\r\nloadout 1\r\nmodified-weapons "
                             "0\r\nvariant\t1\t0-0000000000000000\tCON\r\n")),
       "no library can hold"},
      {"a manifest without loadout's version",
       test::RawZip(
           Replaced("loadout-pack.txt", "loadout pack 1\r\nversion 1\r\nmodified-weapons 0\r\n")),
       "not one this loadout reads"},
      {"a line that names no variant",
       test::RawZip(Replaced("loadout-pack.txt",
                             "loadout pack 1\r\nloadout 1\r\nmodified-weapons "
                             "0\r\nvariable\t1\t0-0000000000000000\tX\r\n")),
       "not one this loadout reads"},
      {"a slot that is none",
       test::RawZip(Replaced("loadout-pack.txt",
                             "loadout pack 1\r\nloadout 1\r\nmodified-weapons "
                             "0\r\nvariant\t17\t0-0000000000000000\tX\r\n")),
       "not one this loadout reads"},
  };
  // Windows takes the two for one name, as its file systems fold every script's letters.
  if (platform::IsWindows()) {
    // The two names are É and é in UTF-8, which differ in their second byte, 0x89 against 0xC9's
    // lower-case partner 0xA9. Folding A to Z alone would miss the clash.
    Entries accents = With({"variants/1/Gold/\xC3\x89.bmp", "x"});
    accents.emplace_back("variants/1/Gold/\xC3\xA9.bmp", "y");
    packs.push_back(
        {"names that clash by case beyond ASCII", test::RawZip(accents), "letter case alone"});
  }
  return packs;
}

namespace {

TEST(PackReader, EveryKindOfHarmIsRefusedWhole) {
  for (const HostilePack& c : HostilePacks()) {
    SCOPED_TRACE(c.what);
    const PackContents pack = ReadPack(c.zip);
    EXPECT_FALSE(pack.Taken());
    EXPECT_NE(pack.refusal.find(c.told), std::string::npos) << pack.refusal;
    // A refusal must hand over no variants at all, not even "Gold" and "Camo", which are sound in
    // many of these packs. A caller that went on to the list would then find nothing to write.
    EXPECT_TRUE(pack.variants.empty());
  }
}

}  // namespace
}  // namespace loadout
