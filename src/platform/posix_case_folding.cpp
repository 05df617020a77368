/*
 * Walks a joined path down from its base and finds, for each component, the entry on disk bearing
 * that name, in another ASCII case if need be. Resolve splits the path and asks Match about the
 * components; where the leaf was left unmatched, Open or ExistingLeaf finds it through a cached
 * folder handle. Answers are reused without asking the disk again, so a change to the files has to
 * be reported through Added, Forget or Changed. While paths are joined the root is an empty
 * string, and it becomes "/" where the folder itself is opened or listed.
 */
#include "platform/posix_case_folding.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <unistd.h>

#include <cerrno>
#include <vector>

#include "platform/text.h"

namespace loadout::platform {

std::string NameCaseKey(std::string_view name) {
  return AsciiLower(name);
}

const std::unordered_map<std::string, std::string>& OsFiles::Cache::ListingOf(
    const std::string& folder) {
  auto found = listings.find(folder);
  if (found != listings.end()) return found->second;
  // The listing is stored before the folder is opened, so a folder that cannot be opened is
  // remembered as empty. Of two names that differ only in case, emplace keeps the one readdir
  // delivers first.
  auto& names = listings[folder];
  if (DIR* dir = ::opendir(folder.c_str())) {
    while (const dirent* entry = ::readdir(dir))
      names.emplace(AsciiLower(entry->d_name), entry->d_name);
    ::closedir(dir);
  }
  return names;
}

void OsFiles::Cache::Added(const std::string& folder, const std::string& name) {
  const std::string path = folder + "/" + name;
  auto [at, added] = resolved.emplace(path, path);
  // A name that reached an entry of another letter case now reaches itself.
  if (!added && at->second != path) {
    at->second = path;
    folderPaths.clear();
  }
  Changed(path);
  // A listing is extended but not started here: one holding just this name would make Unlisted
  // report the folder's other entries as missing.
  auto found = listings.find(folder);
  if (found != listings.end()) found->second.emplace(AsciiLower(name), name);
}

bool OsFiles::Cache::Unlisted(const std::string& folder, const std::string& name) const {
  // False also covers a folder that was not listed yet, so it does not prove that the entry
  // exists.
  const auto listed = listings.find(folder.empty() ? "/" : folder);
  return listed != listings.end() && listed->second.count(AsciiLower(name)) == 0;
}

const std::string* OsFiles::Cache::OtherCase(const std::string& folder, const std::string& name) {
  // The pointer returned below leads into `listings` and is good until that folder's listing is
  // dropped.
  if (exactNames.count(folder + "/" + name) != 0) return nullptr;
  const auto& names = ListingOf(folder.empty() ? "/" : folder);
  const auto match = names.find(AsciiLower(name));
  return match == names.end() ? nullptr : &match->second;
}

bool OsFiles::Cache::ModeOf(const std::string& path, mode_t& mode) const {
  const auto known = modes.find(path);
  if (known == modes.end()) return false;
  mode = known->second;
  return true;
}

void OsFiles::Cache::Forget(const std::string& path) {
  // The separator test keeps siblings apart: "/a/mod" covers "/a/mod/x" but not "/a/mods".
  const auto under = [&path](const std::string& other) {
    return other.compare(0, path.size(), path) == 0 &&
           (other.size() == path.size() || other[path.size()] == '/');
  };
  const auto drop = [&under](auto& map) {
    for (auto it = map.begin(); it != map.end();) it = under(it->first) ? map.erase(it) : ++it;
  };
  // Either side may lie under the path: a spelling "/a/MOD" that led to "/a/mod" must go when
  // "/a/mod" does.
  for (auto it = resolved.begin(); it != resolved.end();) {
    it = under(it->first) || under(it->second) ? resolved.erase(it) : ++it;
  }
  for (auto it = links.begin(); it != links.end();) it = under(*it) ? links.erase(it) : ++it;
  folderPaths.clear();
  drop(modes);
  drop(listings);
  // An open handle stays with the folder it was opened on, even once that is moved or removed, so
  // keeping it would send later calls to the old folder.
  for (auto it = folders_.begin(); it != folders_.end();) {
    if (!under(it->first)) {
      ++it;
      continue;
    }
    ::close(it->second);
    it = folders_.erase(it);
  }
  const std::size_t slash = path.rfind('/');
  if (slash != std::string::npos) listings.erase(slash == 0 ? "/" : path.substr(0, slash));
}

void OsFiles::Cache::CloseFolders() {
  for (const auto& [path, fd] : folders_) ::close(fd);
  folders_.clear();
}

OsFiles::Cache::Entry OsFiles::Cache::EntryOf(const std::string& folder, const std::string& name) {
  const std::string path = folder.empty() ? std::string("/") : folder;
  auto known = folders_.find(path);
  if (known == folders_.end()) {
    const int fd = ::open(path.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    // The whole path is handed on instead, and the caller's own call then meets the error.
    if (fd < 0) return {AT_FDCWD, folder + "/" + name};
    // At the limit all handles are closed at once. Entries given out earlier do not own their
    // descriptor, so use an entry before asking for one in another folder.
    if (folders_.size() >= kMaxFolders) CloseFolders();
    known = folders_.emplace(path, fd).first;
  }
  return {known->second, name};
}

namespace {

// The components of a joined path below its root; "." and ".." are taken lexically, as Windows
// does, so that a missing folder before a ".." does not matter.
std::vector<std::string> Components(const std::string& joined, bool absolute) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (start <= joined.size()) {
    std::size_t end = joined.find_first_of("/\\", start);
    if (end == std::string::npos) end = joined.size();
    const std::string name = joined.substr(start, end - start);
    if (name == "..") {
      // A ".." that was kept cannot be cancelled by the next: "..\..\a" stays three parts, while
      // "a\b\..\c" becomes "a", "c". In an absolute path, a ".." at the root is dropped.
      if (!parts.empty() && parts.back() != "..") {
        parts.pop_back();
      } else if (!absolute) {
        parts.push_back(name);
      }
    } else if (!name.empty() && name != ".") {
      parts.push_back(name);
    }
    start = end + 1;
  }
  return parts;
}

}  // namespace

OsFiles::Cache::Resolved OsFiles::Cache::Resolve(const std::string& base, const std::string& joined,
                                                 bool matchLeaf) {
  // The folder part of a path whose leaf is a plain name is looked up whole.
  const std::size_t cut = joined.find_last_of("/\\");
  // For "mods\core\a.txt" the cut is at 9 and the leaf starts at 10, so the key holds
  // "mods\core\". A leaf of "." or ".." changes the folder itself and takes the full walk.
  const std::size_t leafAt = cut == std::string::npos ? 0 : cut + 1;
  const std::string_view leaf = std::string_view(joined).substr(leafAt);
  const bool plainLeaf = !leaf.empty() && leaf != "." && leaf != "..";
  std::string key;
  if (plainLeaf) {
    key.reserve(base.size() + 1 + leafAt);
    key.append(base).push_back('\0');
    key.append(joined, 0, leafAt);
    const auto known = folderPaths.find(key);
    if (known != folderPaths.end()) return InKnownFolder(known->second, leaf, matchLeaf);
  }
  Resolved out;
  const bool absolute = !joined.empty() && (joined[0] == '/' || joined[0] == '\\');
  const std::vector<std::string> parts = Components(joined, absolute);
  std::string native = absolute ? std::string() : (base.empty() ? "." : base);
  bool parentExists = true;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const std::string& name = parts[i];
    // Folder and name are noted before the component is matched, so after the last round they
    // describe the leaf and `folderExists` speaks of its folder alone. Once a component is
    // missing, the rest is appended as spelled, without look-ups.
    out.folder = native;
    out.name = name;
    out.folderExists = parentExists;
    std::string candidate = native + "/" + name;
    const bool folder = i + 1 < parts.size();
    if (parentExists && (matchLeaf || folder)) {
      candidate = Match(native, name, candidate, parentExists);
    }
    // Writes must not leave the working folder through a link, so links on the way are noted.
    if (folder && !absolute && out.linkedFolder.empty() && links.count(candidate) != 0) {
      out.linkedFolder = candidate;
    }
    native = std::move(candidate);
  }
  out.path = native.empty() ? "/" : native;
  out.exists = parentExists;
  // Missing folders are not recorded, so one made later is found by a new walk.
  if (plainLeaf && out.folderExists)
    folderPaths.emplace(std::move(key), Folder{out.folder, out.linkedFolder});
  return out;
}

