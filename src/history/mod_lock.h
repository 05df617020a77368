// One Apply or restore of a mod at a time: a second one is refused at once rather than kept
// waiting, so that a window never freezes behind a long script.
#pragma once

#include <string>

#include "library/mod_name.h"
#include "platform/files.h"

namespace loadout {

// Takes the mod's lock into `lock`. Returns why the caller must stop, naming what it `didNot` do
// ("written", "restored"): another writer holds it, or something that is no lock file stands in
// its place. Empty when the lock is held, or when there is no mods folder to take it in (the
// caller then writes nothing into the mod either).
std::string TakeModLock(platform::Files& files, const std::string& modName,
                        platform::FileLock& lock, const std::string& didNot);

// The mod name's own refusal, or the working folder's, or TakeModLock's: empty when the caller
// may go on, the lock held.
std::string LockCheckedMod(platform::Files& files, const CheckedModName& modName,
                           platform::FileLock& lock, const std::string& didNot);

}  // namespace loadout
