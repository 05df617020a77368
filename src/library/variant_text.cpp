/*
 * Reads the first lines of a variant's text files into a list of fixed length, whatever the file
 * holds, so callers can index it without counting.
 */
#include "library/variant_text.h"

#include "library/install_layout.h"
#include "library/slot_table.h"
#include "library/stat_rules.h"

namespace loadout {

VariantLines ReadVariantLines(platform::Files& files, const std::string& libraryRoot, int slot,
                              const std::string& variant, std::string_view tail,
                              std::size_t count) {
  platform::TextReader reader =
      files.OpenText(VariantFilePath(libraryRoot, SlotAt(slot), variant, tail));
  VariantLines read;
  read.lines.resize(count);
  for (std::string& line : read.lines) line = reader.NextLine();
  read.present = reader.IsOpen();
  // Asked after the reading, since a line past the limit is met only there.
  read.problem = reader.Problem();
  // Lines read before the problem are dropped too, but the list keeps its length.
  if (!read.problem.empty()) read.lines.assign(count, std::string());
  return read;
}

VariantLines ReadVariantStats(platform::Files& files, const std::string& libraryRoot, int slot,
                              const std::string& variant) {
  return ReadVariantLines(files, libraryRoot, slot, variant, kVariantStatsFile, kStatRules.size());
}

std::string GameName(const std::string& firstLine, const std::string& variant) {
  return firstLine == "0" ? variant : firstLine;
}

}  // namespace loadout
