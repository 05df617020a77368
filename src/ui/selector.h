// The slots' selectors: editable combo boxes whose text is exactly what the user typed, with the
// slot's variants behind them, each shown with its thumbnail when the list opens.
#pragma once

#include <QSize>
#include <QStringList>
#include <functional>

#include "ui/variant_list.h"

class QComboBox;
class QCompleter;
class QObject;
class QWidget;

namespace loadout::ui {

// The size of a thumbnail in a selector's list.
inline constexpr QSize kThumbnailSize(48, 21);

// Lent to each new selector's line edit while the combo box takes it over, so that the combo
// box does not build a completer of its own; one serves every selector of a window.
QCompleter* NewPlaceholderCompleter(QObject* parent);

// `fill` is asked to put the slot's names in before the list is first used: opened, or stepped
// through with the keys or the wheel.
QComboBox* NewSelector(QWidget* parent, QCompleter* placeholder, std::function<void()> fill,
                       VariantListModel::Thumbnailer thumbnail,
                       VariantListModel::Summarizer summary);

// Replaces the list in one piece; the text in the box is kept and no signal is sent.
void SetSelectorNames(QComboBox* selector, const QStringList& names);

// The selector's list, with its count of thumbnails read.
const VariantListModel* SelectorVariants(const QComboBox* selector);

}  // namespace loadout::ui
