// What the window asks of the desktop: its boxes and questions, the launch script's "open", and
// where the program and the game lie. Tests replace each; the window fills in what is left out.
#pragma once

#include <QString>
#include <functional>
#include <string>

#include "platform/files.h"
#include "play/launch_script.h"
#include "play/open_line_play.h"
#include "ui/sound_player.h"

class QFileDialog;
class QFont;
class QMessageBox;
class QWidget;

namespace loadout::ui {

// What the user answers when Close or Play would drop changes not applied yet.
enum class ApplyFirst { kApply, kDontApply, kCancel };

struct WindowHooks {
  std::string executablePath;  // empty: the running program
  std::string gameFolder;      // empty: the process's working folder
  // The file services the window reads and writes through; the OS's where none is given.
  platform::FilesFactory makeFiles;
  std::function<void(const QString& caption, const QString& message)> showError;
  std::function<void(const QString& caption, const QString& message)> showInfo;
  std::function<void(const QString& caption, const QString& message)> showWarning;
  // A box with `summary` and, scrollable and copyable below it, `details`; `problems` shows it
  // with a warning's icon rather than an information's.
  std::function<void(const QString& caption, const QString& summary, const QString& details,
                     bool problems)>
      showDetails;
  // Asks a yes-or-no question; true for yes.
  std::function<bool(const QString& caption, const QString& question)> confirm;
  // Asks whether to apply first: Apply, Don't Apply or Cancel.
  std::function<ApplyFirst(const QString& caption, const QString& question)> askApplyFirst;
  // Asks for a folder, starting in `start`; empty when cancelled.
  std::function<QString(const QString& caption, const QString& start)> chooseFolder;
  // Asks for a pack to read or, `saving`, where to write one, starting at `start`; empty when
  // cancelled.
  std::function<QString(const QString& caption, const QString& start, bool saving)> choosePack;
  // Asks for a line of text, offering `suggestion`; empty when cancelled.
  std::function<QString(const QString& caption, const QString& label, const QString& suggestion)>
      askText;
  OpenScriptFunction openScript;
  // How Play starts the open-source line's server and game in the game folder of `files`.
  std::function<OpenLineStarter(platform::Files& files)> openLineStarter;
  // Plays a variant's sound without waiting, stopping the one playing.
  SoundPlay playSound;
};

// Sizes a box to its text and its caption: the longest line shows whole, up to most of the
// screen, and the caption is not cut.
void FitToText(QMessageBox& box);

// Sizes a file or folder dialog so that "Look in" shows its path, and gives its lists and fields
// `font`; where the platform's own dialog serves, nothing of this shows.
void FitPathDialog(QFileDialog& dialog, const QFont& font);

// The desktop's own boxes, "open" and sound player, owned by `window`, for every hook left empty;
// the running program's path when none is given.
void FillDefaultHooks(WindowHooks& hooks, QWidget* window);

}  // namespace loadout::ui
