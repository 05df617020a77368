#include "library/selection.h"

#include "library/install_layout.h"
#include "platform/text.h"

namespace loadout {

bool IsStorableVariantName(const std::string& name) {
  return name.find_first_of("\r\n") == std::string::npos;
}

namespace {

void ReadSelectionLines(platform::TextReader& reader, ModSelection& selection) {
  // One line ahead: after the sixteen names the buffer holds line 17.
  std::string lineBuffer = reader.NextLine();
  for (auto [slot, variant] : selection.variants) {
    variant = lineBuffer;
    lineBuffer = reader.NextLine();
  }
  if (lineBuffer == "1") selection.useModifiedWeapons = true;
}

// The seventeen lines of the selection file, CRLF after each.
std::string SelectionFileText(const ModSelection& selection) {
  std::string text;
  for (const auto [slot, variant] : selection.variants) platform::AppendLine(text, variant);
  platform::AppendLine(text, selection.useModifiedWeapons ? "1" : "0");
  return text;
}

}  // namespace

void ReadSelectionFile(platform::Files& files, const std::string& libraryRoot,
                       ModSelection& selection) {
  platform::TextReader reader = files.OpenText(SelectionFilePath(libraryRoot));
  ReadSelectionLines(reader, selection);
}

platform::Result ReadSelectionFrom(platform::Files& files, const std::string& path,
                                   ModSelection& selection) {
  if (!files.IsFile(path)) return platform::Result::Fail("there is no such file");
  platform::TextReader reader = files.OpenText(path);
  if (!reader.IsOpen()) {
    return platform::Result::Fail(reader.Problem().empty() ? "it cannot be opened"
                                                           : reader.Problem());
  }
  ReadSelectionLines(reader, selection);
  if (!reader.Problem().empty()) return platform::Result::Fail(reader.Problem());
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
