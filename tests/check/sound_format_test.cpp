// The sounds the game can load, judged from a WAV's chunks: one table, each rule a row.
#include <gtest/gtest.h>

#include <cstdint>

#include "library/animation_format.h"
#include "library/file_judges.h"
#include "library/sound_format.h"
#include "platform/os_files.h"
#include "support/temp_tree.h"

namespace loadout {
namespace {

// Gives the low `size` bytes of the value, lowest first, as RIFF stores its numbers: Le(22050, 4)
// is 0x5622 and comes out as 22 56 00 00. Size must stay at 4 or below, since a shift by 32 or
// more is undefined for this type.
std::string Le(std::uint32_t value, int size) {
  std::string bytes;
  for (int i = 0; i < size; ++i) bytes += static_cast<char>(value >> (8 * i) & 0xff);
  return bytes;
}

// The size field counts the body without its padding, while the chunk itself takes an even number
// of bytes. The body "odd" is stored with size 3 and a zero byte after it, so a reader must step
// over 4 bytes to find the next chunk.
std::string Chunk(const std::string& id, const std::string& body) {
  return id + Le(static_cast<std::uint32_t>(body.size()), 4) + body +
         (body.size() % 2 != 0 ? std::string(1, '\0') : "");
}

// Builds the 16 bytes of a plain format chunk at a fixed rate of 22050. For 16-bit mono the block
// is 1 * 16 / 8 = 2 bytes and the byte rate 44100. The division drops a remainder, so 12-bit mono
// gets a block of 1.
std::string Format(std::uint32_t format, std::uint32_t channels, std::uint32_t bits) {
  const std::uint32_t block = channels * bits / 8;
  return Le(format, 2) + Le(channels, 2) + Le(22050, 4) + Le(22050 * block, 4) + Le(block, 2) +
         Le(bits, 2);
}

// WAVE_FORMAT_EXTENSIBLE: the real format is the first field of the sub-format GUID.
std::string Extensible(std::uint32_t format, std::uint32_t channels, std::uint32_t bits) {
  // The parts add up to 16 + 2 + 2 + 4 + 2 + 14 = 40 bytes, with the real format at offset 24.
  // That is why a row below can cut the body to 26 bytes and still leave that field whole.
  return Format(0xfffe, channels, bits) + Le(22, 2) + Le(bits, 2) + Le(0, 4) + Le(format, 2) +
         std::string(14, '\x01');
}

// The RIFF size counts what follows it: the 4 bytes of "WAVE" and the chunks, not the 8 bytes of
// "RIFF" and the size itself.
std::string Wave(const std::string& chunks) {
  return "RIFF" + Le(static_cast<std::uint32_t>(4 + chunks.size()), 4) + "WAVE" + chunks;
}

const std::string kSamples(64, '\x10');

// Runs each table row through WavProblem, starting from a good file and changing one thing at a
// time. Numbers in the expected texts follow from the helpers: after the header of the oversized
// format chunk come 16 bytes of format and a data chunk of 8 + 64, hence "holds 88".
TEST(SoundFormat, EachRuleOfTheGamesLoader) {
  const struct {
    const char* what;
    std::string bytes;
    const char* problem;  // in the text; empty: the game loads it
  } cases[] = {
      {"16-bit mono", Wave(Chunk("fmt ", Format(1, 1, 16)) + Chunk("data", kSamples)), ""},
      {"8-bit stereo", Wave(Chunk("fmt ", Format(1, 2, 8)) + Chunk("data", kSamples)), ""},
      {"32-bit float", Wave(Chunk("fmt ", Format(3, 1, 32)) + Chunk("data", kSamples)), ""},
      {"extensible 16-bit", Wave(Chunk("fmt ", Extensible(1, 2, 16)) + Chunk("data", kSamples)),
       ""},
      {"a plain format with extra bytes",
       Wave(Chunk("fmt ", Format(1, 1, 16) + std::string(12, '\x07')) + Chunk("data", kSamples)),
       ""},
      {"an odd chunk before, padded",
       Wave(Chunk("LIST", "odd") + Chunk("fmt ", Format(1, 1, 16)) + Chunk("data", kSamples)), ""},
      {"a data chunk of odd size at the end",
       Wave(Chunk("fmt ", Format(1, 1, 8)) + "data" + Le(3, 4) + "abc"), ""},
      {"not RIFF", "RIFX" + Wave(Chunk("fmt ", Format(1, 1, 16))).substr(4), "not a RIFF/WAVE"},
      {"not WAVE", "RIFF" + Le(4, 4) + "AVI ", "not a RIFF/WAVE"},
      {"cut before its kind", "RIFF\x04", "not a RIFF/WAVE"},
      {"no format chunk", Wave(Chunk("data", kSamples)), "no format chunk"},
      {"the format after the data", Wave(Chunk("data", kSamples) + Chunk("fmt ", Format(1, 1, 16))),
       "no format chunk"},
      {"no data chunk", Wave(Chunk("fmt ", Format(1, 1, 16)) + Chunk("LIST", "info")),
       "no data chunk"},
      {"a data chunk longer than the file",
       Wave(Chunk("fmt ", Format(1, 1, 16)) + "data" + Le(65, 4) + kSamples),
       "its data chunk claims 65 bytes, the file holds 64"},
      {"a format chunk cut short",
       Wave(Chunk("fmt ", Format(1, 1, 16).substr(0, 14)) + Chunk("data", kSamples)), "cut short"},
      {"24-bit integers", Wave(Chunk("fmt ", Format(1, 1, 24)) + Chunk("data", kSamples)),
       "24-bit integer samples"},
      {"32-bit integers", Wave(Chunk("fmt ", Format(1, 2, 32)) + Chunk("data", kSamples)),
       "32-bit integer samples"},
      {"extensible 24-bit", Wave(Chunk("fmt ", Extensible(1, 2, 24)) + Chunk("data", kSamples)),
       "24-bit integer samples"},
      {"extensible cut after its format",
       Wave(Chunk("fmt ", Extensible(1, 2, 24).substr(0, 26)) + Chunk("data", kSamples)),
       "24-bit integer samples"},
      {"a chunk longer than the file before the data",
       Wave(Chunk("fmt ", Format(1, 1, 16)) + "LIST" + Le(1000, 4) + "data"), "no data chunk"},
      {"64-bit float", Wave(Chunk("fmt ", Format(3, 1, 64)) + Chunk("data", kSamples)),
       "64-bit float samples"},
      {"ADPCM", Wave(Chunk("fmt ", Format(2, 1, 4)) + Chunk("data", kSamples)),
       "format 2, not PCM"},
      {"six channels", Wave(Chunk("fmt ", Format(1, 6, 16)) + Chunk("data", kSamples)),
       "6 channels"},
      {"no channels", Wave(Chunk("fmt ", Format(1, 0, 16)) + Chunk("data", kSamples)),
       "0 channels"},
      {"12-bit integers", Wave(Chunk("fmt ", Format(1, 1, 12)) + Chunk("data", kSamples)),
       "12-bit integer samples"},
      {"20-bit integers", Wave(Chunk("fmt ", Format(1, 1, 20)) + Chunk("data", kSamples)),
       "20-bit integer samples"},
      {"a sample rate of 0",
       Wave(Chunk("fmt ", Le(1, 2) + Le(1, 2) + Le(0, 4) + Le(0, 4) + Le(2, 2) + Le(16, 2)) +
            Chunk("data", kSamples)),
       "a sample rate of 0"},
      {"a format chunk longer than the file",
       Wave("fmt " + Le(0xffffffff, 4) + Format(1, 1, 16) + Chunk("data", kSamples)),
       "its format chunk claims 4294967295 bytes, the file holds 88"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string problem = WavProblem(c.bytes);
    if (std::string(c.problem).empty()) {
      // The empty case needs a comparison of its own, because a search for an empty text succeeds
      // in whatever string it is given and would let a wrongly refused sound pass.
      EXPECT_EQ(problem, "");
    } else {
      EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
    }
  }
  // The ending is matched in either letter case, must be the whole extension, and needs its dot.
  EXPECT_TRUE(EndsWithWav("\\sfx\\AK74-FIRE.WAV"));
  EXPECT_FALSE(EndsWithWav("\\sfx\\ak74-fire.wave"));
  EXPECT_FALSE(EndsWithWav("wav"));
}

// What a player is handed: the form from the format chunk, and the data chunk's bytes alone.
TEST(SoundFormat, ASoundsSamplesAreItsDataChunkInItsForm) {
  const struct {
    std::string wav;
    int channels;
    int bits;
    std::string samples;
  } cases[] = {
      {Wave(Chunk("fmt ", Format(1, 1, 8)) + Chunk("data", "abc") + Chunk("LIST", "info")), 1, 8,
       "abc"},
      {Wave(Chunk("LIST", "x") + Chunk("fmt ", Format(1, 2, 16)) + Chunk("data", "abcd")), 2, 16,
       "abcd"},
      {Wave(Chunk("fmt ", Format(3, 2, 32)) + Chunk("data", "12345678")), 2, 32, "12345678"},
  };
  for (const auto& c : cases) {
    // The first row's data body has 3 bytes and so is followed by a padding zero. The expected
    // "abc" shows that the samples end at the chunk's stated size, without the padding or the LIST
    // chunk behind it.
    const WavSamples sound = ReadWavSamples(c.wav);
    EXPECT_EQ(sound.rate, 22050);
    EXPECT_EQ(sound.channels, c.channels);
    EXPECT_EQ(sound.bits, c.bits);
    EXPECT_EQ(sound.samples, c.samples);
  }
  // A sound the game cannot load is handed to no player.
  EXPECT_EQ(ReadWavSamples(Wave(Chunk("fmt ", Format(1, 1, 24)) + Chunk("data", "abc"))).rate, 0);
  // A rate of 0 is how a refused sound is told from a readable one.
  EXPECT_EQ(ReadWavSamples("RIFX").rate, 0);
}

// A file is read to be judged up to its kind's limit: one at the limit is judged as any, one past
// it is named as not read.
TEST(FileJudges, AFileIsJudgedUpToItsKindsSizeLimit) {
  // The format chunk with its header: 8 + 16 = 24 bytes.
  const std::string wavHead = Chunk("fmt ", Format(1, 1, 16));
  // Makes a WAV of exactly `size` bytes by taking off the 12 bytes up to "WAVE", the format chunk
  // and the 8-byte data header. An odd size would gain a padding byte and come out one longer,
  // which is why the row past the limit adds 2 and not 1.
  const auto wav = [&](std::size_t size) {
    return Wave(wavHead + Chunk("data", std::string(size - 12 - wavHead.size() - 8, '\x10')));
  };
  // Fills up with line ends after ENDFILE, so the animation stays complete at whatever length is
  // asked for. Text has no padding rule, so one byte past the limit can be made exactly.
  const auto animation = [](std::size_t size) {
    std::string text = "1\n0.5\n0\n1\nENDFILE\n";
    return text + std::string(size - text.size(), '\n');
  };
  const struct {
    const char* file;
    std::string bytes;
    bool read;
  } rows[] = {
      {"sfx/at.wav", wav(kMaxSoundFileBytes), true},
      {"sfx/past.wav", wav(kMaxSoundFileBytes + 2), false},
      {"anims/at.poa", animation(kMaxAnimationFileBytes), true},
      {"anims/past.poa", animation(kMaxAnimationFileBytes + 1), false},
  };
  test::TempTree tree;
  platform::OsFiles files;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.file);
    const std::string path = tree.Write(row.file, row.bytes).string();
    const std::vector<FileProblem> problems = JudgeVariantFile(files, path, row.file);
    if (row.read) {
      // The streamed text is evaluated only when the expectation fails, so front() is not called
      // on an empty vector.
      EXPECT_TRUE(problems.empty()) << problems.front().what;
    } else {
      // Must be an ASSERT: it leaves the test when there is no problem to look at, before front()
      // is called.
      ASSERT_EQ(problems.size(), 1u);
      EXPECT_NE(problems.front().what.find("cannot be read"), std::string::npos)
          << problems.front().what;
    }
    // Removed at the end of each round, so that one file of the limit's size lies on the disk at a
    // time.
    std::filesystem::remove(path);
  }
}

}  // namespace
}  // namespace loadout
