/*
 * Admits or refuses a writer to a mod, with the answer as text: an empty string lets the caller go
 * on, anything else is the refusal to show. `didNot` is set into the middle of a sentence, so it
 * has to be a past participle.
 */
#include "history/mod_lock.h"

#include "library/game_layout.h"
#include "platform/text.h"

namespace loadout {

std::string TakeModLock(platform::Files& files, const std::string& modName,
                        platform::FileLock& lock, const std::string& didNot) {
  const std::string path = ApplyLockPath(modName);
  const platform::Result locked = files.TryLock(path, lock);
  if (locked.Done() || !files.IsFolder(std::string(kModsFolder))) return {};
  if (locked.reason == platform::kLockBusy) {
    return "another Apply is writing this mod now: nothing was " + didNot +
           "; try again when it has finished";
  }
  // Whatever stands in the lock's place (a folder, a link), two writers could pass it.
  return "the lock " + platform::ShownPath(path) + " cannot be taken (" + locked.reason +
         "): nothing was " + didNot + "; remove what is there if no Apply is running";
}

std::string LockCheckedMod(platform::Files& files, const CheckedModName& modName,
                           platform::FileLock& lock, const std::string& didNot) {
  std::string refusal = modName.Refusal();
  if (refusal.empty()) refusal = ModNameRefusalIn(modName.Text(), files.WorkingFolder());
  // Comes last because the lock's path is built from the name: a refused name never reaches the
  // lock, and the first refusal is the one told.
  if (refusal.empty()) refusal = TakeModLock(files, modName.Text(), lock, didNot);
  return refusal;
}

}  // namespace loadout
