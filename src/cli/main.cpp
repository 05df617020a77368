/*
 * Hands the program's arguments, standard streams and own path to cli::Run, whose result becomes
 * the exit code.
 */
#include <iostream>

#include "cli/cli.h"
#include "platform/files.h"
#include "platform/process.h"

int main(int argc, char** argv) {
  loadout::platform::KeepFreedMemory();
  const std::vector<std::string> args = loadout::platform::CommandLineArguments(argc, argv);
  return loadout::cli::Run(args, std::cout, std::cerr, loadout::platform::ExecutablePath());
}
