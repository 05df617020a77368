// The window program's entry: on Windows the executable's own main calls it; on Linux it lives in
// a module that the Qt-free launcher loads, so that a missing Qt can be named.
#pragma once

extern "C" int LoadoutWindowMain(int argc, char** argv);
