/*
 * Judges one variant folder by the copy rows of its slot and appends what it finds to the caller's
 * list. VariantChecker::Check gathers the paths the rows read, hands each file found there to a
 * picture or file judge and collects the lacking ones. Both lists feed the later steps: the guess
 * that the files lie one level down, the report of lacking files, the walk for files no row reads
 * and, for a weapon, the name and statistics. CheckPictureFile can also judge an icon.
 */
#include "check/variant_check.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "apply/open_line_weapons.h"
#include "library/copy_lists.h"
#include "library/file_judges.h"
#include "library/install_layout.h"
#include "library/picture_format.h"
#include "library/slot_table.h"
#include "library/sound_format.h"
#include "library/stat_rules.h"
#include "library/variant_text.h"
#include "library/variants.h"
#include "platform/text.h"

namespace loadout {

namespace {

// A new variant's list of the files it should hold.
constexpr std::string_view kFilesList = "\\FILES.txt";
// More files lacking than this are named in one finding, which names at most kLackingNamed.
constexpr std::size_t kLackingOneByOne = 3;
constexpr std::size_t kLackingNamed = 8;
// Files no row reads, named per variant at the most; and folders walked below a variant.
constexpr std::size_t kMaxUnread = 20;
// The variant folder itself is depth 0 and depth 4 is no longer listed, so a file three folders
// down, "\a\b\c\x.bmp", is seen and one in a fourth is not.
constexpr int kMaxDepth = 4;

std::string StatKeys() {
  std::string keys;
  for (const StatRule& rule : kStatRules)
    keys += (keys.empty() ? "" : ", ") + std::string(rule.key);
  return keys;
}

// A carriage return counts as alone when no line feed follows it, also at the very end: "1\r\n2"
// passes, "1\r2" and "1\r" do not.
bool HasLoneCarriageReturn(const std::string& bytes) {
  for (std::size_t at = bytes.find('\r'); at != std::string::npos; at = bytes.find('\r', at + 1)) {
    if (at + 1 == bytes.size() || bytes[at + 1] != '\n') return true;
  }
  return false;
}

// "1, 2 and 5"
std::string NumberList(const std::vector<std::size_t>& numbers) {
  std::string text;
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    text += (i == 0 ? "" : i + 1 == numbers.size() ? " and " : ", ") + std::to_string(numbers[i]);
  }
  return text;
}

// Does the work of one CheckVariant call. It holds references to the caller's strings and list, so
// it must not outlive them. The tails it handles start with a backslash, which substr(1) takes off
// for a finding.
class VariantChecker {
 public:
  VariantChecker(platform::Files& files, const std::string& root, int slot,
                 const std::string& variant, std::vector<LibraryFinding>& findings, GameLine line)
      : line_(line),
        files_(files),
        root_(root),
        slot_(slot),
        variant_(variant),
        folder_(SlotAt(slot).folder),
        findings_(findings) {}

  void Check() {
    const std::vector<std::string> tails = ReadTails();
    std::vector<std::string> lacking;
    for (const std::string& tail : tails) {
      const std::string path = VariantFilePath(root_, SlotAt(slot_), variant_, tail);
      // What stands here without being a plain file is kept out of `lacking`, for the advice to
      // put the file in would not tell what is in its way.
      if (!files_.IsFile(path) && IsThere(path)) {
        Add(tail.substr(1), false,
            "not a file of its own (a link, a folder or a special file): Apply does not read it "
            "and leaves the mod's own in its place",
            "put the file itself there");
      } else if (!files_.IsFile(path)) {
        lacking.push_back(tail);
      } else if (EndsWithBmp(tail)) {
        CheckPictureFile(files_, path, Where(tail.substr(1)), false, findings_);
      } else {
        for (FileProblem& problem : JudgeVariantFile(files_, path, tail.substr(1))) {
          Judged(std::move(problem));
        }
      }
    }
    std::vector<std::string> texts;
    if (IsWeaponSlot(slot_)) {
      for (std::string_view text : {kVariantNameFile, kVariantStatsFile}) {
        if (!files_.IsFile(VariantFilePath(root_, SlotAt(slot_), variant_, text)))
          lacking.emplace_back(text);
      }
    }
    const bool team = !IsWeaponSlot(slot_);
    // Kept out of `lacking`, which is compared below with a total that does not count this
    // picture.
    if (team && !files_.IsFile(VariantFilePath(root_, SlotAt(slot_), variant_, kTeamPreviewFile))) {
      Add(std::string(kTeamPreviewFile.substr(1)), false,
          "missing: the window shows no picture of this team; Apply does not need it",
          "put the team's picture there, a bitmap of 100 × 70 pixels");
    }
    // True when nothing the slot reads was found: a weapon slot with 20 tails needs 22 lacking
    // files, its two text files included. If the folder then holds one folder and nothing else,
    // that one finding stands for the rest; going on would tell the same mistake again as lacking
    // files and as files no row reads.
    if (lacking.size() == tails.size() + (team ? 0 : 2) && OneLevelDown()) return;
    Lacking(lacking);
    Unread(tails);
    if (!team) TextFiles();
  }

