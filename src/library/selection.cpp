/*
 * Turns a ModSelection into the lines of a selection file and back. Both writers build the whole
 * text first and hand it to Files::Replace, and both readers fill the names through the same line
 * loop. They differ in strictness: the reader of the file under the library root takes what it
 * finds, while the reader of a user-chosen path checks the shape and reports failures.
 */
#include "library/selection.h"

#include "library/install_layout.h"
#include "platform/text.h"

namespace loadout {

bool IsStorableVariantName(const std::string& name) {
  return name.find_first_of("\r\n") == std::string::npos;
}

namespace {

// Returns line 17.
std::string ReadSelectionLines(platform::TextReader& reader, ModSelection& selection) {
  // One line ahead: after the sixteen names the buffer holds line 17.
  std::string lineBuffer = reader.NextLine();
  for (auto [slot, variant] : selection.variants) {
    variant = lineBuffer;
    lineBuffer = reader.NextLine();
  }
  if (lineBuffer == "1") selection.useModifiedWeapons = true;
  return lineBuffer;
}

// A preset is a file of the user's choosing: one that is no selection file (a note, a file of
// another tool's) must not pass for sixteen odd names.
bool EndsLikeASelectionFile(platform::TextReader& reader, const std::string& line17) {
  if (line17 != "0" && line17 != "1") return false;
  // Blank lines after the flag are accepted; one line with text in it refuses the file.
  while (!reader.AtEnd()) {
    if (!reader.NextLine().empty()) return false;
  }
  return true;
}

}  // namespace

std::string SelectionFileText(const ModSelection& selection) {
  std::string text;
  for (const auto [slot, variant] : selection.variants) platform::AppendLine(text, variant);
  platform::AppendLine(text, selection.useModifiedWeapons ? "1" : "0");
  return text;
}

void ReadSelectionFile(platform::Files& files, const std::string& libraryRoot,
                       ModSelection& selection) {
  platform::TextReader reader = files.OpenText(SelectionFilePath(libraryRoot));
  ReadSelectionLines(reader, selection);
}

platform::Result ReadSelectionFrom(platform::Files& files, const std::string& path,
                                   ModSelection& selection) {
  if (files.IsFolder(path)) return platform::Result::Fail("it is a folder");
  platform::TextReader reader = files.OpenText(path);
  if (!reader.IsOpen()) {
    return platform::Result::Fail(reader.Problem().empty() ? "there is no such file"
                                                           : reader.Problem());
  }
  // Read into a fresh selection, whose flag starts false: the line loop only ever sets the flag,
  // so a "0" in the file could not clear one already set in the caller's.
  ModSelection read;
  const std::string line17 = ReadSelectionLines(reader, read);
  const bool shaped = EndsLikeASelectionFile(reader, line17);
  // Asked after the shape check, which may read on to the end, and before its verdict is used, so
  // that a read error is reported as itself and not as a wrong format.
  if (!reader.Problem().empty()) return platform::Result::Fail(reader.Problem());
  if (!shaped) {
    return platform::Result::Fail(
        "it is no selection file, which holds sixteen variant names, one per line, then 1 or 0 "
        "for Use Modified Weapons, and nothing after (loadout-cli save writes one)");
  }
  selection = read;
  return platform::Result::Ok();
}

platform::Result WriteSelectionTo(platform::Files& files, const std::string& path,
                                  const ModSelection& selection) {
  return files.Replace(path, SelectionFileText(selection));
}

platform::Result WriteSelectionFile(platform::Files& files, const std::string& libraryRoot,
                                    const ModSelection& selection) {
  return WriteSelectionTo(files, SelectionFilePath(libraryRoot), selection);
}

}  // namespace loadout
