// What an Apply did: the files it wrote, the files the chosen variants lack, and every write that
// failed with the OS's reason.
#pragma once

#include <string>
#include <vector>

#include "history/cleanup.h"
#include "library/failures.h"
#include "library/file_judges.h"
#include "library/per_slot.h"
#include "library/stat_rules.h"
#include "platform/files.h"

namespace loadout {

// A picture of a variant that the game and the window cannot draw.
struct PictureFinding {
  std::string file;  // below the variant folder, "weapons-gfx\ak74.bmp"
  std::string problem;
};

struct ApplyReport {
  // Why Apply wrote nothing at all; empty when it ran.
  std::string refusal;
  std::vector<std::string> written;
  // Per slot: files of the variant folder that it lacks, such as "weapons-gfx\mp5-bullet.bmp".
  // Normal, not a failure: the mod keeps an earlier copy or none.
  PerSlot<std::vector<std::string>> lacking;
  std::vector<WriteFailure> failures;
  // Slots left empty: reported as such rather than as lacking every file.
  std::vector<int> slotsWithoutVariant;
  // Per weapon slot: statistics the game would reject or misread. Apply writes them as they are.
  PerSlot<std::vector<StatFinding>> statFindings;
  // Per slot: pictures the chosen variant brings that cannot be drawn (the check alone judges
  // them).
  PerSlot<std::vector<PictureFinding>> pictureFindings;
  // Per slot: files the chosen variant brings that the game hangs on (Apply then refuses),
  // misreads or does without.
  PerSlot<std::vector<FileProblem>> fileFindings;
  // A clean Apply: the files that earlier variants left.
  Cleanup cleanup;
  // The open line: the archive's names of files the variants bring that the open-source game
  // never reads, left out of its archive; each once.
  std::vector<std::string> notReadByOpenGame;
  // The open line: files beside the two it writes, named as they are but for letter case, which
  // the game and its server do not open; each with the file they open instead. Left as they are.
  std::vector<TouchedFile> unreadSpellings;  // path: the file not read; source: the file read
  // The open line: the server had no statistics file of its own, so the one written holds only
  // loadout's values, and the server's built-in defaults stand for the rest.
  bool serverFileNew = false;
  // The open line: why the server does not use the statistics written (its realistic mode).
  std::string realisticMode;
  // Files an earlier Apply wrote that were changed since, by hand or another tool, and that this
  // Apply replaced: what they held is kept in the mod's history.
  std::vector<TouchedFile> replacedChanged;
  // The mod's own files (never written by loadout) that this Apply replaced, after keeping them
  // aside for Restore.
  std::vector<std::string> ownFilesKept;
  // Set when the working folder has no "mods" folder; the writes into the mod then all fail for
  // that one reason, and the failure that names it counts them instead of listing each.
  bool modsFolderMissing = false;
  // Stopped before its first write: another writer held the mod, or its history could not begin.
  bool stoppedBeforeWriting = false;
  int writesIntoMissingMods = 0;
  // The mod's record could not be read whole: the copy it was kept as; this Apply began anew.
  std::string recordSetAside;

  bool Refused() const { return !refusal.empty(); }
  // Refused because the game would hang or stop on a file of the chosen variants.
  bool RefusedForGame() const;
  bool Succeeded() const { return !Refused() && failures.empty(); }
  std::size_t LackingCount() const;
  // Statistics the game rejects (`errors`) or misreads.
  std::size_t StatCount(bool errors) const;
  std::size_t PictureCount() const;
  // Files of the chosen variants the game hangs or stops on (`stopping`), or the others.
  std::size_t FileCount(bool stopping) const;

  // Records the outcome of a file write of `path`: written, or failed with its reason.
  void Record(const std::string& path, const platform::Result& result);
  void Fail(const std::string& path, const std::string& reason);
  // Notes a file the slot's variant lacks; `why` says so when the file is there but unusable.
  void Lacks(int slot, std::string_view tail, std::string_view why = {});
  // Moves the slots that have no variant chosen from `lacking` to `slotsWithoutVariant`.
  void NoteSlotsWithoutVariant(const PerSlot<std::string>& variants);
};

}  // namespace loadout
