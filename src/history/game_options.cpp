/*
 * Keeps a game folder's options in a small text file whose lines are known by position: clean,
 * then the history steps, then an optional game line. ReadGameOptions and WriteGameOptions must
 * agree on that order and on the shared keys. RememberApplyOptions reads before it writes, and
 * ServedLine falls back to detection when no line is stored.
 */
#include "history/game_options.h"

#include <charconv>

#include "library/game_layout.h"
#include "platform/text.h"

namespace loadout {

namespace {

constexpr std::string_view kStepsKey = "history-steps=";
constexpr std::string_view kLineKey = "line=";

}  // namespace

GameOptions ReadGameOptions(platform::Files& files) {
  GameOptions options;
  platform::TextReader reader = files.OpenText(CleanOptionPath());
  options.clean = reader.NextLine() == "clean=1";
  const std::string steps = reader.NextLine();
  int value = 0;
  // The whole rest of the line must be a number in range: "history-steps=25" gives 25, while
  // "history-steps=25x" stops before the end and "history-steps=1001" is over the maximum, so both
  // leave the default 10.
  if (steps.rfind(kStepsKey, 0) == 0) {
    const char* first = steps.data() + kStepsKey.size();
    const char* last = steps.data() + steps.size();
    const auto parsed = std::from_chars(first, last, value);
    // A value out of range is someone's slip: the default serves.
    if (parsed.ec == std::errc() && parsed.ptr == last && value >= 0 && value <= kMaxHistorySteps) {
      options.historySteps = value;
    }
  }
  const std::string line = reader.NextLine();
  if (line.rfind(kLineKey, 0) == 0) {
    options.line = ParseGameLine(std::string_view(line).substr(kLineKey.size()));
  }
  return options;
}

platform::Result WriteGameOptions(platform::Files& files, const GameOptions& options) {
  std::string text;
  platform::AppendLine(text, options.clean ? "clean=1" : "clean=0");
  platform::AppendLine(text, std::string(kStepsKey) + std::to_string(options.historySteps));
  // Left out when none is chosen, so that the next read leaves the option empty.
  if (options.line)
    platform::AppendLine(text, std::string(kLineKey) + GameLineName(*options.line).data());
  const platform::Result folder = files.MakeFolder(std::string(kRecordsFolder));
  return folder.Done() ? files.Replace(CleanOptionPath(), text) : folder;
}

std::optional<platform::Result> RememberApplyOptions(platform::Files& files, bool clean,
                                                     int historySteps) {
  const GameOptions stored = ReadGameOptions(files);
  // Starting from the stored options keeps the chosen game line through an Apply.
  GameOptions options = stored;
  options.clean = clean;
  options.historySteps = historySteps;
  if (options == stored) return std::nullopt;
  return WriteGameOptions(files, options);
}

GameLine ServedLine(platform::Files& files) {
  const std::optional<GameLine> chosen = ReadGameOptions(files).line;
  return chosen ? *chosen : DetectGameLine(files);
}

}  // namespace loadout