OsFiles::Cache::Resolved OsFiles::Cache::InKnownFolder(const Folder& folder, std::string_view leaf,
                                                       bool matchLeaf) {
  Resolved out;
  out.folder = folder.native;
  out.name = std::string(leaf);
  out.linkedFolder = folder.linkedFolder;
  out.path = out.folder + "/" + out.name;
  // Without this match `exists` keeps its default of true, which then says nothing about the leaf.
  if (matchLeaf) out.path = Match(out.folder, out.name, out.path, out.exists);
  return out;
}

OsFiles::Cache::Entry OsFiles::Cache::EntryOf(const Resolved& path) {
  if (!path.folderExists || path.name.empty() || path.path.size() <= path.folder.size() + 1) {
    return {AT_FDCWD, path.path};
  }
  // The name is cut from the matched path, not taken from `name`: folder "/m" and path "/m/a.txt"
  // give "a.txt" even when "A.TXT" was asked for.
  return EntryOf(path.folder, path.path.substr(path.folder.size() + 1));
}

int OsFiles::Cache::Open(const Resolved& target, int flags) {
  if (!target.folderExists) return ::open(target.path.c_str(), flags);
  Entry entry = EntryOf(target.folder, target.name);
  const int fd = ::openat(entry.folder, entry.name.c_str(), flags);
  // Another spelling is tried only when the name is missing; other errors, such as a refused
  // permission, go back with errno as openat set it.
  if (fd >= 0 || errno != ENOENT) return fd;
  const std::string* other = OtherCase(target.folder, target.name);
  if (other == nullptr || *other == target.name) {
    // Listing the folder may have changed errno, so it is set again for the caller.
    errno = ENOENT;
    return -1;
  }
  entry = EntryOf(target.folder, *other);
  return ::openat(entry.folder, entry.name.c_str(), flags);
}

