/*
 * Keeps an on-off option as one line of text in the records folder; only an exact "clean=1" reads
 * as on.
 */
#include "library/clean_option.h"

#include "library/game_layout.h"
#include "platform/text.h"

namespace loadout {

bool ReadCleanOption(platform::Files& files) {
  return files.OpenText(CleanOptionPath()).NextLine() == "clean=1";
}

platform::Result WriteCleanOption(platform::Files& files, bool clean) {
  std::string text;
  platform::AppendLine(text, clean ? "clean=1" : "clean=0");
  // Made first; if that fails, the file is not tried.
  const platform::Result folder = files.MakeFolder(std::string(kRecordsFolder));
  return folder.Done() ? files.Replace(CleanOptionPath(), text) : folder;
}

}  // namespace loadout
