#include "library/selection.h"

#include "library/install_layout.h"

namespace loadout {

bool IsStorableVariantName(const std::string& name) {
  return name.find_first_of("\r\n") == std::string::npos;
}

void ReadSelectionFile(platform::Files& files, const std::string& libraryRoot,
                       ModSelection& selection) {
  platform::TextReader reader = files.OpenText(SelectionFilePath(libraryRoot));
  // One line ahead: after the sixteen names the buffer holds line 17.
  std::string lineBuffer = reader.NextLine();
  for (auto [slot, variant] : selection.variants) {
    variant = lineBuffer;
    lineBuffer = reader.NextLine();
  }
  if (lineBuffer == "1") selection.useModifiedWeapons = true;
}

namespace {

// The seventeen lines of the selection file, CRLF after each.
std::string SelectionFileText(const ModSelection& selection) {
  std::string text;
  for (const auto [slot, variant] : selection.variants) platform::AppendLine(text, variant);
  platform::AppendLine(text, selection.useModifiedWeapons ? "1" : "0");
  return text;
}

}  // namespace

platform::Result WriteSelectionFile(platform::Files& files, const std::string& libraryRoot,
                                    const ModSelection& selection) {
  return files.Replace(SelectionFilePath(libraryRoot), SelectionFileText(selection));
}

}  // namespace loadout
