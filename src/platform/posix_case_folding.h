// How the POSIX file services reach a "\"-joined path on a file system that minds letter case:
// "\" becomes "/", empty components collapse, "." and ".." are taken lexically, and a component
// that does not exist under its exact name is matched against its folder's entries without
// regard to ASCII case, unless it is to be taken exactly. Look-ups are cached for the life of one
// Files object.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include <sys/stat.h>

#include "platform/os_files.h"

namespace loadout::platform {

// An entry named from a handle on its folder, so that a call on it names the entry alone and the
// kernel does not walk the whole path again: an Apply's calls go to a dozen folders. The whole
// path from the working directory (AT_FDCWD) where the folder could not be opened.
struct FolderEntry {
  int folder;
  std::string name;
};

struct OsFiles::Cache {
  // The OS path of a joined path, and the folder and name of its last component.
  struct Resolved {
    std::string path;
    std::string folder;
    std::string name;
    bool folderExists = true;  // false: some component above `name` is missing
    // False when the entry is known not to be there: a folder on the way, or the leaf where it
    // was looked at, is missing.
    bool exists = true;
    // The first folder on the way that is a symbolic link, for a path relative to the working
    // folder; empty when there is none.
    std::string linkedFolder;
  };

  // Folder (OS path) -> lower-case entry name -> entry name, filled when a look-up misses.
  std::unordered_map<std::string, std::unordered_map<std::string, std::string>> listings;
  // OS path as spelled -> OS path that exists, for every component resolved so far.
  std::unordered_map<std::string, std::string> resolved;
  // Base and joined folder part ("\0" between) -> where that folder is, for folders that exist: a
  // path is looked up component by component only the first time its folder is named. Forgotten
  // whole whenever anything is forgotten.
  struct Folder {
    std::string native;
    std::string linkedFolder;
  };
  std::unordered_map<std::string, Folder> folderPaths;
  // OS paths taken by their exact names only: no entry in another letter case stands for them.
  std::unordered_set<std::string> exactNames;
  // Resolved components that are symbolic links.
  std::unordered_set<std::string> links;
  // The lstat mode of entries looked at on the way, so that asking what an entry is costs no
  // second call; forgotten when this object writes there.
  std::unordered_map<std::string, mode_t> modes;
  // False once the file system refused to exchange two files: the copies stop trying.
  bool exchanges = true;
  // The file Append wrote last, kept open for the next line: a step's index gains a line per write.
  std::string appendPath;
  int appendFd = -1;
  ~Cache();

  using Entry = FolderEntry;
  Entry EntryOf(const std::string& folder, const std::string& name);
  // The entry a resolved path leads to, its leaf as matched.
  Entry EntryOf(const Resolved& path);

  const std::unordered_map<std::string, std::string>& ListingOf(const std::string& folder);

  // Records an entry made by this operation, so that later look-ups see it.
  void Added(const std::string& folder, const std::string& name);

  // Forgets what was seen at and below the resolved `path`, and its folder's listing, after an
  // operation that removed or moved the entry there.
  void Forget(const std::string& path);
  // Forgets what the entry at `path` was, after a write there.
  void Changed(const std::string& path) { modes.erase(path); }
  // Whether `folder` was listed, or made by this object, and holds no entry `name` in any case:
  // then it is known, without a call, not to be there.
  bool Unlisted(const std::string& folder, const std::string& name) const;
  // The lstat mode of the entry at the resolved `path`, when known.
  bool ModeOf(const std::string& path, mode_t& mode) const;
  // The stat mode of what the resolved `path` leads to, links followed; 0 when nothing is there.
  mode_t Followed(const std::string& path);
  void CloseFolders();

  // With `matchLeaf` false the last component is left as spelled and not looked at: a caller
  // that opens it anyway opens it through Open, which looks for another spelling only when the
  // exact one is not there, and saves a stat per file.
  Resolved Resolve(const std::string& base, const std::string& joined, bool matchLeaf = true);

  // A path whose folder part was looked up before, as `folder`.
  Resolved InKnownFolder(const Folder& folder, std::string_view leaf, bool matchLeaf);

  // Opens a path resolved without its leaf: by its exact name or, where that is missing, by the
  // entry of its folder whose name matches it ignoring case.
  int Open(const Resolved& target, int flags);

  // The entry that a target resolved without its leaf names: its exact name or, where that is
  // missing, the entry that matches it ignoring case; the exact name when neither exists.
  // `found` says whether there is an entry, and `st` then holds its lstat.
  Entry ExistingLeaf(const Resolved& target, struct stat& st, bool& found);

 private:
  // Folder (OS path) -> a handle on it (O_PATH), at most kMaxFolders at a time: a check of a
  // whole library passes thousands of folders, an Apply a few dozen.
  static constexpr std::size_t kMaxFolders = 64;
  std::unordered_map<std::string, int> folders_;

  std::string Match(const std::string& folder, const std::string& name, const std::string& exact,
                    bool& exists);
  // The entry of `folder` whose name matches `name` ignoring ASCII case; null where there is none
  // or the name is to be taken exactly.
  const std::string* OtherCase(const std::string& folder, const std::string& name);
};

}  // namespace loadout::platform
