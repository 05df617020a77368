// What both OS implementations of the file services share.
#pragma once

#include <string>

#include "platform/platform.h"

namespace loadout::platform {

inline constexpr char kReadOnly[] = "the file is read-only";
inline constexpr char kLinkedFolder[] = "is a link: loadout writes nothing through a link";
// Temporary files are named "<target>.loadout-<process>-<count>".
inline constexpr char kTemporarySuffix[] = ".loadout-";

inline bool TooLong(const std::string& path) {
  return path.size() >= kMaxPathLength;
}

// The failure of a write below `folder`, a folder that is a link.
Result LinkedFolderFailure(const std::string& folder);

// The failure of a path of kMaxPathLength characters or more.
Result TooLongResult(const std::string& path);

}  // namespace loadout::platform
