// Zip archives as the open-source game line reads its mods: what goes in comes out, byte for byte,
// every entry deflated, and no name the game would refuse or place wrongly.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>

#include "archive/zip_archive.h"
#include "support/raw_zip.h"

namespace loadout::archive {
namespace {

using test::RawZip;
using test::Renamed;
using test::Understated;

std::string Random(std::size_t size, unsigned seed) {
  std::mt19937 random(seed);
  std::string bytes(size, '\0');
  for (char& byte : bytes) byte = static_cast<char>(random());
  return bytes;
}

std::vector<ZipEntry> Sample() {
  return {{"weapons-gfx/ak74.bmp", "BM" + std::string(70000, 'x') + "end"},
          {"sfx/mp5-fire.wav", Random(200 * 1024, 1)},
          {"txt/empty.txt", ""},
          {"txt/one.txt", "1"},
          {"gostek-gfx/team2/klata.bmp", Random(17, 2)},
          {"anims/Stoi.poa", "ENDFILE\r\n"},
          {"interface-gfx/guns/Зелёный.bmp", "green"}};
}

std::uint16_t Le16(const std::string& bytes, std::size_t at) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) |
                                    static_cast<unsigned char>(bytes[at + 1]) << 8);
}

// Read from the archive's own central directory, not through the library that wrote it.
struct Central {
  std::string name;
  int method;
};
std::vector<Central> CentralDirectory(const std::string& zip) {
  std::vector<Central> entries;
  for (std::size_t at = zip.find("PK\x01\x02"); at != std::string::npos;
       at = zip.find("PK\x01\x02", at + 46)) {
    entries.push_back({zip.substr(at + 46, Le16(zip, at + 28)), Le16(zip, at + 10)});
  }
  return entries;
}

TEST(ZipArchive, WhatGoesInComesOutByteForByteInOrder) {
  for (const std::vector<ZipEntry>& entries :
       {Sample(), std::vector<ZipEntry>{}, std::vector<ZipEntry>{{"one", "x"}}}) {
    SCOPED_TRACE(entries.size());
    const ZipPacked packed = PackZip(entries);
    ASSERT_TRUE(packed.Done()) << packed.failure;
    const ZipUnpacked unpacked = UnpackZip(packed.bytes);
    ASSERT_TRUE(unpacked.Done()) << unpacked.failure;
    ASSERT_EQ(unpacked.entries.size(), entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
      EXPECT_EQ(unpacked.entries[i].name, entries[i].name);
      EXPECT_TRUE(unpacked.entries[i].bytes == entries[i].bytes) << entries[i].name;
    }
    EXPECT_EQ(PackZip(entries).bytes, packed.bytes) << "the same entries give the same archive";
  }
}

// The game reads a method other than deflate as garbage, a "\" as insecure, and has no use for
// folder entries.
TEST(ZipArchive, EveryEntryIsDeflatedUnderItsOwnNameAndNoFolderIsStored) {
  const ZipPacked packed = PackZip(Sample());
  ASSERT_TRUE(packed.Done()) << packed.failure;
  const std::vector<Central> central = CentralDirectory(packed.bytes);
  ASSERT_EQ(central.size(), Sample().size());
  for (std::size_t i = 0; i < central.size(); ++i) {
    EXPECT_EQ(central[i].name, Sample()[i].name);
    EXPECT_EQ(central[i].method, 8) << central[i].name;
  }
  EXPECT_LT(packed.bytes.size(), 200 * 1024 + 30000u) << "the repeated bytes were compressed";
}

TEST(ZipArchive, ANameTheGameWouldRefuseOrPlaceElsewhereMakesNoArchive) {
  const std::pair<const char*, const char*> cases[] = {
      {"", "is no file name"},
      {"/sfx/a.wav", "is no file name"},
      {"sfx/", "is no file name"},
      {"sfx\\a.wav", "holds \"\\\""},
      {"../a.wav", "is no plain path"},
      {"sfx/../../a.wav", "is no plain path"},
      {"sfx//a.wav", "is no plain path"},
      {"./a.wav", "is no plain path"},
  };
  for (const auto& [name, said] : cases) {
    SCOPED_TRACE(name);
    const ZipPacked packed = PackZip({{"fine.txt", "x"}, {name, "bad"}});
    EXPECT_FALSE(packed.Done());
    EXPECT_TRUE(packed.bytes.empty());
    EXPECT_NE(packed.failure.find(said), std::string::npos) << packed.failure;
  }
  const ZipPacked twice = PackZip({{"a.txt", "1"}, {"b.txt", "2"}, {"a.txt", "3"}});
  EXPECT_NE(twice.failure.find("\"a.txt\" comes twice"), std::string::npos) << twice.failure;
}

