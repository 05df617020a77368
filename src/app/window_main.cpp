/*
 * Makes the process-wide choices first, then the QApplication that must exist before any widget,
 * then runs the window until Qt's event loop ends.
 */
#include "app/window_main.h"

#include <QApplication>

#include "platform/process.h"
#include "ui/main_window.h"
#include "ui/text_style.h"

extern "C" int LoadoutWindowMain(int argc, char** argv) {
  loadout::platform::KeepFreedMemory();
  loadout::ui::ChooseFontEngine();
  QApplication application(argc, argv);
  loadout::ui::MainWindow window;
  window.show();
  return QApplication::exec();
}