 private:
  // Whether anything at all stands at `path`, followed or not.
  bool IsThere(const std::string& path) const {
    return files_.IsLink(path) || files_.IsFolder(path) || files_.StampOf(path).Known();
  }
  void Add(std::string file, bool error, std::string what, std::string todo) {
    LibraryFinding finding = Where(std::move(file));
    finding.error = error;
    finding.what = std::move(what);
    finding.todo = std::move(todo);
    findings_.push_back(std::move(finding));
  }

  // A sound the game cannot load is an error of the library, though the game does without it.
  void Judged(FileProblem problem) {
    const bool sound = EndsWithWav(problem.file);
    // A sound gets the sound advice whether or not it stops the game; the others are split by
    // stopsGame, which for them also decides between error and warning.
    const char* todo = sound ? kSoundFix
                       : problem.stopsGame
                           ? "save it again so that it ends with the line ENDFILE after its last "
                             "point, as the game's own animations do"
                           : "check the file's points against one of the game's own animations";
    Add(std::move(problem.file), sound || problem.stopsGame, std::move(problem.what), todo);
  }

  LibraryFinding Where(std::string file) const {
    LibraryFinding where;
    where.slot = slot_;
    where.folder = folder_;
    where.variant = variant_;
    where.file = std::move(file);
    return where;
  }

  // The files the slot's copy rows read (both teams' rows for the folder they share).
  std::vector<std::string> ReadTails() const {
    std::vector<std::string> tails;
    std::set<std::string> seen;
    // Looks from slot_ upwards only, so for a shared folder the lowest of its slots must be given
    // to get the rows of them all.
    for (int other = slot_; other <= kSlotCount; ++other) {
      if (SlotAt(other).folder != SlotAt(slot_).folder) continue;
      for (const CopyRow& row : CopyListFor(other)) {
        // A file that two rows read, in whatever letter case, is kept once, in the spelling of the
        // first row.
        if (seen.insert(platform::AsciiLower(row.source)).second) tails.emplace_back(row.source);
      }
    }
    return tails;
  }

  // A variant need not hold every file: the mod keeps its own for one it lacks. A few are named
  // one by one, more in one finding.
  void Lacking(const std::vector<std::string>& lacking) {
    const std::string todo = "put the file in; Apply leaves the mod's own in its place";
    // Three lacking files give three findings, four give one; an empty list gives none.
    if (lacking.size() <= kLackingOneByOne) {
      for (const std::string& tail : lacking) Add(tail.substr(1), false, "missing", todo);
      return;
    }
    // A long list is cut after a few names, with what is left counted: FILES.txt lists them all.
    std::string names;
    for (std::size_t at = 0; at < lacking.size() && at < kLackingNamed; ++at) {
      names += (names.empty() ? "" : ", ") + platform::ShownPath(lacking[at].substr(1));
    }
    // Of 12 lacking files eight are named, and " and 4 more" follows.
    if (lacking.size() > kLackingNamed) {
      names += " and " + std::to_string(lacking.size() - kLackingNamed) + " more";
    }
    Add({}, false,
        "lacks " + std::to_string(lacking.size()) + " of the files its slot reads: " + names,
        "put them in (FILES.txt of a new variant lists each and what it is); Apply leaves the "
        "mod's own in their place");
  }

  // A variant folder that holds one folder and nothing else: the files were put one level down.
  bool OneLevelDown() {
    const std::string folder = root_ + SlotFolderPiece(SlotAt(slot_)) + variant_;
    std::vector<std::string> inside;
    for (const platform::DirEntry& entry : files_.List(folder).entries) {
      // One file at the top, even one no row reads, rules the guess out and leaves the variant to
      // the usual checks.
      if (!entry.isFolder) return false;
      inside.push_back(entry.name);
    }
    if (inside.size() != 1) return false;
    Add({}, true,
        "none of the slot's files is here; the files may be one level down, in \"" +
            inside.front() + "\"",
        "move the contents of \"" + inside.front() + "\" up into \"" + variant_ + "\"");
    return true;
  }

