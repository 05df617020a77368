// Zip archives as the open-source game line reads its mods: what goes in comes out, byte for byte,
// every entry deflated, and no name the game would refuse or place wrongly.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>

#include <zip.h>

#include "archive/zip_archive.h"

namespace loadout::archive {
namespace {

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

// An archive as someone else may have made it: any names, and a Unix mode for each entry.
std::string RawZip(const std::vector<std::pair<std::string, std::string>>& entries,
                   zip_uint32_t mode = 0100644) {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* target = zip_source_buffer_create(nullptr, 0, 0, &error);
  zip_t* zip = zip_open_from_source(target, ZIP_TRUNCATE, &error);
  zip_source_keep(target);
  for (const auto& [name, bytes] : entries) {
    zip_source_t* data = zip_source_buffer(zip, bytes.data(), bytes.size(), 0);
    const zip_int64_t at = zip_file_add(zip, name.c_str(), data, ZIP_FL_ENC_UTF_8);
    EXPECT_GE(at, 0) << name;
    zip_file_set_external_attributes(zip, static_cast<zip_uint64_t>(at), 0, ZIP_OPSYS_UNIX,
                                     mode << 16);
  }
  EXPECT_EQ(zip_close(zip), 0);
  zip_stat_t stat;
  zip_source_stat(target, &stat);
  std::string bytes(stat.size, '\0');
  zip_source_open(target);
  zip_source_read(target, bytes.data(), stat.size);
  zip_source_close(target);
  zip_source_free(target);
  zip_error_fini(&error);
  return bytes;
}

// Every place the name is written: the entry's own header and the central directory.
std::string Renamed(std::string zip, const std::string& from, const std::string& to) {
  for (std::size_t at = zip.find(from); at != std::string::npos; at = zip.find(from, at + 1)) {
    zip.replace(at, from.size(), to);
  }
  return zip;
}

// The size the entry says it holds, in both places, cut to `size`.
std::string Understated(std::string zip, std::uint32_t size) {
  const auto put = [&zip, size](std::size_t at) {
    for (int i = 0; i < 4; ++i)
      zip[at + static_cast<std::size_t>(i)] = static_cast<char>(size >> (8 * i));
  };
  put(zip.find("PK\x03\x04") + 22);
  put(zip.find("PK\x01\x02") + 24);
  return zip;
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
  // Within the limits, the same kinds of archive are read.
  EXPECT_TRUE(UnpackZip(RawZip({{"a", hundred}}), small).Done());
  EXPECT_TRUE(UnpackZip(RawZip({{"sfx/x.wav", std::string(1u << 20, '\0')}})).Done());
  EXPECT_TRUE(UnpackZip(RawZip({{"sfx/", ""}, {"sfx/x.wav", "x"}})).Done());
}

}  // namespace
}  // namespace loadout::archive
