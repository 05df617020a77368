// Whether the bytes of a ".wav" make a sound the game can load, judged from its chunks as the
// game's loader reads them: a RIFF/WAVE file with a format chunk and a data chunk inside the file,
// 8-bit unsigned, 16-bit signed or 32-bit float samples, mono or stereo.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace loadout {

// A sound larger than this is not read to be judged.
inline constexpr std::size_t kMaxSoundFileBytes = 64u << 20;

// What to do about a sound the game cannot load.
inline constexpr char kSoundFix[] = "save it again as a WAV of 16-bit PCM, mono or stereo";

// Whether a file's name ends in ".wav", in any letter case.
bool EndsWithWav(std::string_view tail);

// Why the game cannot load the sound; empty when it can.
std::string WavProblem(std::string_view bytes);

// A sound the game can load, as a player takes it.
struct WavSamples {
  int rate = 0;      // samples a second
  int channels = 0;  // 1 or 2
  int bits = 0;      // 8 (unsigned), 16 (signed) or 32 (float)
  std::string_view samples;
};

// The samples of a sound the game can load; `rate` 0 where it cannot.
WavSamples ReadWavSamples(std::string_view bytes);

}  // namespace loadout
