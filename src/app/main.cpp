/*
 * Passes the command line to LoadoutWindowMain and returns its exit code.
 */
#include "app/window_main.h"

int main(int argc, char** argv) {
  return LoadoutWindowMain(argc, argv);
}
