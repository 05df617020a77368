#include "library/sound_format.h"

#include <cstdint>

namespace loadout {

namespace {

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
  return {};
}

}  // namespace

bool EndsWithWav(std::string_view tail) {
  if (tail.size() < 4) return false;
  std::string end(tail.substr(tail.size() - 4));
  for (char& c : end) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return end == ".wav";
}

std::string WavProblem(std::string_view bytes) {
  if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE") {
    return "not a RIFF/WAVE file";
  }
  std::string_view fmt;
  bool haveFormat = false;
  // Chunks follow one another, each padded to an even size.
  for (std::size_t at = 12; at + 8 <= bytes.size();) {
    const std::string_view id = bytes.substr(at, 4);
    const std::uint64_t size = Le(bytes, at + 4, 4);
    const std::size_t left = bytes.size() - at - 8;
    if (id == "data") {
      if (!haveFormat) return "no format chunk (\"fmt \") before its data";
      if (size > left) {
        return "its data chunk claims " + std::to_string(size) + " bytes, the file holds " +
               std::to_string(left);
      }
      return FormatProblem(fmt);
    }
    if (size > left) break;
    if (id == "fmt ") {
      fmt = bytes.substr(at + 8, size);
      haveFormat = true;
    }
    at += 8 + size + (size & 1);
  }
  return haveFormat ? "no data chunk" : "no format chunk (\"fmt \")";
}

}  // namespace loadout
