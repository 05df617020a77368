/*
 * Tries once, without waiting, to take a mod's lock, and turns a busy lock into a sentence that
 * names what the caller did not do.
 */
#include "assembly/mod_lock.h"

#include "library/game_layout.h"

namespace loadout {

std::string TakeModLock(platform::Files& files, const std::string& modName,
                        platform::FileLock& lock, const std::string& didNot) {
  const platform::Result locked = files.TryLock(ApplyLockPath(modName), lock);
  if (!locked.Failed() || locked.reason != platform::kLockBusy) return {};
  return "another Apply is writing this mod now: nothing was " + didNot +
         "; try again when it has finished";
}

}  // namespace loadout
