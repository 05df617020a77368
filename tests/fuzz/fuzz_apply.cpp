// A full Apply over a library that the input describes:
//   line 1: the mod name; lines 2 to 17: the sixteen variant names; line 18: the flag;
//   then "path=content" lines, files laid into the library ("/" or "\" between folders).
// Apply must end, and write nothing but the mod folder, its record and the selection file.
#include <cstdint>
#include <fstream>
#include <map>
#include <sstream>

#include "apply/apply.h"
#include "fuzz_support.h"
#include "platform/os_files.h"

namespace fs = std::filesystem;
using loadout::fuzz::Check;

namespace {

// A library path the harness may write: plain names, no way out of the library.
std::string SafeRelative(const std::string& path) {
  // Characters outside the allowed set are dropped, not replaced. A slash is kept only after a
  // name, and a dot only after a character that is neither a slash nor a dot, so the result cannot
  // start with "/" or hold "..". For example, "../a//b.txt" becomes "a/b.txt".
  std::string out;
  for (const char c : path) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
        c == '_') {
      out += c;
    } else if (c == '/' || c == '\\') {
      if (!out.empty() && out.back() != '/') out += '/';
    } else if (c == '.' && !out.empty() && out.back() != '/' && out.back() != '.') {
      out += c;
    }
  }
  while (!out.empty() && (out.back() == '/' || out.back() == '.')) out.pop_back();
  return out.size() > 120 ? out.substr(0, 120) : out;
}

// A snapshot of the regular files below `root`, by relative path and time of last write. A folder
// that cannot be read ends the walk without throwing, and the files found so far are returned.
std::map<std::string, fs::file_time_type> Files(const fs::path& root) {
  std::map<std::string, fs::file_time_type> files;
  std::error_code error;
  for (auto it = fs::recursive_directory_iterator(root, error);
       it != fs::recursive_directory_iterator(); it.increment(error)) {
    if (it->is_regular_file(error)) {
      files[fs::relative(it->path(), root).generic_string()] = it->last_write_time(error);
    }
  }
  return files;
}

}  // namespace

// libFuzzer calls this once for each input. The tree is built anew every time, so that a result
// depends on its own input alone.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fs::path root = loadout::fuzz::Scratch() / "apply";
  fs::remove_all(root);
  fs::create_directories(root / "game" / "mods");
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  loadout::ApplyInput input;
  std::string modName;
  std::getline(in, modName);
  input.modName = loadout::CheckedModName(modName);
  for (auto [slot, variant] : input.selection.variants) std::getline(in, variant);
  std::string flag;
  std::getline(in, flag);
  // Only a line that is exactly "1" sets the flag; a missing line or "1" followed by a carriage
  // return leaves it off.
  input.selection.useModifiedWeapons = flag == "1";
  for (std::string line; std::getline(in, line);) {
    // The first "=" splits the line, so "a/b.txt=x=y" puts "x=y" into a/b.txt. A line without one
    // is all path and gives an empty file.
    const std::size_t equals = line.find('=');
    const std::string relative = SafeRelative(line.substr(0, equals));
    if (relative.empty()) continue;
    // Errors are passed over on purpose: after "a=1", the line "a/b=2" finds a file where it needs
    // a folder, and nothing is written for it.
    std::error_code error;
    fs::create_directories((root / "loadout" / relative).parent_path(), error);
    std::ofstream(root / "loadout" / relative, std::ios::binary)
        << (equals == std::string::npos ? "" : line.substr(equals + 1));
  }
  input.libraryRoot = (root / "loadout").string();

  // Taken after the input's files are laid out and just before Apply, so that only later writes
  // show up as changes.
  const auto before = Files(root);
  loadout::platform::OsFiles files((root / "game").string());
  const loadout::ApplyReport report = loadout::Apply(files, input);
  // The closing slash keeps a neighbour whose name merely begins with the mod's name from counting
  // as the mod's folder.
  const std::string mod = "game/mods/" + input.modName.Text() + "/";
  const std::string record = "game/loadout-records/" + input.modName.Text() + ".record";
  const std::string originals = "game/loadout-records/" + input.modName.Text() + ".originals/";
  const std::string history = "game/loadout-records/" + input.modName.Text() + ".history/";
  for (const auto& [path, stamp] : Files(root)) {
    const auto earlier = before.find(path);
    if (earlier != before.end() && earlier->second == stamp) continue;
    // A new file or a changed time counts as a write, and an Apply that reports a refusal may not
    // have made one.
    Check(!report.Refused());
    Check(path.rfind(mod, 0) == 0 || path == "loadout.ini" || path == record ||
          path.rfind(originals, 0) == 0 || path.rfind(history, 0) == 0);
  }
  for (const loadout::WriteFailure& failure : report.failures) Check(!failure.reason.empty());
  return 0;
}
