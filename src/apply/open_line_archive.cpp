#include "apply/open_line_archive.h"

#include <set>

#include "library/game_layout.h"
#include "platform/text.h"

namespace loadout {

std::string OpenLineArchivePath(const std::string& modName) {
  return std::string(kModsFolder) + "\\" + modName + ".smod";
}

std::string OpenLineEntryName(std::string_view tail) {
  if (tail == kWeaponStatsTail || tail.size() < 2 || tail.front() != '\\') return {};
  const std::size_t last = tail.rfind('\\');
  std::string name =
      platform::AsciiLower(tail.substr(1, last)) + std::string(tail.substr(last + 1));
  for (char& c : name) c = c == '\\' ? '/' : c;
  return name;
}

archive::ZipPacked BuildOpenLineArchive(const std::string& base,
                                        const std::vector<archive::ZipEntry>& files) {
  std::vector<archive::ZipEntry> entries;
  if (!base.empty()) {
    archive::ZipUnpacked unpacked = archive::UnpackZip(base);
    if (!unpacked.Done()) return {{}, "the mod's own archive cannot be read: " + unpacked.failure};
    std::set<std::string> taken;
    for (const archive::ZipEntry& file : files) taken.insert(platform::AsciiLower(file.name));
    for (archive::ZipEntry& entry : unpacked.entries) {
      if (taken.count(platform::AsciiLower(entry.name)) == 0) entries.push_back(std::move(entry));
    }
  }
  entries.insert(entries.end(), files.begin(), files.end());
  return archive::PackZip(entries);
}

}  // namespace loadout
