// The slots' selectors: editable combo boxes whose text is exactly what the user typed, with a
// plain list of variant names behind them.
#pragma once

#include <QStringList>

class QComboBox;
class QCompleter;
class QObject;
class QWidget;

namespace loadout::ui {

// Lent to each new selector's line edit while the combo box takes it over, so that the combo
// box does not build a completer of its own; one serves every selector of a window.
QCompleter* NewPlaceholderCompleter(QObject* parent);

QComboBox* NewSelector(QWidget* parent, QCompleter* placeholder);

// Replaces the list in one piece; the text in the box is kept and no signal is sent.
void SetSelectorNames(QComboBox* selector, const QStringList& names);

}  // namespace loadout::ui
