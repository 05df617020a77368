#include "app/window_main.h"

#include <QApplication>

#include "ui/main_window.h"

extern "C" int LoadoutWindowMain(int argc, char** argv) {
  QApplication application(argc, argv);
  loadout::ui::MainWindow window;
  window.show();
  return QApplication::exec();
}
