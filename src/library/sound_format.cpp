/*
 * Judges a WAV in two steps: a walk over the chunks finds the format and data chunks, then the
 * format fields are checked against what the game plays. The check for a problem and the reading
 * of samples share both steps, so they accept the same files. Nothing is copied or decoded.
 */
#include "library/sound_format.h"

#include <algorithm>
#include <cstdint>

namespace loadout {

namespace {

// Reads a little-endian number from its last byte down: 44 AC 00 00 gives 0xAC44, 44100. The
// caller must have checked that `size` bytes, at most 4, lie at `at`.
std::uint32_t Le(std::string_view bytes, std::size_t at, int size) {
  std::uint32_t value = 0;
  for (int i = size - 1; i >= 0; --i) {
    value = value << 8 | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
  }
  return value;
}

constexpr std::uint32_t kPcm = 1;
constexpr std::uint32_t kFloat = 3;
constexpr std::uint32_t kExtensible = 0xfffe;  // the real format is the first field of its GUID

std::string FormatProblem(std::string_view fmt) {
  if (fmt.size() < 16) return "its format chunk is cut short";
  std::uint32_t format = Le(fmt, 0, 2);
  // The field ends at byte 26. A shorter extensible chunk keeps 0xfffe and is refused as format
  // 65534.
  if (format == kExtensible && fmt.size() >= 26) format = Le(fmt, 24, 2);
  const std::uint32_t channels = Le(fmt, 2, 2);
  const std::uint32_t bits = Le(fmt, 14, 2);
  const bool loads =
      (format == kPcm && (bits == 8 || bits == 16)) || (format == kFloat && bits == 32);
  if (!loads) {
    if (format == kPcm)
      return std::to_string(bits) + "-bit integer samples, which the game cannot play";
    if (format == kFloat)
      return std::to_string(bits) + "-bit float samples, which the game cannot play";
    return "its samples are in format " + std::to_string(format) + ", not PCM";
  }
  if (channels < 1 || channels > 2) {
    return std::to_string(channels) + " channels; the game plays mono or stereo";
  }
  if (Le(fmt, 4, 4) == 0) return "a sample rate of 0, at which no sound plays";
  return {};
}

}  // namespace

bool EndsWithWav(std::string_view tail) {
  if (tail.size() < 4) return false;
  std::string end(tail.substr(tail.size() - 4));
  for (char& c : end) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return end == ".wav";
}

namespace {

// Where a WAV's chunks lie, as far as the game's loader reads them.
struct WavLayout {
  std::string problem;  // why the chunks are not those of a sound; empty when they are
  std::string_view fmt;
  std::size_t dataAt = 0;  // the data chunk's header
  std::size_t dataSize = 0;
};

// Stops at the first data chunk, so a format chunk has to come before it; of several format chunks
// the last one before the data counts.
WavLayout Layout(std::string_view bytes) {
  WavLayout layout;
  if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE") {
    layout.problem = "not a RIFF/WAVE file";
    return layout;
  }
  bool haveFormat = false;
  // Chunks follow one another, each padded to an even size.
  for (std::size_t at = 12; at + 8 <= bytes.size();) {
    const std::string_view id = bytes.substr(at, 4);
    const std::uint64_t size = Le(bytes, at + 4, 4);
    // Cannot wrap below zero, since the loop condition guarantees the 8 header bytes.
    const std::size_t left = bytes.size() - at - 8;
    if (id == "data") {
      if (!haveFormat) {
        layout.problem = "no format chunk (\"fmt \") before its data";
      } else if (size > left) {
        layout.problem = "its data chunk claims " + std::to_string(size) +
                         " bytes, the file holds " + std::to_string(left);
      }
      layout.dataAt = at;
      layout.dataSize = static_cast<std::size_t>(size);
      return layout;
    }
    // Any other oversized chunk ends the walk, and the message then names the chunk still lacking.
    if (size > left) {
      if (id == "fmt ") {
        layout.problem = "its format chunk claims " + std::to_string(size) +
                         " bytes, the file holds " + std::to_string(left);
        return layout;
      }
      break;
    }
    if (id == "fmt ") {
      layout.fmt = bytes.substr(at + 8, size);
      haveFormat = true;
    }
    // A 5-byte chunk advances 8 + 5 + 1 = 14. The pad byte may carry `at` past the end, which the
    // loop condition catches.
    at += 8 + size + (size & 1);
  }
  layout.problem = haveFormat ? "no data chunk" : "no format chunk (\"fmt \")";
  return layout;
}

}  // namespace

std::string WavProblem(std::string_view bytes) {
  const WavLayout layout = Layout(bytes);
  return layout.problem.empty() ? FormatProblem(layout.fmt) : layout.problem;
}

WavSamples ReadWavSamples(std::string_view bytes) {
  const WavLayout layout = Layout(bytes);
  // A sample rate of 0 is itself a format problem, so a returned rate of 0 can only mean refusal.
  if (!layout.problem.empty() || !FormatProblem(layout.fmt).empty()) return {};
  WavSamples sound;
  sound.rate = static_cast<int>(Le(layout.fmt, 4, 4));
  sound.channels = static_cast<int>(Le(layout.fmt, 2, 2));
  sound.bits = static_cast<int>(Le(layout.fmt, 14, 2));
  // A view into the caller's bytes, which must outlive the result; the walk has already checked
  // that the size fits.
  sound.samples = bytes.substr(layout.dataAt + 8, layout.dataSize);
  return sound;
}

}  // namespace loadout
