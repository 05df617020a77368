// Stands in for the window module: it needs the fake Qt library, which is not there at run time.
int FakeQtVersion();

extern "C" int LoadoutWindowMain(int, char**) {
  return FakeQtVersion() == 6 ? 0 : 1;
}
