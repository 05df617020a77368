#include "library/animation_format.h"

#include <cstdint>

#include "library/stat_rules.h"
#include "platform/text.h"

namespace loadout {

namespace {

constexpr std::string_view kEnd = "ENDFILE";
constexpr std::string_view kNextFrame = "NEXTFRAME";
// The game's table of frames and of points in a frame.
constexpr int kMaxFrames = 40;
constexpr std::int64_t kMaxPoint = 20;

// The lines as the game's reader takes them: up to a line feed, with every carriage return
// dropped wherever it stands. Past the end it reads empty lines.
class GameLines {
 public:
  explicit GameLines(std::string_view bytes) : bytes_(bytes) {}

  std::string Next() {
    ++number_;
    if (at_ >= bytes_.size()) {
      pastEnd_ = true;
      return {};
    }
    std::string line;
    for (; at_ < bytes_.size() && bytes_[at_] != '\n'; ++at_) {
      if (bytes_[at_] != '\r') line += bytes_[at_];
    }
    if (at_ < bytes_.size()) ++at_;
    return line;
  }
  // Whether a line was asked for after the last one.
  bool PastEnd() const { return pastEnd_; }
  // The number of the line read last, from 1.
  std::size_t Number() const { return number_; }

 private:
  std::string_view bytes_;
  std::size_t at_ = 0;
  std::size_t number_ = 0;
  bool pastEnd_ = false;
};

// A line a person would take for the end that the game does not: another case, blanks around it.
bool LooksLikeEnd(const std::string& line) {
  std::string_view text = line;
  while (!text.empty() && static_cast<unsigned char>(text.front()) <= ' ') text.remove_prefix(1);
  while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ') text.remove_suffix(1);
  return line != kEnd && platform::AsciiLower(text) == "endfile";
}

std::string Quoted(std::size_t number, const std::string& line) {
  return "line " + std::to_string(number) + " (\"" + platform::Abridged(line, 30) + "\")";
}

// Why the reader missed the end, where the file shows a reason.
std::string WhyNoEnd(std::string_view bytes, const std::string& nearMiss,
                     const std::string& endAsCoordinate) {
  if (!nearMiss.empty()) {
    return "; " + nearMiss +
           " is not the end to the game, which ends only at ENDFILE in capitals "
           "alone on its line";
  }
  if (!endAsCoordinate.empty()) {
    return "; its ENDFILE is read as a coordinate (" + endAsCoordinate +
           "), for each point takes four lines: its number and three coordinates";
  }
  if (bytes.empty()) return "; the file is empty";
  if (bytes.find('\n') == std::string_view::npos && bytes.find('\r') != std::string_view::npos) {
    return "; its lines end in a carriage return alone, which the game drops, so it reads the "
           "whole file as one line";
  }
  return "; it has no line ENDFILE after its last point";
}

AnimationFinding NeverEnds(std::string_view bytes, const std::string& nearMiss,
                           const std::string& endAsCoordinate) {
  return {true,
          "never ends: the game stops loading here (its reader reads until a line ENDFILE, and "
          "past the end of the file reads empty lines for ever)" +
              WhyNoEnd(bytes, nearMiss, endAsCoordinate)};
}

// Lines where a point's number should be, which the game skips with the three after each.
AnimationFinding PointsSkipped(const std::string& first, std::size_t count) {
  return {false, first + (count > 1 ? " and " + std::to_string(count - 1) + " more" : "") +
                     " should each be a point's number, 1 to " + std::to_string(kMaxPoint) +
                     ": the game skips such a line and the three after it"};
}

}  // namespace

bool EndsWithPoa(std::string_view tail) {
  return tail.size() >= 4 && platform::AsciiLower(tail.substr(tail.size() - 4)) == ".poa";
}

std::vector<AnimationFinding> JudgeAnimation(std::string_view bytes) {
  std::vector<AnimationFinding> findings;
  GameLines lines(bytes);
  int frames = 1;
  std::size_t skipped = 0;
  std::string firstSkipped;
  std::string nearMiss;
  std::string endAsCoordinate;
  for (std::string first = lines.Next(); first != kEnd; first = lines.Next()) {
    if (lines.PastEnd()) {
      findings.push_back(NeverEnds(bytes, nearMiss, endAsCoordinate));
      // Nothing else matters in a file the game never finishes reading.
      return findings;
    }
    const std::size_t at = lines.Number();
    if (nearMiss.empty() && LooksLikeEnd(first)) nearMiss = Quoted(at, first);
    if (first == kNextFrame) {
      if (frames == kMaxFrames) {
        findings.push_back({false, "more than " + std::to_string(kMaxFrames) +
                                       " frames: the game reads the first " +
                                       std::to_string(kMaxFrames) + " and stops at " +
                                       Quoted(at, first)});
        break;
      }
      ++frames;
      continue;
    }
    std::string coordinates[3];
    for (std::string& coordinate : coordinates) {
      coordinate = lines.Next();
      if (endAsCoordinate.empty() && coordinate == kEnd && !lines.PastEnd()) {
        endAsCoordinate = "line " + std::to_string(lines.Number()) + ", of the point on line " +
                          std::to_string(at);
      }
    }
    std::int64_t point = 0;
    if (!ReadsAsInteger(first, point)) point = 0;
    if (point < 1 || point > kMaxPoint) {
      if (skipped++ == 0) firstSkipped = Quoted(at, first);
      continue;
    }
    // The game reads the first and the third coordinate as numbers; the second it never reads.
    // Coordinates past the end are left to the finding that the file never ends.
    if (lines.PastEnd()) continue;
    for (const int which : {0, 2}) {
      if (ReadsAsReal(coordinates[which])) continue;
      findings.push_back({true, Quoted(at + 1 + which, coordinates[which]) +
                                    ", a coordinate of point " + std::to_string(point) +
                                    ", is no number: the game's reader stops with an "
                                    "error on it"});
      return findings;
    }
  }
  if (skipped > 0) findings.push_back(PointsSkipped(firstSkipped, skipped));
  return findings;
}

}  // namespace loadout
