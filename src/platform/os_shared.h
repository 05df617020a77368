// What both OS implementations of the file services share.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/os_files.h"

namespace loadout::platform {

inline constexpr char kReadOnly[] = "the file is read-only";
inline constexpr char kLinkedFolder[] = "is a link: loadout writes nothing through a link";
// Temporary files are named "<target>.loadout-<process>-<count>".
inline constexpr char kTemporarySuffix[] = ".loadout-";

inline constexpr char kFolderInTheWay[] = "a folder has that name";
// Removing a link on Windows may take the file it leads to with it.
inline constexpr char kLinkNotRemoved[] = "it is a link: loadout removes no link";

// What one attempt at making a temporary file did.
enum class Creation { kMade, kNameTaken, kFailed };

// Has `create` make a file of this writer's own beside `target`, under the temporary names in turn
// until one is free: a name another writer or an earlier run left is passed over. Returns the name
// made; empty when `create` failed or every name tried was taken.
std::string MakeTemporary(const std::string& target,
                          const std::function<Creation(const std::string& name)>& create);

// The running process's id, which temporary names carry.
unsigned long ProcessId();
// Whether the process with that id is running.
bool ProcessAlive(unsigned long id);

// "." and "..", which listings leave out.
inline bool IsDotOrDotDot(std::string_view name) {
  return name == "." || name == "..";
}

inline bool TooLong(const std::string& path) {
  return path.size() >= kMaxPathLength;
}

// The failure of a write below `folder`, a folder that is a link.
Result LinkedFolderFailure(const std::string& folder);

// The failure of a path of kMaxPathLength characters or more.
Result TooLongResult(const std::string& path);

}  // namespace loadout::platform
