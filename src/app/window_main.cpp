#include "app/window_main.h"

#include <QApplication>

#include "ui/main_window.h"
#include "ui/text_style.h"

extern "C" int LoadoutWindowMain(int argc, char** argv) {
  loadout::ui::ChooseFontEngine();
  QApplication application(argc, argv);
  loadout::ui::MainWindow window;
  window.show();
  return QApplication::exec();
}
