// The history of a mod: for each Apply, clean Apply and restore, a step that keeps what it
// replaced or removed and names what it created, so that the step can be taken back byte for
// byte. A replaced file is kept without copying: the new file is written in the step and trades
// places with the old one; where the file system cannot, the old one gets a second name in the
// step with a hard link before the new file is moved over it; where it has no hard links either,
// it is copied. Steps lie in "loadout-records\<mod>.history\<N>", each with an index that the
// step appends to as it goes (so a killed step can still be undone) and writes whole at its end.
#pragma once

#include <string>
#include <vector>

#include "history/history_steps.h"
#include "library/failures.h"
#include "platform/files.h"

namespace loadout {

// File services that record each change they make in a new step of the mod's history, and pass
// every other call on. Only writes made through them are recorded; the history's own are not.
class HistoryFiles : public platform::ForwardingFiles {
 public:
  HistoryFiles(platform::Files& inner, const std::string& modName, std::string kind);
  ~HistoryFiles() override;

  // Writes the step's index whole, then drops the oldest steps beyond `keep`. A failure to keep
  // the history is added to `failures`.
  void Finish(int keep, std::vector<WriteFailure>& failures);
  // Files kept by a copy because the file system refused a hard link.
  int CopiesMade() const { return copies_; }
  // Why the step could not be kept; empty when it was.
  const std::string& Problem() const { return problem_; }

  platform::Result MakeFolder(const std::string& path) override;
  platform::Result Remove(const std::string& path) override;
  platform::Result RemoveFolder(const std::string& path) override;
  platform::Result Copy(const std::string& source, const std::string& target,
                        platform::CopyWatch* watch = nullptr) override;
  platform::Result Replace(const std::string& path, const std::string& content) override;
  // Recorded as a replacement: what was there, if anything, is kept.
  platform::Result MakeFile(const std::string& path, const std::string& content) override;

 private:
  // Keeps what `path` holds before this step first changes it; the entry's number, or -1 when
  // the step cannot record it.
  int Touch(const std::string& path);
  // The entry `path` would get, which this step has not touched yet; -1 when it cannot.
  int NextEntry(const std::string& path) const;
  // Gives what `path` holds a second name as the entry's kept file (a copy where there are no
  // hard links); `before` says what was there. False when nothing can be kept for it.
  bool Keep(const std::string& path, int entry, std::string& before);
  // Notes that the entry's new file is about to trade places with `path`; false when the step
  // cannot record it.
  bool NoteExchange(const std::string& path, int entry, const platform::FileFingerprint& incoming);
  void Done(int entry, const platform::Result& result, const platform::FileFingerprint* after);
  void Note(const std::string& line);
  // Stops the step where it is: every later write fails, with the reason, so that the step knows
  // every write that was made.
  void Abandon(const std::string& reason);
  platform::Result Stopped() const;
  // The failure of a write the step could not record.
  platform::Result Unrecorded() const;
  void NoteFolder(const char* what, std::string path);

  std::string modName_;
  std::string step_;  // the step's folder; empty when the history could not begin
  std::string index_;
  std::string problem_;
  bool stopped_ = false;
  std::vector<std::string> lines_;
  std::vector<std::string> touched_;
  int copies_ = 0;
};

}  // namespace loadout
