// One Apply or restore of a mod at a time: a second one is refused at once rather than kept
// waiting, so that a window never freezes behind a long script.
#pragma once

#include <string>

#include "platform/platform.h"

namespace loadout {

// Takes the mod's lock into `lock`. Returns why the caller must stop, naming what it `didNot` do
// ("written", "restored"): another writer holds it, or something that is no lock file stands in
// its place. Empty when the lock is held, or when there is no mods folder to take it in (the
// caller then writes nothing into the mod either).
std::string TakeModLock(platform::Files& files, const std::string& modName,
                        platform::FileLock& lock, const std::string& didNot);

}  // namespace loadout
