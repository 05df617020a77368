#include "ui/selector.h"

#include <QComboBox>
#include <QCompleter>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QStringListModel>

namespace loadout::ui {

QCompleter* NewPlaceholderCompleter(QObject* parent) {
  return new QCompleter(parent);
}

QComboBox* NewSelector(QWidget* parent, QCompleter* placeholder) {
  auto* selector = new QComboBox(parent);
  // A list of names costs one string each, where the default model keeps an item object per
  // name; libraries hold thousands.
  selector->setModel(new QStringListModel(selector));
  // Handing over a line edit makes the box editable without building the drop-down list before
  // it is first opened. A completer would finish names the user is typing; the box gets none.
  auto* edit = new QLineEdit(selector);
  edit->setCompleter(placeholder);
  selector->setLineEdit(edit);
  edit->setCompleter(nullptr);
  selector->setInsertPolicy(QComboBox::NoInsert);
  return selector;
}

void SetSelectorNames(QComboBox* selector, const QStringList& names) {
  const QSignalBlocker quiet(selector);
  const QString text = selector->currentText();
  static_cast<QStringListModel*>(selector->model())->setStringList(names);
  selector->setCurrentIndex(-1);
  selector->setEditText(text);
}

}  // namespace loadout::ui
