#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/program_start.h"

namespace loadout::platform {

Result StartDetached(const std::string& program, const std::vector<std::string>& arguments,
                     const std::string& folder) {
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  // The program's exec failure comes back through the pipe; a started program closes it unwritten.
  int failure[2];
  if (::pipe2(failure, O_CLOEXEC) != 0) return Result::Fail(std::strerror(errno));
  const int null = ::open("/dev/null", O_RDWR | O_CLOEXEC);
  const pid_t child = ::fork();
  if (child < 0) {
    const int error = errno;
    ::close(failure[0]);
    ::close(failure[1]);
    if (null >= 0) ::close(null);
    return Result::Fail(std::strerror(error));
  }
  if (child == 0) {
    // A session of its own and a second fork: the program is no child of loadout's.
    ::setsid();
    const pid_t program_pid = ::fork();
    if (program_pid != 0) ::_exit(program_pid < 0 ? 1 : 0);
    if (null >= 0) {
      ::dup2(null, 0);
      ::dup2(null, 1);
      ::dup2(null, 2);
    }
    if (::chdir(folder.c_str()) == 0) ::execv(program.c_str(), argv.data());
    const int error = errno;
    [[maybe_unused]] const ssize_t written = ::write(failure[1], &error, sizeof error);
    ::_exit(127);
  }
  ::close(failure[1]);
  if (null >= 0) ::close(null);
  int status = 0;
  ::waitpid(child, &status, 0);
  int error = 0;
  ssize_t read = 0;
  do {
    read = ::read(failure[0], &error, sizeof error);
  } while (read < 0 && errno == EINTR);
  ::close(failure[0]);
  if (read == static_cast<ssize_t>(sizeof error)) return Result::Fail(std::strerror(error));
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    return Result::Fail("the program could not be started apart from loadout");
  }
  return Result::Ok();
}

bool UdpPortTaken(int port) {
  const int socket = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (socket < 0) return false;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_ANY);
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  const bool taken = ::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 &&
                     (errno == EADDRINUSE || errno == EACCES);
  ::close(socket);
  return taken;
}

}  // namespace loadout::platform