  // The files below the variant that no row reads, each with the closest name a row reads: a
  // misspelt name, another separator, a folder too high or too low.
  void Unread(const std::vector<std::string>& tails) {
    // `expected` is where the closest name is sought, `known` is where a file found is looked up.
    // Both are in lower case, so a file that differs from its row in letter case alone is not
    // reported.
    std::vector<std::string> expected;
    std::set<std::string> known;
    for (const std::string& tail : tails) {
      expected.push_back(platform::AsciiLower(tail));
      known.insert(expected.back());
    }
    // Added to `known` alone: the walk passes over these files in a variant of any slot, but a
    // stray file is compared with the rows' names only.
    for (std::string_view own :
         {kVariantNameFile, kVariantStatsFile, kFilesList, kTeamPreviewFile}) {
      known.insert(platform::AsciiLower(own));
    }
    std::vector<std::string> unread;
    Walk({}, 0, known, unread);
    // With 23 unread files, 20 get a finding each and one more finding counts the other 3.
    for (std::size_t i = 0; i < unread.size() && i < kMaxUnread; ++i) {
      const std::string closest =
          ClosestVariantNames(expected, platform::AsciiLower(unread[i]), 1).front();
      const std::string shown = platform::ShownPath(closest.substr(1));
      Add(unread[i].substr(1), false,
          "no row of the slot reads it; the closest name it reads is " + shown,
          "rename or move it to " + shown + " if that is what it is; else Apply leaves it out");
    }
    if (unread.size() > kMaxUnread) {
      Add({}, false,
          std::to_string(unread.size() - kMaxUnread) + " more files that no row of the slot reads",
          "compare the variant's files with FILES.txt of a new variant");
    }
  }

  // Goes down depth first and builds each path as the rows write theirs, with a backslash before
  // each name, so that it can be looked up in `known`. `unread` keeps the spelling found in the
  // folder.
  void Walk(const std::string& tail, int depth, const std::set<std::string>& known,
            std::vector<std::string>& unread) {
    if (depth >= kMaxDepth) return;
    const std::string folder = VariantFilePath(root_, SlotAt(slot_), variant_, tail);
    for (const platform::DirEntry& entry : files_.List(folder).entries) {
      const std::string below = tail + "\\" + entry.name;
      if (entry.isFolder) {
        // A linked folder is not entered: it could lead out of the variant or back into it.
        if (!files_.IsLink(VariantFilePath(root_, SlotAt(slot_), variant_, below))) {
          Walk(below, depth + 1, known, unread);
        }
      } else if (known.count(platform::AsciiLower(below)) == 0) {
        unread.push_back(below);
      }
    }
  }

  // "name.txt" and "stats.ini", read by the reader Apply reads them with.
  void TextFiles() {
    // A missing name file is no finding here, for Check has counted it among the lacking files;
    // the same goes for stats.ini below.
    const VariantLines name = ReadVariantLines(files_, root_, slot_, variant_, kVariantNameFile, 1);
    if (name.present && !name.problem.empty()) {
      Add("name.txt", true, "cannot be read as text: " + name.problem,
          "write the weapon's name on its first line");
    }
    const std::string statsPath =
        VariantFilePath(root_, SlotAt(slot_), variant_, kVariantStatsFile);
    platform::TextReader reader = files_.OpenText(statsPath);
    if (!reader.IsOpen()) return;
    std::vector<std::string> lines;
    while (!reader.AtEnd() && reader.Problem().empty()) lines.push_back(reader.NextLine());
    if (!reader.Problem().empty()) {
      Add("stats.ini", true, "cannot be read as text: " + reader.Problem(),
          "write the nine values, one per line");
      return;
    }
    // The reader has already cut the text into lines, so the line ends are looked for in the raw
    // bytes. If that read fails, the lines are judged as they are.
    std::string bytes;
    if (files_.ReadBytes(statsPath, bytes, platform::kMaxLineLength * 16).Done() &&
        HasLoneCarriageReturn(bytes)) {
      Add("stats.ini", true,
          "its lines end in a carriage return alone, so it reads as one line and Apply would write "
          "the values run together",
          "save it with Windows (CR LF) or Unix (LF) line ends");
      return;
    }
    StatLines(lines);
  }

