#include "app/window_main.h"

#include <QApplication>

#include "ui/config.h"

extern "C" int LoadoutWindowMain(int argc, char** argv) {
  QApplication application(argc, argv);
  loadout::ui::TForm1 form1;
  form1.show();
  return QApplication::exec();
}
