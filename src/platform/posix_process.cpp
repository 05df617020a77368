// The POSIX process and desktop: where the program lies, paths as the shell means them, and the
// launch script run through Wine's command interpreter.
#include <fcntl.h>
#include <malloc.h>
#include <pthread.h>
#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "platform/os_shared.h"
#include "platform/process.h"
#include "platform/text.h"

namespace loadout::platform {

std::string AbsolutePath(const std::string& path) {
  std::string absolute = path;
  if (!path.empty() && path[0] != '/') {
    if (char* cwd = ::getcwd(nullptr, 0)) {
      absolute = std::string(cwd) + "/" + path;
      std::free(cwd);
    }
  }
  while (absolute.size() > 1 && (absolute.back() == '/' || absolute.back() == '\\')) {
    absolute.pop_back();
  }
  return absolute;
}

bool ProcessAlive(unsigned long id) {
  // An id past what a pid holds would name a process group, or every process.
  if (id == 0 || id > static_cast<unsigned long>(std::numeric_limits<pid_t>::max())) return false;
  return ::kill(static_cast<pid_t>(id), 0) == 0 || errno == EPERM;
}

namespace {

// Asked once per process, not once per temporary file; a child of fork asks again.
std::atomic<unsigned long> knownId{0};

void ForgetProcessId() {
  knownId = 0;
}

}  // namespace

unsigned long ProcessId() {
  unsigned long id = knownId;
  if (id == 0) {
    static const bool watching = ::pthread_atfork(nullptr, nullptr, ForgetProcessId) == 0;
    id = static_cast<unsigned long>(::getpid());
    if (watching) knownId = id;
  }
  return id;
}

void KeepFreedMemory() {
  mallopt(M_MMAP_THRESHOLD, 16 << 20);
  mallopt(M_TRIM_THRESHOLD, 64 << 20);
}

bool IsWindows() {
  return false;
}

bool UnderWine() {
  return false;
}

std::string ExecutablePath() {
  std::string buffer(4096, '\0');
  const ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
  if (n <= 0) return {};
  buffer.resize(static_cast<std::size_t>(n));
  return buffer;
}

namespace {

std::string FindOnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::string_view rest = path != nullptr ? path : "";
  while (!rest.empty()) {
    const std::size_t colon = rest.find(':');
    std::string folder(rest.substr(0, colon));
    rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
    if (folder.empty()) folder = ".";
    const std::string candidate = folder + "/" + program;
    if (::access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return {};
}

}  // namespace

Result OpenScript(const std::string& path, void* /*owner*/) {
  const std::string wine = FindOnPath("wine");
  if (wine.empty()) {
    return Result::Fail(
        "Wine is needed to start the game on Linux, and no \"wine\" was found on the PATH");
  }
  const std::string script = path;
  // Detached: the child starts a new session and exits at once, so the game outlives the tool
  // and leaves no zombie behind.
  const pid_t child = ::fork();
  if (child < 0) return Result::Fail(TrimReason(std::strerror(errno)));
  if (child == 0) {
    ::setsid();
    if (::fork() == 0) {
      const int null = ::open("/dev/null", O_RDWR);
      if (null >= 0) {
        ::dup2(null, 0);
        ::dup2(null, 1);
        ::dup2(null, 2);
      }
      const char* argv[] = {wine.c_str(), "cmd", "/c", script.c_str(), nullptr};
      ::execv(wine.c_str(), const_cast<char* const*>(argv));
      ::_exit(127);
    }
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return Result::Ok();
}

std::vector<std::string> CommandLineArguments(int argc, char** argv) {
  return std::vector<std::string>(argv + std::min(argc, 1), argv + argc);
}

}  // namespace loadout::platform
