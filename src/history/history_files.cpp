#include "history/history_files.h"

#include <algorithm>
#include <charconv>
#include <map>

#include "history/history_index.h"
#include "history/mod_lock.h"
#include "history/mod_record.h"
#include "history/record_fields.h"
#include "library/game_layout.h"
#include "library/install_layout.h"

namespace loadout {

using namespace history;

HistoryFiles::HistoryFiles(platform::Files& inner, const std::string& modName, std::string kind)
    : platform::ForwardingFiles(inner), modName_(modName) {
  platform::Result made = Inner().MakeFolder(std::string(kRecordsFolder));
  if (made.Done()) made = Inner().MakeFolder(HistoryFolder(modName));
  const std::vector<int> numbers = StepNumbers(Inner(), modName);
  const int number = numbers.empty() ? 1 : numbers.back() + 1;
  if (made.Done()) made = Inner().MakeFolder(StepFolder(modName, number));
  const std::string header = std::string(kHeader) + "\nwhen\t" +
                             std::to_string(static_cast<long long>(std::time(nullptr))) +
                             "\nkind\t" + kind + "\n";
  if (made.Done()) made = Inner().Append(StepFolder(modName, number) + kIndexName, header);
  if (!made.Done()) {
    // What was begun of the step goes: no step, no write (see Stop).
    problem_ = "the history could not be kept (" + made.reason + ")";
    stopped_ = true;
    std::vector<WriteFailure> ignored;
    DropStep(Inner(), StepFolder(modName, number), ignored);
    return;
  }
  step_ = StepFolder(modName, number);
  index_ = step_ + kIndexName;
  lines_.push_back(header.substr(0, header.size() - 1));
}

HistoryFiles::~HistoryFiles() = default;

void HistoryFiles::Note(const std::string& line) {
  if (step_.empty()) return;
  lines_.push_back(line);
  const platform::Result appended = Inner().Append(index_, line + "\n");
  if (!appended.Done()) Abandon(appended.reason);
}

void HistoryFiles::Abandon(const std::string& reason) {
  // The step knows every write made so far, and undo takes them back; no write is made that it
  // could not take back.
  problem_ = "the history could not be kept (" + reason + ")";
  stopped_ = true;
}

platform::Result HistoryFiles::Unrecorded() const {
  return stopped_ ? Stopped()
                  : platform::Result::Fail(
                        "the history cannot name this path, so loadout does not write it");
}

platform::Result HistoryFiles::Stopped() const {
  return platform::Result::Fail(problem_ +
                                ": nothing more was written, so that undo gives back "
                                "what was");
}

int HistoryFiles::NextEntry(const std::string& path) const {
  if (step_.empty() || path.find_first_of("\t\r\n") != std::string::npos) return -1;
  if (std::find(touched_.begin(), touched_.end(), path) != touched_.end()) return -1;
  return static_cast<int>(touched_.size());
}

bool HistoryFiles::Keep(const std::string& path, int entry, std::string& before) {
  const std::string kept = KeptName(step_, entry);
  // A link is kept as none: a second name for it, or a copy, would be of what it leads to.
  if (Inner().IsLink(path)) {
    before = "link";
    return true;
  }
  // The hard link is tried first: it says by itself whether there is a file to keep.
  platform::Result result = Inner().HardLink(path, kept);
  before = "kept";
  if (result.Absent()) {
    before = "new";
  } else if (!result.Done()) {
    if (Inner().IsFolder(path)) return false;  // the write fails, and changes nothing
    if (Inner().IsLink(path)) {
      before = "link";
    } else if (!Inner().IsFile(path)) {
      before = "new";
    } else {
      // No hard links here (FAT, another volume): the bytes are copied instead.
      result = Inner().Copy(path, kept);
      if (!result.Done()) {
        Abandon(path + ": " + result.reason);
        return false;
      }
      ++copies_;
    }
  }
  return true;
}

int HistoryFiles::Touch(const std::string& path) {
  if (stopped_) return -1;
  const auto seen = std::find(touched_.begin(), touched_.end(), path);
  if (seen != touched_.end()) return static_cast<int>(seen - touched_.begin());
  const int entry = NextEntry(path);
  std::string before;
  if (entry < 0 || !Keep(path, entry, before)) return -1;
  touched_.push_back(path);
  Note("file\t" + std::to_string(entry) + "\t" + before + "\t" + path);
  return stopped_ ? -1 : entry;
}

bool HistoryFiles::NoteExchange(const std::string& path, int entry,
                                const platform::FileFingerprint& incoming) {
  if (entry < 0 || stopped_) return false;
  touched_.push_back(path);
  Note(ExchangeLine(entry, incoming, path));
  return !stopped_;
}

void HistoryFiles::Done(int entry, const platform::Result& result,
                        const platform::FileFingerprint* after) {
  // Kept in memory for the index written whole at the end; a step that ends before has none,
  // and its files count as its own.
  if (entry < 0 || !result.Done() || step_.empty()) return;
  lines_.push_back(
      DoneLine(entry, after != nullptr, after != nullptr ? *after : platform::FileFingerprint()));
}

void HistoryFiles::Finish(int keep, std::vector<WriteFailure>& failures) {
  if (!problem_.empty()) failures.push_back({HistoryFolder(modName_), problem_});
  // A step stopped part-way keeps its index as appended: it did not finish.
  if (step_.empty() || stopped_) return;
  // The index whole, each entry with its last state beside it.
  std::string whole;
  std::map<int, std::string> lastDone;
  for (const std::string& line : lines_) {
    if (line.rfind("done\t", 0) == 0) lastDone[std::stoi(line.substr(5))] = line;
  }
  for (const std::string& line : lines_) {
    if (line.rfind("done\t", 0) == 0) continue;
    whole += line + "\n";
    if (line.rfind("file\t", 0) == 0) {
      const auto done = lastDone.find(std::stoi(line.substr(5)));
      if (done != lastDone.end()) whole += done->second + "\n";
    }
  }
  const platform::Result written = Inner().Replace(index_, whole + "finished\n");
  // The index as appended still serves an undo.
  if (!written.Done()) failures.push_back({index_, written.reason});
  const std::vector<int> numbers = StepNumbers(Inner(), modName_);
  const std::size_t kept = static_cast<std::size_t>(std::max(keep, 1));
  for (std::size_t i = 0; i + kept < numbers.size(); ++i) {
    DropStep(Inner(), StepFolder(modName_, numbers[i]), failures);
  }
}

void HistoryFiles::NoteFolder(const char* what, std::string path) {
  while (path.size() > 1 && path.back() == '\\') path.pop_back();
  if (!step_.empty() && path.find_first_of("\t\r\n") == std::string::npos) {
    Note(std::string("folder\t") + what + "\t" + path);
  }
}

platform::Result HistoryFiles::MakeFolder(const std::string& path) {
  if (stopped_) return Stopped();
  const bool there = Inner().IsFolder(path);
  const platform::Result result = Inner().MakeFolder(path);
  if (!there && result.Done()) NoteFolder("made", path);
  return result;
}

platform::Result HistoryFiles::Remove(const std::string& path) {
  const int entry = Touch(path);
  if (entry < 0) return Unrecorded();
  const platform::Result result = Inner().Remove(path);
  Done(entry, result, nullptr);
  return result;
}

platform::Result HistoryFiles::RemoveFolder(const std::string& path) {
  if (stopped_) return Stopped();
  const platform::Result result = Inner().RemoveFolder(path);
  if (result.Done()) NoteFolder("removed", path);
  return result;
}

platform::Result HistoryFiles::Copy(const std::string& source, const std::string& target,
                                    platform::CopyWatch* watch) {
  if (stopped_) return Stopped();
  // Kept only when the copy writes: a target that already holds the bytes, or a source the
  // variant lacks, changes nothing.
  platform::CopyWatch unwatched;
  platform::CopyWatch& notes = watch != nullptr ? *watch : unwatched;
  const platform::BeforeWrite outer = std::move(notes.beforeWrite);
  int entry = -1;
  // Where the file system can, the new file is written in the step and trades places with the
  // old one. The step says so first, with the incoming bytes, so that an undo can tell whether
  // the trade was made.
  const int next = NextEntry(target);
  bool exchanging = false;
  if (next >= 0) notes.keepAs = KeptName(step_, next);
  notes.beforeExchange = [&](const platform::FileFingerprint* replaced,
                             const platform::FileFingerprint& incoming) {
    exchanging = NoteExchange(target, next, incoming);
    if (!exchanging) return false;
    entry = next;
    return !outer || outer(replaced);
  };
  notes.beforeWrite = [&](const platform::FileFingerprint* replaced) {
    std::string before;
    if (exchanging) {
      // Noted, but the file system cannot trade places: a second name, as for any other write.
      if (Keep(target, entry, before)) return true;
      notes.declined = Unrecorded().reason;
      return false;
    }
    entry = Touch(target);
    // Nothing is replaced that the step could not give back.
    if (entry < 0) {
      notes.declined = Unrecorded().reason;
      return false;
    }
    return !outer || outer(replaced);
  };
  const platform::Result result = Inner().Copy(source, target, &notes);
  notes.beforeWrite = outer;
  notes.keepAs.clear();
  notes.beforeExchange = nullptr;
  Done(entry, result, &notes.written);
  return result;
}

platform::Result HistoryFiles::Replace(const std::string& path, const std::string& content) {
  const int entry = Touch(path);
  if (entry < 0) return Unrecorded();
  const platform::Result result = Inner().Replace(path, content);
  const platform::FileFingerprint print = platform::FingerprintOf(content);
  Done(entry, result, &print);
  return result;
}

platform::Result HistoryFiles::MakeFile(const std::string& path, const std::string& content) {
  return Replace(path, content);
}

}  // namespace loadout
