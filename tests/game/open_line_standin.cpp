// Stands in for the open-source game line's two programs in the Play tests, as "opensoldat" and
// "opensoldatserver" (with ".exe" in the Windows build). Each appends what it was given to
// "<its name>.ran" in its working folder: its arguments, one a line, then the size and a checksum
// of the mod archive named by -fs_mod ("archive <size> <sum>", "archive none" when there is none).
// The server (any stand-in whose name holds "server" or "holder") then holds the UDP port of
// "configs/server.cfg" (net_port, 23073 by default) for five seconds, as a game server holds it.
// A file "<its name>.acts" makes it act as a troubled server: "delay N" waits N ms before it
// takes the port, "exit N" ends at once with exit code N, "noport" never takes it and waits a
// minute.
#ifdef _WIN32
#include <winsock2.h>
#else
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>

namespace {

std::string Archive(int argc, char** argv) {
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::string(argv[i]) != "-fs_mod") continue;
    std::ifstream in("mods/" + std::string(argv[i + 1]) + ".smod", std::ios::binary);
    if (!in) break;
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    std::uint64_t sum = 0xcbf29ce484222325ull;
    for (const char c : bytes) sum = (sum ^ static_cast<unsigned char>(c)) * 0x100000001b3ull;
    return "archive " + std::to_string(bytes.size()) + " " + std::to_string(sum);
  }
  return "archive none";
}

int Port() {
  std::ifstream in("configs/server.cfg");
  std::string line;
  int port = 23073;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string name;
    int value = 0;
    if (words >> name >> value && name == "net_port") port = value;
  }
  return port;
}

struct Acts {
  int delay = 0;
  int exitCode = -1;
  bool noPort = false;
};

Acts ActsOf(const std::string& name) {
  Acts acts;
  std::ifstream in(name + ".acts");
  std::string word;
  while (in >> word) {
    if (word == "delay") in >> acts.delay;
    if (word == "exit") in >> acts.exitCode;
    if (word == "noport") acts.noPort = true;
  }
  return acts;
}

void HoldPort(int port) {
#ifdef _WIN32
  WSADATA data;
  WSAStartup(MAKEWORD(2, 2), &data);
#endif
  const auto socket = ::socket(AF_INET, SOCK_DGRAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_ANY);
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  ::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address);
  std::this_thread::sleep_for(std::chrono::seconds(5));
}

}  // namespace

int main(int argc, char** argv) {
  const std::string name = std::filesystem::path(argv[0]).stem().string();
  {
    std::ofstream out(name + ".ran", std::ios::app | std::ios::binary);
    for (int i = 1; i < argc; ++i) out << argv[i] << "\n";
    out << Archive(argc, argv) << "\n";
  }
  if (name.find("server") == std::string::npos && name.find("holder") == std::string::npos) {
    return 0;
  }
  const Acts acts = ActsOf(name);
  if (acts.exitCode >= 0) return acts.exitCode;
  if (acts.noPort) {
    std::this_thread::sleep_for(std::chrono::seconds(60));
    return 0;
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(acts.delay));
  HoldPort(Port());
  return 0;
}
