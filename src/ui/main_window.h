// The main window: sixteen slots with their previews, "Use Modified Weapons", the clean option,
// and the buttons Apply, Undo, Close, Play and Restore Mod. The window lays out its controls and
// hands the work to the core.
#pragma once

#include <QSize>
#include <QWidget>
#include <functional>
#include <map>
#include <string>

#include "library/game_line.h"
#include "library/mod_name.h"
#include "library/per_slot.h"
#include "library/selection.h"
#include "platform/files.h"
#include "ui/form_layout.h"
#include "ui/preview_list.h"
#include "ui/window_hooks.h"

class QCheckBox;
class QComboBox;
class QCompleter;
class QLabel;
class QPushButton;

namespace loadout::ui {

class PictureBox;
class SlotView;

// The failures a message box lists before it says how many more there are.
inline constexpr std::size_t kMaxListedFailures = 12;

class MainWindow : public QWidget {
 public:
  explicit MainWindow(WindowHooks hooks = {});

  // Start-up, and Undo: size, library, "mod.ini", title, stored selection, previews, lists, icon.
  void LoadLibrary();
  void OnApply();
  void OnClose();
  void OnPlay();
  void OnRestore();
  // Back to the applied selection while the selectors differ from it; else, after asking, takes
  // back the mod's last step.
  void OnUndo();
  // Asks for a mod folder and a name, shows what it would take, and after asking imports it.
  void OnImport();
  // Checks every variant of every slot and shows what is wrong, in text that can be copied.
  void OnCheckLibrary();
  // Asks where, and writes the selectors' variants with the selection to a pack.
  void OnShare();
  // Asks for a pack, shows what it would take, and after asking imports it; then offers its
  // selection to the selectors.
  void OnImportPack();
  void OnSelectorChanged(int slot);

  QComboBox* Selector(int slot) const;
  // A slot's list is read when it is first needed (opened, scrolled with the keys or the wheel);
  // this reads every list that is still to be read (tests, benchmarks).
  void FillAllLists();
  // The picture that shows the slot's preview of `kind`, the `copy`th of that kind.
  PictureBox* PreviewPicture(int slot, Preview kind, int copy = 0) const {
    return images_.at(PreviewImage(slot, kind, copy));
  }

 protected:
  void showEvent(QShowEvent* event) override;
  // Close asks first while changes are not applied.
  void closeEvent(QCloseEvent* event) override;
  // Back in the window, the lists follow the library: variants made meanwhile (by new-variant, by
  // hand) are offered, and a name marked as offered by none is looked at again.
  void changeEvent(QEvent* event) override;

 private:
  void CreateControls();
  // The outer size the layout asks for, and the window's size within its frame.
  QSize OuterSize() const;
  void SizeWindow();
  // A control of the layout's `control` row, made in `parent`.
  QWidget* NewControl(const ControlSpec& control, QWidget* parent, QCompleter* placeholder);
  void SetToolTips();
  void ConnectButtons();
  void ShowError(const QString& message);
  // What an operation did: an information box when it all succeeded, the error box otherwise.
  void ShowOutcome(const QString& caption, const QString& outcome, bool succeeded);
  // Applies the selectors; true when everything was written.
  bool ApplyChosen();
  // While changes are not applied, asks whether to apply them first; false to stop.
  bool SettleUnapplied(bool playing);
  ModSelection ChosenSelection() const;
  // Marks Apply while the selectors or the check box differ from the selection applied last.
  void MarkUnapplied();
  // The confirmation, its tooltip (when the Apply ran, `summary`), and Details… for `details`.
  void ShowApplied(const QString& summary);
  // Shows the last Apply's summary and details in a box of their own.
  void OnDetails();
  // Remembers the line for the game folder, and says it in the title.
  void OnLineChosen();
  GameLine Line() const;
  void ShowTitle();

  WindowHooks hooks_;
  std::string libraryRoot_;
  std::string modTitle_;
  CheckedModName modName_;
  PerSlot<SlotView*> slots_;
  std::map<int, PictureBox*> images_;
  QLabel* confirmation_ = nullptr;
  QCheckBox* modifiedWeaponsBox_ = nullptr;
  QCheckBox* cleanBox_ = nullptr;
  QCheckBox* openLineBox_ = nullptr;
  QPushButton* applyButton_ = nullptr;
  QPushButton* detailsButton_ = nullptr;
  // What the last Apply did: the summary and every file.
  QString appliedSummary_;
  QString appliedDetails_;
  // The selection stored by the last Apply (at start-up and Undo: the stored selection).
  ModSelection applied_;
  int appliesThisSession_ = 0;
  bool placed_ = false;
  QSize clientSize_;             // invalid until first sized
  bool closingSettled_ = false;  // Play asked already: closing asks no more
};

// The error box's text: a "." added when the message's last character sorts after ".".
QString WithFinalPeriod(const QString& message);

}  // namespace loadout::ui
