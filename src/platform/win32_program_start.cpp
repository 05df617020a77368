// The Windows programs: started detached, watched and ended through their process handles; a
// port's holders read from the system's UDP tables.
#include <winsock2.h>
#include <ws2tcpip.h>
// After the sockets' headers, which must come first.
#include <iphlpapi.h>
#include <windows.h>
// After windows.h, which it needs.
#include <tlhelp32.h>

#include <algorithm>

#include "platform/program_start.h"
#include "platform/text.h"
#include "platform/win32_shared.h"

namespace loadout::platform {

namespace {

// One argument as the program's C runtime splits its command line back: quoted, with the
// backslashes before a quote doubled.
std::wstring Quoted(const std::wstring& argument) {
  // An argument without a space, tab or quote goes unchanged. An empty one must still be quoted,
  // or it would vanish from the command line and shift the arguments after it.
  if (!argument.empty() && argument.find_first_of(L" \t\"") == std::wstring::npos) return argument;
  std::wstring quoted = L"\"";
  // Backslashes are held back until the next character settles how many to write. Before a quote,
  // n of them become 2n + 1, the last one escaping the quote: a\"b comes out as "a\\\"b". Before
  // any other character they are written as they stand.
  std::size_t backslashes = 0;
  for (const wchar_t c : argument) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    quoted.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
    backslashes = 0;
    quoted += c;
  }
  quoted.append(backslashes * 2, L'\\');
  return quoted + L"\"";
}

}  // namespace

// Closing a process handle does not end the process, so the program runs on after `started` is
// destroyed on return.
Result StartDetached(const std::string& program, const std::vector<std::string>& arguments,
                     const std::string& folder) {
  WatchedProgram started;  // let go at once, never ended by loadout
  return WatchedProgram::Start(program, arguments, folder, &started);
}

// The source gives up its handle, so just one of the two objects closes it.
WatchedProgram::WatchedProgram(WatchedProgram&& other) noexcept
    : id_(other.id_), handle_(other.handle_), exitCode_(other.exitCode_) {
  other.id_ = 0;
  other.handle_ = 0;
}

WatchedProgram& WatchedProgram::operator=(WatchedProgram&& other) noexcept {
  // Assigning an object to itself must not reach LetGo, which would close the very handle to be
  // kept.
  if (this != &other) {
    LetGo();
    id_ = other.id_;
    handle_ = other.handle_;
    exitCode_ = other.exitCode_;
    other.id_ = 0;
    other.handle_ = 0;
  }
  return *this;
}

WatchedProgram::~WatchedProgram() {
  LetGo();
}

Result WatchedProgram::Start(const std::string& program, const std::vector<std::string>& arguments,
                             const std::string& folder, WatchedProgram* started) {
  std::wstring line = Quoted(Wide(program));
  for (const std::string& argument : arguments) line += L" " + Quoted(Wide(argument));
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  // CreateProcessW may write into its command line, so it gets the string's own buffer, not a
  // constant one.
  if (!CreateProcessW(Wide(program).c_str(), line.data(), nullptr, nullptr, FALSE,
                      DETACHED_PROCESS | CREATE_NEW_PROCESS_GROUP, nullptr, Wide(folder).c_str(),
                      &startup, &process)) {
    return Result::Fail(Reason(GetLastError()));
  }
  // The thread handle has no use here and would leak. The process handle is kept: while it is
  // open, Windows gives the id to no other process.
  CloseHandle(process.hThread);
  *started = WatchedProgram();
  started->id_ = process.dwProcessId;
  started->handle_ = reinterpret_cast<std::uintptr_t>(process.hProcess);
  return Result::Ok();
}

// Asks without waiting. The code is stored once the process has ended, so later calls answer from
// exitCode_, even after LetGo has closed the handle.
std::optional<int> WatchedProgram::ExitCode() {
  if (handle_ == 0 || exitCode_) return exitCode_;
  const HANDLE process = reinterpret_cast<HANDLE>(handle_);
  DWORD code = 0;
  // The wait decides whether the process has ended, because GetExitCodeProcess reports 259 for a
  // running process and a program may return that number itself.
  if (WaitForSingleObject(process, 0) == WAIT_OBJECT_0 && GetExitCodeProcess(process, &code)) {
    exitCode_ = static_cast<int>(code);
  }
  return exitCode_;
}

