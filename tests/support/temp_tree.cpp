/*
 * Gives each test a folder of its own below the system's temporary one and removes it with the
 * object. Paths given to the helpers are joined below that root, and bytes go in and out in binary
 * mode, so line ends stay as written.
 */
#include "support/temp_tree.h"

#include <atomic>
#include <chrono>
#include <fstream>
#include <iterator>
#include <random>

namespace loadout::test {

namespace fs = std::filesystem;

TempTree::TempTree() {
  static std::atomic<unsigned> counter{0};
  std::random_device random;
  const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
  // The counter keeps two trees of one process apart even if the random number and the time agree;
  // the other two parts keep processes apart.
  root_ = fs::temp_directory_path() /
          ("loadout-test-" + std::to_string(random()) + "-" + std::to_string(stamp % 1000000) +
           "-" + std::to_string(counter++));
  fs::create_directories(root_);
}

TempTree::~TempTree() {
  // Errors are collected and dropped, since an exception leaving a destructor would end the whole
  // test run.
  std::error_code ignored;
  // Read-only files made by a test must not stop the clean-up.
  for (auto it = fs::recursive_directory_iterator(root_, ignored);
       it != fs::recursive_directory_iterator(); it.increment(ignored)) {
    fs::permissions(it->path(), fs::perms::owner_write, fs::perm_options::add, ignored);
  }
  fs::remove_all(root_, ignored);
}

namespace {

// Names in the tests are UTF-8, as in the core: on Windows a narrow path would be the code page's.
fs::path Relative(const std::string& relative) {
  return fs::u8path(relative).make_preferred();
}

}  // namespace

fs::path TempTree::Write(const std::string& relative, const std::string& bytes) const {
  // `relative` must not start with a slash: joining a rooted path would replace the root.
  const fs::path path = root_ / Relative(relative);
  fs::create_directories(path.parent_path());
  WriteBytes(path, bytes);
  return path;
}

std::string TempTree::Read(const std::string& relative) const {
  return ReadBytes(root_ / Relative(relative));
}

bool TempTree::Exists(const std::string& relative) const {
  return fs::exists(root_ / Relative(relative));
}

void TempTree::MakeFolder(const std::string& relative) const {
  fs::create_directories(root_ / Relative(relative));
}

std::string ReadBytes(const fs::path& path) {
  // A file that cannot be opened reads as an empty string, so a test that must tell missing from
  // empty asks Exists too.
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace loadout::test
