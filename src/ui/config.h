// The main window: sixteen selectors with their previews, "Use Modified Weapons", and the
// buttons Apply, Undo, Close and Play. The window lays out its controls and hands the work to
// the core.
#pragma once

#include <QWidget>
#include <functional>
#include <map>
#include <string>

#include "assembly/launch_script.h"
#include "library/mod_name.h"
#include "library/per_slot.h"
#include "library/selection.h"
#include "platform/platform.h"

class QCheckBox;
class QImage;
class QComboBox;
class QLabel;
class QPushButton;

namespace loadout::ui {

class PictureBox;

// What tests replace: where the program lies, the folder Apply and Play write into, the modal
// error box and the desktop's "open" of the launch script.
struct FormHooks {
  std::string executablePath;  // empty: the running program
  std::string workingDir;      // empty: the process's working folder
  std::function<void(const QString& caption, const QString& message)> showError;
  std::function<void(const QString& caption, const QString& message)> showInfo;
  // Asks a yes-or-no question; true for yes.
  std::function<bool(const QString& caption, const QString& question)> confirm;
  OpenScriptFunction openScript;
};

class TForm1 : public QWidget {
 public:
  explicit TForm1(FormHooks hooks = {});

  // Start-up, and Undo: size, library, "mod.ini", title, stored selection, previews, lists, icon.
  void FormCreate();
  void Button1Click();  // Apply
  void Button3Click();  // Close
  void Button4Click();  // Play
  void Button5Click();  // Restore Mod
  void ComboBoxChange(int slot);

  QComboBox* Selector(int slot) const { return selectors_[slot]; }
  // A slot's list is read when it is first needed (opened, scrolled with the keys or the wheel);
  // this reads every list that is still to be read (tests, benchmarks).
  void FillAllLists();
  PictureBox* Image(int number) const { return images_.at(number); }

 protected:
  void showEvent(QShowEvent* event) override;
  // Hovering a selector shows its variant's summary beside the slot's marks.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void CreateControls();
  // Loads the slot's preview rows for `variant` through the operation's file services; stops at the
  // first that fails and returns its message, or an empty string.
  QString LoadSlotPreviews(platform::Files& files, int slot, const QString& variant,
                           bool atStartUp);
  // Marks the slot red with `problems` (a picture that failed, statistics the game would reject
  // or misread) in its tooltip; an empty text clears the mark.
  void MarkSlot(int slot, const QString& problems);
  // The statistics of the slot's chosen variant that the game would reject or misread.
  QString StatProblems(platform::Files& files, int slot, const QString& variant);
  // The summary of `variant` for `slot`: its name in the game and its statistics, beside those of
  // the variant applied last.
  QString Summary(int slot, const QString& variant);
  QImage ListThumbnail(int slot, const QString& variant);
  // What the selector's tooltip shows: its marks, then its variant's summary.
  QString SelectorTip(int slot);
  // Marks every list to be read again when next needed: libraries hold thousands of variants, and
  // start-up reads none of them.
  void FillLists();
  void FillList(int slot);
  void ShowError(const QString& message);
  ModSelection ChosenSelection() const;
  // Marks Apply while the selectors or the check box differ from the selection applied last.
  void MarkUnapplied();
  void ShowApplied(const QString& lacking);

  FormHooks hooks_;
  std::string libraryRoot_;
  std::string modTitle_;
  CheckedModName modName_;
  PerSlot<QComboBox*> selectors_;
  std::map<int, PictureBox*> images_;
  QLabel* label19_ = nullptr;
  QCheckBox* checkBox1_ = nullptr;
  QCheckBox* cleanBox_ = nullptr;
  QPushButton* button1_ = nullptr;
  // The selection stored by the last Apply (at start-up and Undo: the stored selection).
  ModSelection applied_;
  int appliesThisSession_ = 0;
  bool placed_ = false;
  int tipSlot_ = 0;  // the slot whose tooltip is on screen
  PerSlot<bool> listed_;
};

// The error box's text: a "." added when the message's last character sorts after ".".
QString WithFinalPeriod(const QString& message);

}  // namespace loadout::ui
