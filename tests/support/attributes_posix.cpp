/*
 * Gives the test helpers their POSIX form through the C++ library and system calls. Helpers for
 * what has no counterpart here just return false, and WithFileHeld does so without running its
 * work. WithFileSizeLimit changes this process's own state around the work, while RunAndKill
 * confines the work to a child.
 */
#include "support/attributes.h"

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace loadout::test {

bool SetHiddenAttribute(const std::filesystem::path&) {
  return false;
}
bool SetSystemAttribute(const std::filesystem::path&) {
  return false;
}
bool MakeLink(const std::filesystem::path& target, const std::filesystem::path& link, bool folder,
              std::string& why) {
  std::error_code error;
  if (folder) {
    std::filesystem::create_directory_symlink(target, link, error);
  } else {
    std::filesystem::create_symlink(target, link, error);
  }
  // Set on success too, so callers must go by the return value.
  why = error.message();
  return !error;
}

bool RemoveLink(const std::filesystem::path& link) {
  return std::filesystem::remove(link);
}

bool IsLink(const std::filesystem::path& path) {
  return std::filesystem::is_symlink(path);
}

std::uint64_t FileId(const std::filesystem::path& path) {
  // stat follows links, so a link yields its target's inode.
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? static_cast<std::uint64_t>(st.st_ino) : 0;
}

bool MakeFifo(const std::filesystem::path& path) {
  return ::mkfifo(path.c_str(), 0666) == 0;
}

bool WithFileSizeLimit(long bytes, const std::function<void()>& work) {
  struct rlimit before {};
  if (::getrlimit(RLIMIT_FSIZE, &before) != 0) return false;
  // A write past the limit then fails with EFBIG rather than ending the process.
  struct sigaction ignore {};
  struct sigaction previous {};
  ignore.sa_handler = SIG_IGN;
  ::sigaction(SIGXFSZ, &ignore, &previous);
  // Only the soft limit drops; the kept hard limit lets an unprivileged process raise it again
  // afterwards.
  struct rlimit limited = before;
  limited.rlim_cur = static_cast<rlim_t>(bytes);
  const bool set = ::setrlimit(RLIMIT_FSIZE, &limited) == 0;
  if (set) work();
  ::setrlimit(RLIMIT_FSIZE, &before);
  ::sigaction(SIGXFSZ, &previous, nullptr);
  return set;
}

bool WithFileHeld(const std::filesystem::path&, const std::function<void()>&) {
  return false;
}

bool RunAndKill(const std::function<void()>& work, long microseconds) {
  const pid_t child = ::fork();
  if (child < 0) return false;
  // The child's memory changes never reach the parent; only outside effects such as files remain.
  if (child == 0) {
    work();
    ::_exit(0);
  }
  ::usleep(static_cast<useconds_t>(microseconds));
  ::kill(child, SIGKILL);
  // Until this wait reaps it, an ended child keeps its pid, so the kill cannot hit another
  // process.
  int status = 0;
  ::waitpid(child, &status, 0);
  return true;
}

}  // namespace loadout::test
