// The POSIX programs: started in a session of their own, watched and ended by process id; a
// port's holders read from the kernel's socket tables in /proc.
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>
#include <thread>

#include "platform/program_start.h"
#include "platform/text.h"

namespace loadout::platform {

namespace {

// The started program's exec failure comes back through a pipe that exec closes unwritten.
struct ExecReport {
  int fds[2] = {-1, -1};
  bool Open() { return ::pipe2(fds, O_CLOEXEC) == 0; }
  [[noreturn]] void Failed() {
    const int error = errno;
    [[maybe_unused]] const ssize_t written = ::write(fds[1], &error, sizeof error);
    ::_exit(127);
  }
  // In the parent: 0 once the program runs, or the errno of its failed exec.
  int Wait() {
    ::close(fds[1]);
    int error = 0;
    ssize_t read = 0;
    do {
      read = ::read(fds[0], &error, sizeof error);
    } while (read < 0 && errno == EINTR);
    ::close(fds[0]);
    return read == static_cast<ssize_t>(sizeof error) ? error : 0;
  }
};

// In a started program: no terminal, nothing printed, its own session and folder.
[[noreturn]] void Exec(const std::string& program, const std::vector<std::string>& arguments,
                       const std::string& folder, int null, ExecReport& report) {
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  if (null >= 0) {
    ::dup2(null, 0);
    ::dup2(null, 1);
    ::dup2(null, 2);
  }
  if (::chdir(folder.c_str()) == 0) ::execv(program.c_str(), argv.data());
  report.Failed();
}

int ExitCodeOf(int status) {
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace

Result StartDetached(const std::string& program, const std::vector<std::string>& arguments,
                     const std::string& folder) {
  WatchedProgram started;  // let go at once: reaped when it ends, never ended by loadout
  return WatchedProgram::Start(program, arguments, folder, &started);
}

WatchedProgram::WatchedProgram(WatchedProgram&& other) noexcept
    : id_(other.id_), exitCode_(other.exitCode_) {
  other.id_ = 0;
}

WatchedProgram& WatchedProgram::operator=(WatchedProgram&& other) noexcept {
  if (this != &other) {
    LetGo();
    id_ = other.id_;
    exitCode_ = other.exitCode_;
    other.id_ = 0;
  }
  return *this;
}

WatchedProgram::~WatchedProgram() {
  LetGo();
}

Result WatchedProgram::Start(const std::string& program, const std::vector<std::string>& arguments,
                             const std::string& folder, WatchedProgram* started) {
  ExecReport report;
  if (!report.Open()) return Result::Fail(std::strerror(errno));
  const int null = ::open("/dev/null", O_RDWR | O_CLOEXEC);
  const pid_t child = ::fork();
  if (child == 0) {
    // Its own session, so that ending it ends what it started, and no signal of the terminal
    // that started loadout reaches it.
    ::setsid();
    Exec(program, arguments, folder, null, report);
  }
  const int forkError = errno;
  if (null >= 0) ::close(null);
  const int error = report.Wait();
  if (child < 0) return Result::Fail(std::strerror(forkError));
  if (error != 0) {
    ::waitpid(child, nullptr, 0);
    return Result::Fail(std::strerror(error));
  }
  *started = WatchedProgram();
  started->id_ = static_cast<unsigned long>(child);
  return Result::Ok();
}

std::optional<int> WatchedProgram::ExitCode() {
  if (id_ == 0 || exitCode_) return exitCode_;
  int status = 0;
  const pid_t ended = ::waitpid(static_cast<pid_t>(id_), &status, WNOHANG);
  if (ended == static_cast<pid_t>(id_)) exitCode_ = ExitCodeOf(status);
  if (ended < 0 && errno == ECHILD) exitCode_ = -1;  // reaped elsewhere: ended, how unknown
  return exitCode_;
}

Result WatchedProgram::End() {
  if (id_ == 0 || ExitCode()) return Result::Ok();
  const pid_t group = -static_cast<pid_t>(id_);
  // Asked first, then made: a server that hangs in its loading ignores the request.
  if (::kill(group, SIGTERM) != 0 && ::kill(static_cast<pid_t>(id_), SIGTERM) != 0) {
    return Result::Fail(TrimReason(std::strerror(errno)));
  }
  for (int wait = 0; wait < 20 && !ExitCode(); ++wait) ::usleep(50 * 1000);
  if (!ExitCode()) {
    ::kill(group, SIGKILL);
    ::kill(static_cast<pid_t>(id_), SIGKILL);
    int status = 0;
    if (::waitpid(static_cast<pid_t>(id_), &status, 0) == static_cast<pid_t>(id_)) {
      exitCode_ = ExitCodeOf(status);
    }
  }
  return ExitCode() ? Result::Ok() : Result::Fail("it did not end");
}

void WatchedProgram::LetGo() {
  if (id_ == 0 || ExitCode()) return;
  // Reaped when it ends, so that no finished process lingers while loadout runs.
  std::thread([id = static_cast<pid_t>(id_)] { ::waitpid(id, nullptr, 0); }).detach();
  id_ = 0;
}

namespace {

// The socket inodes bound to the local UDP port in one of the kernel's tables, whose lines read
// "sl local_address rem_address st queues tr retrnsmt uid timeout inode", addresses as hex
// "ADDRESS:PORT".
void InodesOnPort(const char* table, int port, std::set<std::string>& inodes) {
  std::ifstream in(table);
  std::string line;
  std::getline(in, line);  // the heading
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    std::string slot, local, remote, state, queues, timer, retransmits, uid, timeout, inode;
    if (!(fields >> slot >> local >> remote >> state >> queues >> timer >> retransmits >> uid >>
          timeout >> inode)) {
      continue;
    }
    const std::size_t colon = local.rfind(':');
    if (colon == std::string::npos) continue;
    if (std::strtol(local.c_str() + colon + 1, nullptr, 16) == port) inodes.insert(inode);
  }
}

std::string Link(const std::string& path) {
  char target[4096];
  const ssize_t length = ::readlink(path.c_str(), target, sizeof target);
  return length > 0 ? std::string(target, static_cast<std::size_t>(length)) : std::string();
}

std::string ProgramOf(const std::string& process) {
  const std::string exe = Link("/proc/" + process + "/exe");
  if (!exe.empty()) return exe.substr(exe.rfind('/') + 1);
  std::ifstream comm("/proc/" + process + "/comm");
  std::string name;
  std::getline(comm, name);
  return name;
}

}  // namespace

std::vector<PortHolder> UdpPortHolders(int port) {
  std::set<std::string> inodes;
  InodesOnPort("/proc/net/udp", port, inodes);
  InodesOnPort("/proc/net/udp6", port, inodes);
  std::vector<PortHolder> holders;
  if (inodes.empty()) return holders;
  std::set<std::string> seen;
  if (DIR* processes = ::opendir("/proc")) {
    while (const dirent* entry = ::readdir(processes)) {
      const std::string process = entry->d_name;
      if (process.find_first_not_of("0123456789") != std::string::npos) continue;
      DIR* handles = ::opendir(("/proc/" + process + "/fd").c_str());
      if (handles == nullptr) continue;  // another user's
      bool holds = false;
      while (const dirent* handle = ::readdir(handles)) {
        const std::string target = Link("/proc/" + process + "/fd/" + handle->d_name);
        if (target.rfind("socket:[", 0) != 0) continue;
        const std::string inode = target.substr(8, target.size() - 9);
        if (inodes.count(inode) != 0) {
          seen.insert(inode);
          holds = true;
        }
      }
      ::closedir(handles);
      if (holds) holders.push_back({std::stoul(process), ProgramOf(process)});
    }
    ::closedir(processes);
  }
  if (seen.size() < inodes.size()) holders.push_back({});
  return holders;
}

bool ProgramRuns(const std::string& program) {
  DIR* processes = ::opendir("/proc");
  if (processes == nullptr) return false;
  bool runs = false;
  while (const dirent* entry = ::readdir(processes)) {
    const std::string process = entry->d_name;
    if (process.find_first_not_of("0123456789") != std::string::npos) continue;
    // Its command line, unlike its program's path, is readable for every user's process.
    std::ifstream in("/proc/" + process + "/cmdline", std::ios::binary);
    std::string first;
    std::getline(in, first, '\0');
    const std::string name = first.substr(first.find_last_of("/\\") + 1);
    if (EqualIgnoringAsciiCase(name, program)) {
      runs = true;
      break;
    }
  }
  ::closedir(processes);
  return runs;
}

bool RunsAsRoot() {
  return ::geteuid() == 0;
}

}  // namespace loadout::platform