  // Every line: those that name their key, the count, and each value as the game reads it.
  void StatLines(std::vector<std::string> lines) {
    // Counted from 1, as shown to the user, while `lines` and StatFinding::line count from 0.
    // Lines after the ninth are left out, since no key belongs to them.
    std::vector<std::size_t> keyed;
    for (std::size_t line = 0; line < lines.size() && line < kStatRules.size(); ++line) {
      if (NamesItsKey(lines[line])) keyed.push_back(line + 1);
    }
    if (!keyed.empty()) {
      Add("stats.ini", true,
          std::string(keyed.size() == 1 ? "line " : "lines ") + NumberList(keyed) +
              (keyed.size() == 1 ? " names its key" : " name their key") + " (line " +
              std::to_string(keyed.front()) + ": \"" +
              platform::Abridged(lines[keyed.front() - 1], 40) +
              "\"); the file holds values only, and the game would read the whole line as the "
              "value",
          "write the values alone, one per line, in this order: " + StatKeys());
    }
    // Seven lines give "7 lines, not nine; the values missing keep the game's defaults". A wrong
    // count is a warning, not an error.
    if (lines.size() != kStatRules.size()) {
      Add("stats.ini", false,
          std::to_string(lines.size()) + (lines.size() == 1 ? " line" : " lines") + ", not nine" +
              (lines.size() < kStatRules.size() ? "; the values missing keep the game's defaults"
                                                : "; the lines after the ninth are not read"),
          "write nine values, one per line, in this order: " + StatKeys());
    }
    // Must follow the count above: this pads a short file with empty lines and cuts a long one, so
    // that CheckStatsFor gets one line per rule.
    lines.resize(kStatRules.size());
    for (const StatFinding& finding : CheckStatsFor(line_, lines)) {
      // A line that names its key is told above.
      if (std::find(keyed.begin(), keyed.end(), finding.line + 1) != keyed.end()) continue;
      Add("stats.ini", finding.error,
          "line " + std::to_string(finding.line + 1) + " (" +
              std::string(kStatRules[finding.line].key) + "): " + finding.message,
          finding.error ? "write a value the game reads" : "check that this is the value meant");
    }
  }

  GameLine line_;
  platform::Files& files_;
  const std::string& root_;
  int slot_;
  const std::string& variant_;
  std::string folder_;
  std::vector<LibraryFinding>& findings_;
};

}  // namespace

void CheckVariant(platform::Files& files, const std::string& libraryRoot, int slot,
                  const std::string& variant, std::vector<LibraryFinding>& findings,
                  GameLine line) {
  VariantChecker(files, libraryRoot, slot, variant, findings, line).Check();
}

void CheckPictureFile(platform::Files& files, const std::string& path, LibraryFinding where,
                      bool icon, std::vector<LibraryFinding>& findings) {
  const auto add = [&](bool error, std::string what, std::string todo) {
    LibraryFinding finding = where;
    finding.error = error;
    finding.what = std::move(what);
    finding.todo = std::move(todo);
    findings.push_back(std::move(finding));
  };
  std::string bytes;
  const platform::Result read = files.ReadBytes(path, bytes, kMaxPictureFileBytes);
  // Asked before the general read failure, whose advice would not fit a missing icon. A missing
  // bitmap would fall through to it, but Check calls only for files it has found.
  if (read.Absent() && icon) {
    add(true, "missing; the window shows an error at every start",
        "put the window's icon there, a Windows icon file");
    return;
  }
  if (!read.Done()) {
    add(true, "cannot be read: " + read.reason, "check that it is a file you may read");
    return;
  }
  const PictureCheck check = icon ? CheckIcon(bytes) : CheckBitmap(bytes);
  // Tested before Ok(), so that a picture that is merely too large is a warning and not an error.
  if (check.tooLarge) {
    add(false, check.problem, "make it smaller; the game may still draw it, the window does not");
  } else if (!check.Ok()) {
    add(true,
        std::string(icon ? "no icon the window can show: "
                         : "no bitmap the window and the game can draw: ") +
            check.problem,
        std::string("save it again as a Windows ") + (icon ? "icon (.ico)" : "bitmap (BMP)"));
  }
}

}  // namespace loadout