Result WatchedProgram::End() {
  // With nothing held, or a process that has already ended, there is nothing to do, and that
  // counts as success.
  if (handle_ == 0 || ExitCode()) return Result::Ok();
  const HANDLE process = reinterpret_cast<HANDLE>(handle_);
  if (!TerminateProcess(process, 1)) return Result::Fail(Reason(GetLastError()));
  // TerminateProcess returns before the process is gone, so up to five seconds are allowed before
  // ExitCode is asked again.
  WaitForSingleObject(process, 5000);
  return ExitCode() ? Result::Ok() : Result::Fail("it did not end");
}

// Lets the process run on. Zeroing the handle makes a second call harmless, as when the destructor
// follows an explicit LetGo; exitCode_ stays.
void WatchedProgram::LetGo() {
  if (handle_ != 0) CloseHandle(reinterpret_cast<HANDLE>(handle_));
  handle_ = 0;
  id_ = 0;
}

namespace {

// Gives the file name without its folder, or an empty string when the process cannot be opened or
// its path cannot be read.
std::string ProgramOf(DWORD id) {
  const HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, id);
  if (process == nullptr) return {};
  wchar_t path[MAX_PATH * 4];
  DWORD size = static_cast<DWORD>(std::size(path));
  std::string program;
  if (QueryFullProcessImageNameW(process, 0, path, &size)) {
    const std::wstring full(path, size);
    // With no separator, find_last_of gives npos, and npos + 1 wraps to 0, so the whole text is
    // kept.
    const std::wstring name = full.substr(full.find_last_of(L"\\/") + 1);
    program = Utf8(name.c_str(), static_cast<int>(name.size()));
  }
  CloseHandle(process);
  return program;
}

// The owners of the port in one of the system's UDP tables (`family` AF_INET or AF_INET6).
template <typename Table>
void OwnersOnPort(ULONG family, int port, std::vector<DWORD>& owners) {
  DWORD size = 0;
  // This call only fetches the size needed. The table can grow before the second call, hence the
  // 1024 spare bytes.
  GetExtendedUdpTable(nullptr, &size, FALSE, family, UDP_TABLE_OWNER_PID, 0);
  std::vector<char> buffer(size + 1024);
  size = static_cast<DWORD>(buffer.size());
  if (GetExtendedUdpTable(buffer.data(), &size, FALSE, family, UDP_TABLE_OWNER_PID, 0) !=
      NO_ERROR) {
    return;
  }
  const auto* table = reinterpret_cast<const Table*>(buffer.data());
  for (DWORD row = 0; row < table->dwNumEntries; ++row) {
    // The port lies in the low 16 bits in network byte order: port 0x1234 reads as 0x3412 until
    // ntohs swaps it.
    if (ntohs(static_cast<u_short>(table->table[row].dwLocalPort)) == port) {
      owners.push_back(table->table[row].dwOwningPid);
    }
  }
}

}  // namespace

std::vector<PortHolder> UdpPortHolders(int port) {
  std::vector<DWORD> owners;
  OwnersOnPort<MIB_UDPTABLE_OWNER_PID>(AF_INET, port, owners);
  OwnersOnPort<MIB_UDP6TABLE_OWNER_PID>(AF_INET6, port, owners);
  // A process can hold the port in both tables or in several rows. std::unique drops only
  // neighbouring duplicates, so the sort must come first: 8, 4, 8 becomes 4, 8, 8 and then 4, 8.
  std::sort(owners.begin(), owners.end());
  owners.erase(std::unique(owners.begin(), owners.end()), owners.end());
  std::vector<PortHolder> holders;
  for (const DWORD owner : owners) holders.push_back({owner, owner != 0 ? ProgramOf(owner) : ""});
  return holders;
}

bool ProgramRuns(const std::string& program) {
  const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return false;
  PROCESSENTRY32W entry{};
  // Process32FirstW fails unless dwSize is set beforehand.
  entry.dwSize = sizeof entry;
  bool runs = false;
  for (BOOL more = Process32FirstW(snapshot, &entry); more && !runs;
       more = Process32NextW(snapshot, &entry)) {
    // Only the file name is compared, so a program of that name in any folder counts.
    runs = EqualIgnoringAsciiCase(Utf8(entry.szExeFile), program);
  }
  CloseHandle(snapshot);
  return runs;
}

// Windows has no root user, so a starter filled from this never meets PlayOpenLine's refusal to
// run as root.
bool RunsAsRoot() {
  return false;
}

}  // namespace loadout::platform
