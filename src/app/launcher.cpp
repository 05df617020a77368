// loadout.bin on Linux: loads the window from loadout-window.so beside it. The launcher itself
// needs no Qt, so that where the system lacks Qt 6 it can say which packages to install instead
// of the dynamic loader's bare "cannot open shared object file".
#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "platform/files.h"
#include "platform/process.h"

namespace {

constexpr char kWindowModule[] = "loadout-window.so";
constexpr char kEntry[] = "LoadoutWindowMain";
constexpr char kPreflight[] = "LoadoutWindowPreflight";

int ModuleMissing(const std::string& module) {
  std::fprintf(stderr,
               "loadout: %s is missing: it holds the window. Unpack the whole archive into "
               "this folder again.\n",
               module.c_str());
  return 1;
}

int CannotStart(const char* why) {
  std::fprintf(stderr,
               "loadout: the window cannot start: %s\n"
               "The window needs Qt 6 (6.4 or later). On Debian 12, Ubuntu 22.04 or later:\n"
               "  sudo apt-get install libqt6widgets6 libqt6multimedia6 qt6-qpa-plugins\n"
               "loadout-cli does the same work from the command line without Qt.\n",
               why);
  return 1;
}

// What the window lacks before Qt starts (a platform plugin, a display): Qt itself would abort.
int CannotShow(const char* why) {
  std::fprintf(stderr,
               "loadout: the window cannot start: %s\n"
               "loadout-cli does the same work from the command line without a display.\n",
               why);
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string program = loadout::platform::ExecutablePath();
  const std::string module = program.substr(0, program.find_last_of('/') + 1) + kWindowModule;
  if (::access(module.c_str(), F_OK) != 0) return ModuleMissing(module);
  void* window = ::dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (window == nullptr) return CannotStart(::dlerror());
  using Preflight = const char* (*)();
  const auto preflight = reinterpret_cast<Preflight>(::dlsym(window, kPreflight));
  if (const char* lacking = preflight != nullptr ? preflight() : nullptr; lacking != nullptr) {
    return CannotShow(lacking);
  }
  using Entry = int (*)(int, char**);
  const auto entry = reinterpret_cast<Entry>(::dlsym(window, kEntry));
  if (entry == nullptr) return CannotStart(::dlerror());
  return entry(argc, argv);
}
