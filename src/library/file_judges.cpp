/*
 * Judges the sounds and animations of a variant by their content. VariantFileProblems turns the
 * slot's copy rows into paths in the library and hands the files that exist to JudgeVariantFile,
 * which chooses the judge by the name's ending and reads no other kind. A file that cannot be read
 * becomes a problem in the same list, so callers need no separate path for read errors.
 */
#include "library/file_judges.h"

#include <set>

#include "library/animation_format.h"
#include "library/copy_lists.h"
#include "library/slot_table.h"
#include "library/sound_format.h"
#include "platform/text.h"

namespace loadout {

std::string SoundFileProblem(platform::Files& files, const std::string& path) {
  std::string bytes;
  const platform::Result read = files.ReadBytes(path, bytes, kMaxSoundFileBytes);
  if (!read.Done()) return "cannot be read: " + read.reason;
  const std::string problem = WavProblem(bytes);
  return problem.empty() ? problem : "no sound the game can load: " + problem;
}

std::vector<FileProblem> JudgeVariantFile(platform::Files& files, const std::string& path,
                                          const std::string& file) {
  std::vector<FileProblem> problems;
  if (EndsWithWav(file)) {
    if (std::string problem = SoundFileProblem(files, path); !problem.empty()) {
      // False even when the sound cannot be read: the game does without it.
      problems.push_back({file, false, std::move(problem)});
    }
  } else if (EndsWithPoa(file)) {
    std::string bytes;
    const platform::Result read = files.ReadBytes(path, bytes, kMaxAnimationFileBytes);
    if (!read.Done()) {
      // Unread, it cannot be judged: the game may hang on it.
      problems.push_back({file, true, "cannot be read to be judged: " + read.reason});
      return problems;
    }
    for (AnimationFinding& finding : JudgeAnimation(bytes)) {
      problems.push_back({file, finding.error, std::move(finding.message)});
    }
  }
  return problems;
}

std::vector<FileProblem> VariantFileProblems(platform::Files& files, const std::string& libraryRoot,
                                             int slot, const std::string& variant) {
  std::vector<FileProblem> problems;
  std::set<std::string> seen;
  for (const CopyRow& row : CopyListFor(slot)) {
    // Rows may share a source; lower case makes spellings that differ only in case one file, so
    // its problems are told once.
    if (!seen.insert(platform::AsciiLower(row.source)).second) continue;
    const std::string path = VariantFilePath(libraryRoot, SlotAt(slot), variant, row.source);
    // An absent file is passed over, not reported here.
    if (!files.IsFile(path)) continue;
    for (FileProblem& problem :
         JudgeVariantFile(files, path, platform::ShownPath(std::string(row.source.substr(1))))) {
      problems.push_back(std::move(problem));
    }
  }
  return problems;
}

}  // namespace loadout
