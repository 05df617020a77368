/*
 * Keeps the changes of a run as a numbered step and takes the newest step back. HistoryFiles wraps
 * another Files: Touch keeps a file's old state before a write, Done records what the write left,
 * and Finish writes the index whole and drops old steps. UndoLastStep reads the index through
 * ReadIndex and walks its entries from last to first. The two halves meet only in the index text
 * and the names of the kept files, so the lines written by Touch, DoneLine and NoteFolder must
 * stay readable to ParseIndex.
 */
#include "assembly/mod_history.h"

#include <algorithm>
#include <charconv>
#include <map>

#include "assembly/mod_lock.h"
#include "library/game_layout.h"
#include "library/install_layout.h"
#include "library/mod_record.h"
#include "library/record_fields.h"

namespace loadout {

namespace {

// The constructor writes this line and ParseIndex compares it whole, so changing it makes the
// steps already on disk unreadable.
constexpr std::string_view kHeader = "loadout history 1";
constexpr char kIndexName[] = "\\index.txt";
// An index lists a few hundred entries; anything far larger is none.
constexpr std::size_t kMaxIndexBytes = 16 * 1024 * 1024;

std::string StepDir(const std::string& modName, int number) {
  return HistoryDir(modName) + "\\" + std::to_string(number);
}

// A kept file is named by its entry number alone, so the index is needed to tell which path it
// belongs to.
std::string KeptName(const std::string& step, int entry) {
  return step + "\\" + std::to_string(entry);
}

// The step numbers kept for the mod, in order.
std::vector<int> StepNumbers(platform::Files& files, const std::string& modName) {
  std::vector<int> numbers;
  for (const platform::DirEntry& entry : files.List(HistoryDir(modName)).entries) {
    int number = 0;
    // A leading zero is refused because the number must lead back to the same folder: "07" would
    // parse as 7, and StepDir would then name "7".
    if (entry.isFolder && ParseNumber(entry.name, number) && number > 0 && entry.name[0] != '0') {
      numbers.push_back(number);
    }
  }
  // Sorted as numbers, so that step 10 comes after step 9 and back() is the newest.
  std::sort(numbers.begin(), numbers.end());
  return numbers;
}

// A path a step may name: the mod's files and folders, its record and kept copies, the game
// folder's clean option and the library's stored selection. An index is outside input: any other
// path could name any file.
bool IsStepPath(std::string_view path, const std::string& modName, const std::string& selection,
                bool folder) {
  // The path must be longer than the root, begin with it, and go on with a tail that
  // IsPlainModTail accepts.
  const auto below = [&](const std::string& root) {
    return path.size() > root.size() && path.substr(0, root.size()) == root &&
           IsPlainModTail(path.substr(root.size()), modName, false);
  };
  if (below(ModOutputDir(modName)) || below(KeptOriginalsDir(modName))) return true;
  // Only a folder line may name the roots themselves or the records folder. Returning here also
  // keeps the single files below from passing as folders.
  if (folder) {
    return path == ModOutputDir(modName) || path == KeptOriginalsDir(modName) ||
           path == kRecordsFolder;
  }
  return path == ModRecordPath(modName) || path == CleanOptionPath() || path == selection;
}

// What was at the path before the step first touched it: a file whose bytes are kept, nothing, or
// a link, of which no copy is made.
enum class Before { kKept, kNew, kLink };

// One path the step touched. `afterPresent` has a meaning only when `afterKnown` is set, and
// `after` only when both are; without a done line `afterKnown` stays false.
struct Entry {
  std::string path;
  Before before = Before::kNew;
  bool afterKnown = false;
  bool afterPresent = false;
  platform::FileFingerprint after;
};

// A parsed index. The entries are ordered by number, which is the order of first touch, and undo
// relies on that to go backwards.
struct Index {
  HistoryStep step;
  std::map<int, Entry> entries;
  std::vector<std::string> madeFolders;
  std::vector<std::string> removedFolders;
  std::vector<std::string> refused;
};

// False for text that is no index. An entry with a path a step may not name is set apart.
bool ParseIndex(std::string_view text, const std::string& modName, const std::string& selection,
                Index& index) {
  bool first = true;
  while (!text.empty()) {
    // The last line may lack its newline: find then gives npos, and both min calls hold the cut to
    // the end of the text.
    const std::size_t end = std::min(text.find('\n'), text.size());
    const std::string_view line = text.substr(0, end);
    text.remove_prefix(std::min(end + 1, text.size()));
    if (first) {
      if (line != kHeader) return false;
      first = false;
      continue;
    }
    const std::vector<std::string_view> f = TabFields(line);
    if (f[0] == "finished" && f.size() == 1) {
      index.step.finished = true;
    } else if (f[0] == "when" && f.size() == 2) {
      long long when = 0;
      if (!ParseNumber(f[1], when)) return false;
      index.step.when = static_cast<std::time_t>(when);
    } else if (f[0] == "kind" && f.size() == 2) {
      index.step.kind = std::string(f[1]);
    } else if (f[0] == "file" && f.size() == 4) {
      int number = 0;
      if (!ParseNumber(f[1], number) || number < 0) return false;
      const Before before = f[2] == "kept"   ? Before::kKept
                            : f[2] == "link" ? Before::kLink
                                             : Before::kNew;
      // The choice above falls back to kNew for an unknown word, so such a word has to be turned
      // away here, or undo would take the file for a new one.
      if (f[2] != "kept" && f[2] != "link" && f[2] != "new") return false;
      if (!IsStepPath(f[3], modName, selection, false)) {
        index.refused.emplace_back(f[3]);
        continue;
      }
      Entry& entry = index.entries[number];
      entry.path = std::string(f[3]);
      entry.before = before;
    } else if (f[0] == "done" && (f.size() == 3 || f.size() == 5)) {
      int number = 0;
      if (!ParseNumber(f[1], number)) return false;
      const auto entry = index.entries.find(number);
      if (entry == index.entries.end()) continue;  // a refused entry's
      entry->second.afterKnown = true;
      entry->second.afterPresent = f[2] == "present";
      // A present file needs its size and its hash in base 16, as in "done", "3", "present",
      // "120", "9f" for 120 bytes with hash 0x9f. An absent one has no more fields.
      if (entry->second.afterPresent &&
          (f.size() != 5 || !ParseNumber(f[3], entry->second.after.size) ||
           !ParseNumber(f[4], entry->second.after.hash, 16))) {
        return false;
      }
    } else if (f[0] == "folder" && f.size() == 3 && (f[1] == "made" || f[1] == "removed")) {
      if (!IsStepPath(f[2], modName, selection, true)) {
        index.refused.emplace_back(f[2]);
        continue;
      }
      (f[1] == "made" ? index.madeFolders : index.removedFolders).emplace_back(f[2]);
    } else if (!line.empty()) {
      // An unknown line makes the whole index unreadable, as undoing only the understood part
      // would leave the mod half way. Blank lines are let through.
      return false;
    }
  }
  // Text without a header line, such as an empty file, is no index.
  return !first;
}

bool ReadIndex(platform::Files& files, const std::string& modName, const std::string& selection,
               int number, Index& index) {
  std::string text;
  if (!files.ReadBytes(StepDir(modName, number) + kIndexName, text, kMaxIndexBytes).Done()) {
    return false;
  }
  // Carriage returns go first, since the header and the paths are compared exactly and a line
  // ending in one would not match.
  text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
  index.step.number = number;
  return ParseIndex(text, modName, selection, index);
}

// Removes a step's folder and all in it, its index first: a step folder without one is what is
// left of a step dropped part-way, and no undo reads it.
void DropStep(platform::Files& files, const std::string& step,
              std::vector<WriteFailure>& failures) {
  const platform::Result index = files.Remove(step + kIndexName);
  // An index already gone is fine. If it cannot be removed the kept files stay too, so the step
  // remains whole and can still be undone.
  if (!index.Done() && !index.Absent()) {
    failures.push_back({step + kIndexName, index.reason});
    return;
  }
  const platform::Result removed = files.RemoveTree(step);
  if (!removed.Done() && !removed.Absent()) failures.push_back({step, removed.reason});
}

// The hash goes through Hex because ParseIndex reads that field in base 16; the size is decimal on
// both sides.
std::string DoneLine(int entry, bool present, const platform::FileFingerprint& after) {
  return "done\t" + std::to_string(entry) + "\t" +
         (present ? "present\t" + std::to_string(after.size) + "\t" + Hex(after.hash) : "absent");
}

}  // namespace

std::string HistoryDir(const std::string& modName) {
  return std::string(kRecordsFolder) + "\\" + modName + ".history";
}

void DropHistory(platform::Files& files, const std::string& modName,
                 std::vector<WriteFailure>& failures) {
  if (!files.IsFolder(HistoryDir(modName))) return;
  for (const int number : StepNumbers(files, modName)) {
    DropStep(files, StepDir(modName, number), failures);
  }
  // A step that could not be dropped is already in `failures`, so the result of this call is not
  // looked at.
  files.RemoveFolder(HistoryDir(modName));
}

// Lists the steps in ascending order, leaving out those whose index cannot be read. The counts
// come from the files now in the step's folder, so a kept file that is gone adds nothing.
std::vector<HistoryStep> ReadHistory(platform::Files& files, const std::string& modName) {
  std::vector<HistoryStep> steps;
  for (const int number : StepNumbers(files, modName)) {
    Index index;
    if (!ReadIndex(files, modName, {}, number, index)) continue;
    for (const auto& [entry, file] : index.entries) {
      platform::FileFingerprint kept;
      if (file.before == Before::kKept &&
          ReadFingerprint(files, KeptName(StepDir(modName, number), entry), kept).Done()) {
        ++index.step.filesKept;
        index.step.bytesKept += kept.size;
      }
    }
    steps.push_back(index.step);
  }
  return steps;
}

// Opens a new step one above the highest number found, or 1 when there is none: steps 3, 4 and 7
// lead to 8. Each part is tried only if the one before it worked. On failure `step_` stays empty,
// which turns the noting off while the writes themselves still go through, and Finish reports
// `problem_`.
HistoryFiles::HistoryFiles(platform::Files& inner, const std::string& modName, std::string kind)
    : platform::Files(inner.WorkingFolder()), inner_(inner), modName_(modName) {
  platform::Result made = inner_.MakeFolder(std::string(kRecordsFolder));
  if (made.Done()) made = inner_.MakeFolder(HistoryDir(modName));
  const std::vector<int> numbers = StepNumbers(inner_, modName);
  const int number = numbers.empty() ? 1 : numbers.back() + 1;
  if (made.Done()) made = inner_.MakeFolder(StepDir(modName, number));
  const std::string header = std::string(kHeader) + "\nwhen\t" +
                             std::to_string(static_cast<long long>(std::time(nullptr))) +
                             "\nkind\t" + kind + "\n";
  if (made.Done()) made = inner_.Append(StepDir(modName, number) + kIndexName, header);
  if (!made.Done()) {
    problem_ = "the history could not be kept (" + made.reason + "): this cannot be undone";
    return;
  }
  step_ = StepDir(modName, number);
  index_ = step_ + kIndexName;
  // Without its last newline, because Finish adds one after each line it writes out.
  lines_.push_back(header.substr(0, header.size() - 1));
}

HistoryFiles::~HistoryFiles() = default;

// The line goes to disk at once, before the write it stands for, so that a run cut short leaves an
// index an undo can use.
void HistoryFiles::Note(const std::string& line) {
  if (step_.empty()) return;
  lines_.push_back(line);
  const platform::Result appended = inner_.Append(index_, line + "\n");
  if (!appended.Done()) Abandon(appended.reason);
}

void HistoryFiles::Abandon(const std::string& reason) {
  // A step that knows only part of its writes would undo only part: none is better.
  problem_ = "the history could not be kept (" + reason + "): this cannot be undone";
  std::vector<WriteFailure> ignored;
  // Needs `step_` still set, so clearing comes after. What fails in the dropping is not reported;
  // `problem_` already says that there is no undo.
  DropStep(inner_, step_, ignored);
  step_.clear();
}

// Keeps the state of `path` from before the step and returns its entry number, or -1 when nothing
// is noted. It must run before the write. Only the first touch in a step keeps anything: a file
// written twice is still put back to what it was before the first write.
int HistoryFiles::Touch(const std::string& path) {
  if (step_.empty()) return -1;
  const auto seen = std::find(touched_.begin(), touched_.end(), path);
  if (seen != touched_.end()) return static_cast<int>(seen - touched_.begin());
  // Tabs and line breaks separate the index's fields and lines, so such a path cannot be noted;
  // its write goes ahead without an entry.
  if (path.find_first_of("\t\r\n") != std::string::npos) return -1;
  const int entry = static_cast<int>(touched_.size());
  const std::string kept = KeptName(step_, entry);
  // The link is tried first: it says by itself whether there is a file to keep.
  platform::Result result = inner_.HardLink(path, kept);
  std::string before = "kept";
  if (result.Absent()) {
    before = "new";
  } else if (!result.Done()) {
    if (inner_.IsFolder(path)) return -1;  // the write fails, and changes nothing
    if (inner_.IsLink(path)) {
      before = "link";
    } else if (!inner_.IsFile(path)) {
      before = "new";
    } else {
      // No hard links here (FAT, another volume): the bytes are copied instead.
      result = inner_.Copy(path, kept);
      if (!result.Done()) {
        Abandon(path + ": " + result.reason);
        return -1;
      }
      ++copies_;
    }
  }
  touched_.push_back(path);
  Note("file\t" + std::to_string(entry) + "\t" + before + "\t" + path);
  // Note may have given up the step while appending, and the entry number is then worthless.
  return step_.empty() ? -1 : entry;
}

// `after` is null when the write removed the file. A failed write gets no line, so undo goes by an
// earlier one for the same entry, or treats the last state as unknown.
void HistoryFiles::Done(int entry, const platform::Result& result,
                        const platform::FileFingerprint* after) {
  // Kept in memory for the index written whole at the end; a step that ends before has none,
  // and its files count as its own.
  if (entry < 0 || !result.Done() || step_.empty()) return;
  lines_.push_back(
      DoneLine(entry, after != nullptr, after != nullptr ? *after : platform::FileFingerprint()));
}

void HistoryFiles::Finish(int keep, std::vector<WriteFailure>& failures) {
  if (!problem_.empty()) failures.push_back({HistoryDir(modName_), problem_});
  if (step_.empty()) return;
  // The index whole, each entry with its last state beside it.
  std::string whole;
  // Several writes to one path leave several done lines; the map lets the last one win. stoi stops
  // at the tab, so "done", "3", "absent" gives 3, and "file" is cut at 5 as well because both
  // words have four letters.
  std::map<int, std::string> lastDone;
  for (const std::string& line : lines_) {
    if (line.rfind("done\t", 0) == 0) lastDone[std::stoi(line.substr(5))] = line;
  }
  for (const std::string& line : lines_) {
    if (line.rfind("done\t", 0) == 0) continue;
    whole += line + "\n";
    if (line.rfind("file\t", 0) == 0) {
      const auto done = lastDone.find(std::stoi(line.substr(5)));
      // The done line follows its file line because ParseIndex ignores one whose entry it has not
      // met yet.
      if (done != lastDone.end()) whole += done->second + "\n";
    }
  }
  const platform::Result written = inner_.Replace(index_, whole + "finished\n");
  // The index as appended still serves an undo.
  if (!written.Done()) failures.push_back({index_, written.reason});
  const std::vector<int> numbers = StepNumbers(inner_, modName_);
  // At least one step is kept, so this run's own survives a `keep` of 0. With 12 steps and a
  // `keep` of 10 the loop drops the two oldest.
  const std::size_t kept = static_cast<std::size_t>(std::max(keep, 1));
  for (std::size_t i = 0; i + kept < numbers.size(); ++i) {
    DropStep(inner_, StepDir(modName_, numbers[i]), failures);
  }
}

void HistoryFiles::NoteFolder(const char* what, std::string path) {
  while (path.size() > 1 && path.back() == '\\') path.pop_back();
  if (!step_.empty() && path.find_first_of("\t\r\n") == std::string::npos) {
    Note(std::string("folder\t") + what + "\t" + path);
  }
}

platform::Result HistoryFiles::MakeFolder(const std::string& path) {
  // Asked before the call, since afterwards the folder is there either way. Only a folder this
  // step made may be taken away by undo.
  const bool there = inner_.IsFolder(path);
  const platform::Result result = inner_.MakeFolder(path);
  if (!there && result.Done()) NoteFolder("made", path);
  return result;
}

platform::Result HistoryFiles::Remove(const std::string& path) {
  // Before the removal, while there is still a file to link or copy.
  const int entry = Touch(path);
  const platform::Result result = inner_.Remove(path);
  Done(entry, result, nullptr);
  return result;
}

// Noted only after success, and by its path alone: undo makes the folder again, and files removed
// from it earlier have entries of their own.
platform::Result HistoryFiles::RemoveFolder(const std::string& path) {
  const platform::Result result = inner_.RemoveFolder(path);
  if (result.Done()) NoteFolder("removed", path);
  return result;
}

platform::Result HistoryFiles::Copy(const std::string& source, const std::string& target,
                                    platform::FileFingerprint* written,
                                    const platform::BeforeWrite* beforeWrite) {
  // Kept only when the copy writes: a target that already holds the bytes, or a source the
  // variant lacks, changes nothing.
  int entry = -1;
  // Runs inside the inner Copy, just before it writes. If it is not called, `entry` stays -1 and
  // Done ignores the result. The caller's own hook still gets its turn, after the old file is
  // kept.
  const platform::BeforeWrite keep = [&](const platform::FileFingerprint* replaced) {
    entry = Touch(target);
    if (beforeWrite != nullptr) (*beforeWrite)(replaced);
  };
  platform::FileFingerprint print;
  // Uses its own `print` because `written` may be null while Done needs the fingerprint in either
  // case.
  const platform::Result result = inner_.Copy(source, target, &print, &keep);
  Done(entry, result, &print);
  if (result.Done() && written != nullptr) *written = print;
  return result;
}

platform::Result HistoryFiles::Replace(const std::string& path, const std::string& content) {
  const int entry = Touch(path);
  const platform::Result result = inner_.Replace(path, content);
  // Taken from the content in memory, so the file need not be read again.
  const platform::FileFingerprint print = platform::FingerprintOf(content);
  Done(entry, result, &print);
  return result;
}

// From here on the calls go straight to `inner_` and note nothing. Undo covers what goes through
// Copy, Replace, Remove, MakeFolder and RemoveFolder.
platform::Result HistoryFiles::RemoveTree(const std::string& path) {
  return inner_.RemoveTree(path);
}
platform::Result HistoryFiles::HardLink(const std::string& existing, const std::string& link) {
  return inner_.HardLink(existing, link);
}
platform::Result HistoryFiles::Rename(const std::string& from, const std::string& to) {
  return inner_.Rename(from, to);
}
platform::Result HistoryFiles::Append(const std::string& path, const std::string& text) {
  return inner_.Append(path, text);
}
platform::TextReader HistoryFiles::OpenText(const std::string& path) {
  return inner_.OpenText(path);
}
platform::Result HistoryFiles::ReadBytes(const std::string& path, std::string& bytes,
                                         std::size_t limit) {
  return inner_.ReadBytes(path, bytes, limit);
}
platform::Listing HistoryFiles::List(const std::string& folder) {
  return inner_.List(folder);
}
bool HistoryFiles::IsFolder(const std::string& path) {
  return inner_.IsFolder(path);
}
bool HistoryFiles::IsFile(const std::string& path) {
  return inner_.IsFile(path);
}
bool HistoryFiles::IsLink(const std::string& path) {
  return inner_.IsLink(path);
}

// Takes back the newest step under the mod's lock: removed folders first, then the files from last
// to first, then the folders the step made. A file that is neither as before nor as the step left
// it is kept and reported. The step itself is dropped only when nothing failed, so the same undo
// can be run again to finish the job.
UndoReport UndoLastStep(platform::Files& files, const std::string& libraryRoot,
                        const CheckedModName& modName) {
  UndoReport report;
  platform::FileLock lock;
  report.refusal = LockCheckedMod(files, modName, lock, "undone");
  if (!report.refusal.empty()) return report;
  const std::string& name = modName.Text();

  std::vector<int> numbers = StepNumbers(files, name);
  // What a step dropped part-way left goes first: it was undone, or never began.
  while (!numbers.empty() && !files.IsFile(StepDir(name, numbers.back()) + kIndexName)) {
    DropStep(files, StepDir(name, numbers.back()), report.failures);
    numbers.pop_back();
  }
  // A remnant that could not be dropped stops the undo here, before an older step is touched in
  // its place.
  if (!report.failures.empty()) return report;
  if (numbers.empty()) {
    report.nothingToUndo = true;
    return report;
  }
  const std::string step = StepDir(name, numbers.back());
  Index index;
  if (!ReadIndex(files, name, SelectionFilePath(libraryRoot), numbers.back(), index)) {
    report.failures.push_back({step + kIndexName, "the history's index cannot be read"});
    return report;
  }
  // Copied before the work starts, so that the report names the step even when parts of it fail.
  report.step = index.step;
  // Entries refused are named, and do not hold the rest of the step back.
  const std::size_t refused = index.refused.size();
  for (const std::string& path : index.refused) {
    report.failures.push_back(
        {step + kIndexName, "names " + path + ", which no step writes: nothing was done for it"});
  }

  // Folders the step removed come back first, so that their files can.
  std::sort(index.removedFolders.begin(), index.removedFolders.end());
  for (const std::string& folder : index.removedFolders) {
    const platform::Result made = files.MakeFolder(folder);
    if (!made.Done()) report.failures.push_back({folder, made.reason});
  }
  for (auto it = index.entries.rbegin(); it != index.entries.rend(); ++it) {
    const Entry& file = it->second;
    const std::string kept = KeptName(step, it->first);
    const TouchedFile touched{file.path, "step " + std::to_string(index.step.number)};
    platform::FileFingerprint now;
    const platform::Result read = ReadFingerprint(files, file.path, now);
    // Unreadable is not absent: without a fingerprint nobody can say whose bytes these are, so the
    // file is left alone.
    if (!read.Done() && !read.Absent()) {
      report.failures.push_back({file.path, "cannot tell whether it changed: " + read.reason});
      continue;
    }
    platform::FileFingerprint before;
    // False also when the kept file is gone, as it is after an earlier undo renamed it back. The
    // test below then passes the entry over, which lets an undo be repeated.
    const bool keptThere =
        file.before == Before::kKept && ReadFingerprint(files, kept, before).Done();
    // Already as before the step: a second undo, or a write the step never made.
    if ((file.before == Before::kNew && read.Absent()) ||
        (keptThere && read.Done() && now == before) ||
        (file.before == Before::kKept && !keptThere)) {
      continue;
    }
    // Without a last state the step ended before it knew it: what is there is its own.
    const bool asAfter =
        !file.afterKnown || (file.afterPresent ? read.Done() && now == file.after : read.Absent());
    // Changed since the step, so it stays. This is no failure and does not hold back the dropping
    // of the step further down.
    if (!asAfter) {
      report.cleanup.keptChanged.push_back(touched);
      continue;
    }
    platform::Result result;
    if (file.before == Before::kLink) {
      result = platform::Result::Fail("it was a link before: loadout keeps no link");
    } else if (keptThere) {
      // Moves the kept file instead of copying it, so the step no longer holds it afterwards.
      result = files.Rename(kept, file.path);
      if (result.Done()) report.cleanup.putBack.push_back(touched);
    } else {
      // Reached only for a file that was not there before the step.
      result = files.Remove(file.path);
      if (result.Done()) report.cleanup.removed.push_back(touched);
    }
    if (!result.Done()) report.failures.push_back({file.path, result.reason});
  }
  // Folders the step made go once empty, deepest first.
  std::sort(index.madeFolders.begin(), index.madeFolders.end(),
            [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
  for (const std::string& folder : index.madeFolders) {
    // One that holds someone else's files stays, and is theirs.
    const platform::Listing listing = files.List(folder);
    const bool empty = listing.result.Done() &&
                       std::all_of(listing.entries.begin(), listing.entries.end(),
                                   [](const auto& e) { return e.name == "." || e.name == ".."; });
    if (!empty) continue;
    const platform::Result removed = files.RemoveFolder(folder);
    if (!removed.Done()) report.failures.push_back({folder, removed.reason});
  }
  // Refused entries are taken out of the count, as no later run could do better with them. Any
  // other failure keeps the step and its index for another try.
  const bool whole = report.failures.size() == refused;
  if (whole) {
    DropStep(files, step, report.failures);
    // That was the last step, so its folders are tried as well; what comes of it is not reported.
    if (numbers.size() == 1) {
      files.RemoveFolder(HistoryDir(name));
      files.RemoveFolder(std::string(kRecordsFolder));
    }
  }
  // Remnants dropped at the start have already left `numbers`, so only this step is still to be
  // taken off.
  report.stepsLeft = static_cast<int>(numbers.size()) - (whole ? 1 : 0);
  return report;
}

}  // namespace loadout
