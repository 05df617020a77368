#include <QApplication>

#include "ui/config.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  loadout::ui::TForm1 form1;
  form1.show();
  return QApplication::exec();
}
