#include "apply/open_line_archive.h"

#include <algorithm>
#include <map>
#include <set>

#include "library/game_layout.h"
#include "platform/text.h"

namespace loadout {

namespace {

// Files of the classic game's mod that the open-source game never asks for: it draws the MP5's
// flash from mp5-fire.bmp alone, has no empty-click sound for the Minigun, and no beer or
// walkie-talkie in a soldier's hand. Held against the game's own lists of paths by a test.
constexpr std::string_view kNotReadByOpenGame[] = {
    "weapons-gfx/fire2.bmp",        "sfx/minigun-empty.wav",      "gostek-gfx/beer.bmp",
    "gostek-gfx/beer2.bmp",         "gostek-gfx/walkie.bmp",      "gostek-gfx/walkie2.bmp",
    "gostek-gfx/team2/beer.bmp",    "gostek-gfx/team2/beer2.bmp", "gostek-gfx/team2/walkie.bmp",
    "gostek-gfx/team2/walkie2.bmp",
};

}  // namespace

bool OpenGameReads(std::string_view entryName) {
  const std::string name = platform::AsciiLower(entryName);
  for (const std::string_view unread : kNotReadByOpenGame) {
    if (name == unread) return false;
  }
  return true;
}

std::string OpenLineEntryName(std::string_view tail) {
  if (tail == kWeaponStatsTail || tail.size() < 2 || tail.front() != '\\') return {};
  const std::size_t last = tail.rfind('\\');
  std::string name =
      platform::AsciiLower(tail.substr(1, last)) + std::string(tail.substr(last + 1));
  for (char& c : name) c = c == '\\' ? '/' : c;
  return name;
}

std::vector<archive::ZipEntry> OpenLineModFiles(platform::Files& files,
                                                const std::vector<PlannedWrite>& planned,
                                                ApplyReport& report) {
  std::vector<archive::ZipEntry> entries;
  std::map<std::string, std::size_t> at;  // an entry's place by its name
  // Both teams' looks come from one variant's files more often than not: each is read once.
  std::map<std::string, std::string> sources;
  for (const PlannedWrite& write : planned) {
    const std::string name = OpenLineEntryName(write.tail);
    if (name.empty()) continue;
    if (!OpenGameReads(name)) {
      std::vector<std::string>& unread = report.notReadByOpenGame;
      if (std::find(unread.begin(), unread.end(), name) == unread.end()) unread.push_back(name);
      continue;
    }
    std::string bytes;
    if (write.content != nullptr) {
      bytes = *write.content;
    } else if (const auto known = sources.find(write.source); known != sources.end()) {
      bytes = known->second;
    } else if (const platform::Result read =
                   files.ReadBytes(write.source, bytes, platform::kMaxCopySize);
               !read.Done()) {
      report.Lacks(write.from, write.sourceTail, read.Absent() ? std::string_view() : read.reason);
      continue;
    } else {
      sources.emplace(write.source, bytes);
    }
    const auto [place, added] = at.emplace(name, entries.size());
    if (added) {
      entries.push_back({name, std::move(bytes)});
    } else {
      entries[place->second].bytes = std::move(bytes);
    }
  }
  return entries;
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