std::string OsFiles::Cache::Match(const std::string& folder, const std::string& name,
                                  const std::string& exact, bool& exists) {
  auto known = resolved.find(exact);
  if (known != resolved.end()) return known->second;
  // Absence is not written to `resolved`, which holds names that were found; `exists` is only ever
  // cleared here, so the caller starts it as true.
  if (Unlisted(folder, name)) {
    exists = false;
    return exact;
  }
  struct stat st {};
  // The exact spelling wins over one in another case. lstat sees a link as itself, which is how
  // `links` learns of it.
  if (::lstat(exact.c_str(), &st) == 0) {
    if (S_ISLNK(st.st_mode)) links.insert(exact);
    modes[exact] = st.st_mode;
    resolved.emplace(exact, exact);
    return exact;
  }
  const std::string* other = OtherCase(folder, name);
  if (other == nullptr) {
    exists = false;
    return exact;
  }
  std::string actual = folder + "/" + *other;
  if (::lstat(actual.c_str(), &st) == 0) {
    if (S_ISLNK(st.st_mode)) links.insert(actual);
    modes[actual] = st.st_mode;
  }
  // Filed under the spelling asked for: "/m/Core" leads to "/m/core" from now on, with no further
  // call. Links and modes are filed under the actual path, the one Resolve looks up.
  resolved.emplace(exact, actual);
  return actual;
}

OsFiles::Cache::Entry OsFiles::Cache::ExistingLeaf(const Resolved& target, struct stat& st,
                                                   bool& found) {
  if (!target.folderExists) {
    found = false;
    return {AT_FDCWD, target.path};
  }
  Entry exact = EntryOf(target.folder, target.name);
  // A folder already listed answers for a missing name without a system call; `st` is left
  // unfilled.
  if (Unlisted(target.folder, target.name)) {
    found = false;
    return exact;
  }
  found = ::fstatat(exact.folder, exact.name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
  if (found) return exact;
  const std::string* otherName = OtherCase(target.folder, target.name);
  if (otherName == nullptr) return exact;
  Entry other = EntryOf(target.folder, *otherName);
  found = ::fstatat(other.folder, other.name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
  return other;
}

}  // namespace loadout::platform
