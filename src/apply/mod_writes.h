// Every write of one Apply into its mod, with the mod's record kept alongside. Before the first
// write, the mod's own files that this Apply will replace are kept, and a record that names every
// file it will write is stored; after the last, the record holds each file's fingerprint. So the
// record tells the tool's files from the mod's own even when an Apply ends half-way.
#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "apply/apply_input.h"
#include "apply/apply_report.h"
#include "history/mod_record.h"
#include "platform/files.h"

namespace loadout {

// A file this Apply means to write: the tail below the mod folder, where it comes from, and the
// library file it is copied from with its tail below the variant (empty for the two lists, which
// are always written, and whose content is known before).
struct PlannedWrite {
  std::string tail;
  int from = 0;
  std::string source;
  const std::string* content = nullptr;
  std::string_view sourceTail;
};

class ModWrites {
 public:
  // Reads the mod's record. Without a mods folder nothing is recorded: every write fails anyway.
  ModWrites(platform::Files& files, const ApplyInput& input, ApplyReport& report);

  // Keeps the mod's own files that the planned writes (and the removal of the statistics file
  // when the lists are not written) will replace, and records what is about to be written, the
  // mod's folders that are not there yet included: from here on, a kill leaves nothing the
  // record does not know.
  void Prepare(const std::vector<PlannedWrite>& planned);
  // Makes the mod's folders.
  void MakeFolders();
  // Copies `source` over the mod's `tail`; the result says whether the source was there.
  platform::Result Copy(const std::string& source, const std::string& tail, int from);
  void Replace(const std::string& tail, const std::string& content, int from);
  // The statistics file goes when the weapon lists are not written.
  void RemoveStatsFile();
  // A clean Apply: settles each file that an earlier Apply wrote and this one did not.
  void CleanLeftovers();
  // Writes the record, and remembers whether this Apply was clean.
  void Finish();

 private:
  bool Recorded(const std::string& tail) const;
  // Whether the mod's file at `tail` already holds what `write` would put there, when the record
  // was lost: then it is an earlier Apply's copy, not the mod's own.
  bool AnEarlierApplysCopy(const PlannedWrite& write);
  // Keeps the mod's own file at `tail`, which is there, once. False when that failed: the file
  // must then stay as it is.
  bool KeepOriginal(const std::string& tail);
  void ForgetUnwritten();
  // `stamp`: the file's stamp as written, where known.
  void Wrote(const std::string& tail, int from, const FileFingerprint* fingerprint,
             const platform::FileStamp& stamp);
  // Whether an earlier Apply's file may be taken, while it bears its stamp, to hold what that
  // Apply wrote.
  bool Unchanged(const RecordedFile& file) const;
  // Whether the file at `tail`, about to be replaced, was changed since an earlier Apply wrote it;
  // `known` is its fingerprint where the copy has read it already.
  void CheckChangedSince(const std::string& tail, const FileFingerprint* known = nullptr);
  // Notes a write over a file changed since an earlier Apply wrote it.
  void NoteReplaced(const std::string& tail);
  // `last`: the record of the finished Apply, not the one stored before its writes.
  void WriteRecord(bool last);

  platform::Files& files_;
  const ApplyInput& input_;
  ApplyReport& report_;
  std::string modName_;
  bool recording_;
  // The record could not be read whole, or is gone while kept originals remain.
  bool recordLost_ = false;
  int apply_;
  ModRecord record_;
  // The record's own stamp as read: when it was last written.
  platform::FileStamp recordStamp_;
  // The record's entries before Prepare marked them as being written.
  std::map<std::string, RecordedFile> previous_;
  // Tails whose own file could not be kept, and so are not written.
  std::set<std::string> blocked_;
  // Tails an earlier Apply wrote whose file has changed since.
  std::set<std::string> changedSince_;
  // Tails this Apply wrote or tried to: their source was there.
  std::set<std::string> attempted_;
};

}  // namespace loadout