// A damaged archive gives no entries at all, never some of them or bytes that fail their checksum.
TEST(ZipArchive, ADamagedArchiveIsToldAndGivesNothing) {
  const std::string whole = PackZip(Sample()).bytes;
  std::string flipped = whole;
  const std::size_t data = whole.find("PK\x03\x04", 10) - 20;  // inside the first entry's data
  flipped[data] = static_cast<char>(flipped[data] ^ 0x55);
  const std::pair<const char*, std::string> cases[] = {
      {"not a zip", "hello"},
      {"empty", ""},
      {"cut short", whole.substr(0, whole.size() / 2)},
      {"a byte changed in the data", flipped},
  };
  for (const auto& [what, bytes] : cases) {
    SCOPED_TRACE(what);
    const ZipUnpacked unpacked = UnpackZip(bytes);
    EXPECT_FALSE(unpacked.Done());
    EXPECT_TRUE(unpacked.entries.empty());
  }
}

// An archive from outside is refused whole, before it can fill the memory or lead a name astray.
TEST(ZipArchive, AnArchiveThatCouldDoHarmIsRefusedWhole) {
  UnpackLimits small;
  small.maxEntries = 3;
  small.maxEntryBytes = 100;
  small.maxTotalBytes = 150;
  const std::string hundred(100, 'x');
  const std::string bomb(8u << 20, '\0');  // deflates a thousand times over
  const struct {
    const char* what;
    std::string zip;
    UnpackLimits limits;
    const char* told;
  } cases[] = {
      {"a name that climbs out", RawZip({{"../x.bmp", "x"}}), {}, "no plain path"},
      {"a name below a climb", RawZip({{"sfx/../../x.wav", "x"}}), {}, "no plain path"},
      {"a rooted name", RawZip({{"/etc/x", "x"}}), {}, "no file name"},
      {"a backslash", RawZip({{"sfx\\x.wav", "x"}}), {}, "\\"},
      {"an empty part", RawZip({{"sfx//x.wav", "x"}}), {}, "no plain path"},
      {"a link", RawZip({{"sfx/x.wav", "/etc/passwd"}}, 0120777), {}, "is a link"},
      {"a name twice",
       Renamed(RawZip({{"sfx/a.wav", "1"}, {"sfx/b.wav", "2"}}), "sfx/b", "sfx/a"),
       {},
       "that can be read"},  // libzip refuses it
      {"too many entries", RawZip({{"a", "1"}, {"b", "2"}, {"c", "3"}, {"d", "4"}}), small,
       "4 entries, more than 3"},
      {"an entry too large", RawZip({{"a", hundred + "y"}}), small, "101 bytes, more than 100"},
      {"too many bytes in all", RawZip({{"a", hundred}, {"b", hundred}}), small,
       "more than 150 bytes"},
      {"a bomb", RawZip({{"a", bomb}}), {}, "times over"},
      {"more than it says", Understated(RawZip({{"a", hundred}}), 10), {}, "\"a\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const ZipUnpacked unpacked = UnpackZip(c.zip, c.limits);
    EXPECT_FALSE(unpacked.Done());
    EXPECT_NE(unpacked.failure.find(c.told), std::string::npos) << unpacked.failure;
    EXPECT_TRUE(unpacked.entries.empty());
  }
  // At the limits, the same kinds of archive are read: as many entries and bytes as allowed, and
  // the most zeros judged by size alone.
  EXPECT_TRUE(UnpackZip(RawZip({{"a", hundred}}), small).Done());
  EXPECT_TRUE(UnpackZip(RawZip({{"a", "1"}, {"b", "2"}, {"c", "3"}}), small).Done());
  EXPECT_TRUE(UnpackZip(RawZip({{"a", hundred}, {"b", std::string(50, 'y')}}), small).Done());
  EXPECT_TRUE(UnpackZip(RawZip({{"sfx/x.wav", std::string(1u << 20, '\0')}})).Done());
  EXPECT_NE(UnpackZip(RawZip({{"sfx/x.wav", std::string((1u << 20) + 1, '\0')}}))
                .failure.find("times over"),
            std::string::npos);
  EXPECT_TRUE(UnpackZip(RawZip({{"sfx/", ""}, {"sfx/x.wav", "x"}})).Done());
}

}  // namespace
}  // namespace loadout::archive
