// Stands in for a Qt library that the test then takes away.
int FakeQtVersion() {
  return 6;
}
