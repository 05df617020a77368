/*
 * Builds the window from the rows of kFormLayout and keeps it in step with the library on disk.
 * The constructor fixes the order: hooks and library root first, then controls, then connections,
 * then LoadLibrary, which fills the widgets the earlier steps made. After that, an edit in a
 * selector redraws its slot through its SlotView and then compares ChosenSelection with applied_
 * in MarkUnapplied. applied_ is the shared reference point: LoadLibrary sets it from the stored
 * selection, and what differs from it is shown on the Apply button.
 */
#include "ui/main_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QMessageBox>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QTime>
#include <QTimer>
#include <QToolTip>
#include <algorithm>

#include "apply/apply.h"
#include "apply/apply_words.h"
#include "history/game_options.h"
#include "history/history_files.h"
#include "history/history_words.h"
#include "history/restore.h"
#include "history/undo.h"
#include "library/game_layout.h"
#include "library/install_layout.h"
#include "library/variants.h"
#include "platform/text.h"
#include "ui/form_layout.h"
#include "ui/picture.h"
#include "ui/placement.h"
#include "ui/selector.h"
#include "ui/slot_view.h"
#include "ui/text_conversion.h"
#include "ui/text_style.h"
#include "ui/window_hooks.h"

namespace loadout::ui {

// Compares character codes, so a letter or digit at the end gets a full stop ("not found" becomes
// "not found."), while a message ending in ".", "!" or ")" stays as it is. The empty case is
// tested first because back() needs at least one character.
QString WithFinalPeriod(const QString& message) {
  if (!message.isEmpty() && message.back() > QLatin1Char('.')) return message + QLatin1Char('.');
  return message;
}

MainWindow::MainWindow(WindowHooks hooks) : hooks_(std::move(hooks)) {
  FillDefaultHooks(hooks_, this);
  // The library lies beside the program, whatever it is named; Undo reads it again.
  libraryRoot_ = LibraryRootFromExecutable(hooks_.executablePath);
  setObjectName(QLatin1String(kMainWindow));
  // MS Sans Serif is a Windows font; elsewhere the nearest sans serif stands in.
  QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                             {QStringLiteral("Microsoft Sans Serif"), QStringLiteral("Tahoma"),
                              QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
  QFont font(QStringLiteral("MS Sans Serif"));
  // Pixels, not points, because the layout's places and sizes are pixels too: text and controls
  // keep their proportions at any font resolution.
  font.setPixelSize(11);
  setFont(font);
  UseReadableToolTipsAndBoxes(font);
  move(188, 191);
  resize(685, 454);
  CreateControls();
  ConnectButtons();
  LoadLibrary();
}

QComboBox* MainWindow::Selector(int slot) const {
  return slots_[slot]->Selector();
}

// Pictures and slot views are also entered in images_ and slots_ under the row's number, which is
// how the rest of the window finds them.
QWidget* MainWindow::NewControl(const ControlSpec& control, QWidget* parent,
                                QCompleter* placeholder) {
  const QString caption = FromUtf8(control.caption);
  switch (control.kind) {
    case ControlKind::kPicture: {
      auto* picture = new PictureBox(parent);
      images_[control.number] = picture;
      return picture;
    }
    case ControlKind::kLabel:
      return new QLabel(caption, parent);
    case ControlKind::kSelector: {
      const int slot = control.number;
      slots_[slot] = new SlotView(
          slot, parent, placeholder, libraryRoot_, applied_,
          [this](int number) { return images_.at(number); }, hooks_.makeFiles);
      QComboBox* selector = slots_[slot]->Selector();
      // The signal comes for typing, for a choice from the list and for setEditText alike, which
      // is why LoadLibrary blocks it. The preview is redrawn first, then the Apply mark.
      connect(selector, &QComboBox::editTextChanged, this, [this, slot] {
        OnSelectorChanged(slot);
        MarkUnapplied();
      });
      return selector;
    }
    case ControlKind::kGroupBox:
      return new QGroupBox(caption, parent);
    case ControlKind::kButton:
      return new QPushButton(caption, parent);
    case ControlKind::kCheckBox:
      break;
  }
  return new QCheckBox(caption, parent);
}

void MainWindow::CreateControls() {
  QWidget* group = nullptr;
  QCompleter* const placeholder = NewPlaceholderCompleter(this);
  for (const ControlSpec& control : kFormLayout) {
    // A group box's row must come before its members' rows: until it is made `group` is null, and
    // a member would become a window of its own.
    QWidget* const widget = NewControl(control, control.inGroupBox ? group : this, placeholder);
    if (control.kind == ControlKind::kGroupBox) group = widget;
    widget->setObjectName(FromUtf8(control.name));
    widget->setGeometry(control.x, control.y, control.width, control.height);
    if (control.style != TextStyle::kNormal) {
      ApplyTextStyle(widget, control.style);
    }
    // Captions were measured in MS Sans Serif; where another font stands in, a caption keeps the
    // width it needs, as the labels' automatic sizing would give it.
    const bool captioned =
        control.kind == ControlKind::kLabel || control.kind == ControlKind::kCheckBox;
    // Only ever widens: a caption that needs 90 pixels in a row of 70 gets 90, one that needs 60
    // keeps 70.
    if (captioned && widget->sizeHint().width() > control.width) {
      widget->resize(widget->sizeHint().width(), control.height);
    }
  }
  KeepCaptionsClear(this);
  // Runs after the loop above because PreviewPicture looks in images_ with at(), which throws for
  // a picture not made yet.
  for (int slot = 1; slot <= kWeaponSlotCount; ++slot) {
    slots_[slot]->ListenThrough(PreviewPicture(slot, Preview::kGunIcon), hooks_.playSound);
  }
  // These pointers are used later without a null test, so the layout must hold a control of the
  // right class under each of these names.
  modifiedWeaponsBox_ = findChild<QCheckBox*>(kModifiedWeaponsBox);
  cleanBox_ = findChild<QCheckBox*>(kCleanApplyBox);
  openLineBox_ = findChild<QCheckBox*>(kOpenLineBox);
  confirmation_ = findChild<QLabel*>(kConfirmationLabel);
  confirmation_->hide();
  applyButton_ = findChild<QPushButton*>(kApplyButton);
  detailsButton_ = findChild<QPushButton*>(kDetailsButton);
  detailsButton_->hide();
  SetToolTips();
}

void MainWindow::SetToolTips() {
  cleanBox_->setToolTip(QStringLiteral(
      "Apply also removes the files that earlier variants left in the mod, or puts back the "
      "mod's own where loadout kept it. Files changed by hand stay. Remembered for this game "
      "folder."));
  openLineBox_->setToolTip(QStringLiteral(
      "Build the mod for the open-source line of the game: Apply writes the archive "
      "mods\\<name>.smod (and, with the modified weapons, the server's configs\\weapons.ini), "
      "and Play starts its server and joins it. Remembered for this game folder."));
  detailsButton_->setToolTip(
      QStringLiteral("What the last Apply did: per slot, the files the chosen variants lack and "
                     "the statistics the game would reject or misread, in a box to read and "
                     "copy."));
  findChild<QPushButton*>(kUndoButton)
      ->setToolTip(QStringLiteral(
          "While the selectors differ from the last Apply: back to the applied selection (the mod "
          "folder stays as it is). Otherwise: undo the last Apply, clean Apply or restore of the "
          "mod folder, after asking; again, to go further back."));
  findChild<QPushButton*>(kImportButton)
      ->setToolTip(QStringLiteral(
          "Take a mod folder into the library: a variant per slot whose files the mod holds, "
          "with its statistics and name. Shows what it would take and asks first."));
  findChild<QPushButton*>(kCheckLibraryButton)
      ->setToolTip(QStringLiteral(
          "Check every variant of every slot as the window and Apply read it: files missing, "
          "pictures that cannot be drawn, name.txt and stats.ini, folders that are no slot."));
  findChild<QPushButton*>(kShareButton)
      ->setToolTip(QStringLiteral(
          "Write the chosen variants, each whole, with the selection to one file that another "
          "player imports with Import Pack…"));
  findChild<QPushButton*>(kImportPackButton)
      ->setToolTip(QStringLiteral(
          "Take a shared pack's variants into the library, never over your own: a name that holds "
          "other files gets a new one. Shows what it would take and asks first, then offers the "
          "pack's selection."));
  findChild<QPushButton*>(kRestoreButton)
      ->setToolTip(
          QStringLiteral("Put the mod folder back as it was before loadout first applied it."));
}

void MainWindow::ConnectButtons() {
  // Looks the button up by objectName, so CreateControls must have run. The inner lambda drops the
  // checked flag that clicked carries, as the handlers take no argument.
  const auto onClick = [this](const char* name, void (MainWindow::*handler)()) {
    connect(findChild<QPushButton*>(name), &QPushButton::clicked, this,
            [this, handler] { (this->*handler)(); });
  };
  onClick(kApplyButton, &MainWindow::OnApply);
  onClick(kUndoButton, &MainWindow::OnUndo);
  onClick(kCloseButton, &MainWindow::OnClose);
  onClick(kPlayButton, &MainWindow::OnPlay);
  onClick(kRestoreButton, &MainWindow::OnRestore);
  onClick(kDetailsButton, &MainWindow::OnDetails);
  onClick(kImportButton, &MainWindow::OnImport);
  onClick(kCheckLibraryButton, &MainWindow::OnCheckLibrary);
  onClick(kShareButton, &MainWindow::OnShare);
  onClick(kImportPackButton, &MainWindow::OnImportPack);
  connect(modifiedWeaponsBox_, &QCheckBox::toggled, this, [this] { MarkUnapplied(); });
  connect(openLineBox_, &QCheckBox::toggled, this, [this] { OnLineChosen(); });
}

// Can run again at any time, as Undo does: it overwrites title, name, selectors and applied_ from
// disk. A missing library does not end it early, so the window is left in a complete state either
// way.
void MainWindow::LoadLibrary() {
  SizeWindow();

  const std::unique_ptr<platform::Files> filesMade = hooks_.makeFiles("");

  platform::Files& files = *filesMade;
  const std::string libraryMissing = LibraryRefusal(files, libraryRoot_);
  {
    const std::unique_ptr<platform::Files> gameMade = hooks_.makeFiles(hooks_.gameFolder);
    platform::Files& game = *gameMade;
    cleanBox_->setChecked(ReadCleanOption(game));
    // Without the blocker a changed tick would run OnLineChosen, which writes the option just read
    // back to the game folder and redraws the slots before the selection is loaded.
    const QSignalBlocker quiet(openLineBox_);
    openLineBox_->setChecked(ServedLine(game) == GameLine::kOpen);
  }
  const ModDescription description = ReadModDescription(files, libraryRoot_);
  modTitle_ = description.ModTitle;
  modName_ = description.ModName;
  ShowTitle();

  ModSelection selection;
  ReadSelectionFile(files, libraryRoot_, selection);
  // Copied before the check box is merged in below, so a tick that is not in the stored selection
  // is not taken for an applied one.
  applied_ = selection;
  // The stored flag ticks the box but never clears it.
  selection.useModifiedWeapons |= modifiedWeaponsBox_->isChecked();
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    // Silent, or each changed slot would draw its preview here and again in the loop below, and
    // would compare a half-filled window with applied_.
    const QSignalBlocker quiet(Selector(slot));
    Selector(slot)->setEditText(FromBytes(selection.Variant(slot)));
  }
  if (selection.useModifiedWeapons) modifiedWeaponsBox_->setChecked(true);

  // Every step runs. A preview that cannot be shown marks its slot in place, as typing does; what
  // else could not be loaded is told once, at the end.
  QStringList failures;
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    // The line is set before the preview is drawn, since the statistics are judged by that line's
    // rules.
    slots_[slot]->Serve(Line());
    slots_[slot]->ShowVariant(files, true);
  }
  for (auto [slot, view] : slots_) view->ForgetList();

  const PictureLoad icon = LoadIcon(files, IconPath(libraryRoot_));
  if (icon.Ok()) {
    const QIcon windowIcon(QPixmap::fromImage(icon.image));
    setWindowIcon(windowIcon);
    QApplication::setWindowIcon(windowIcon);
  } else {
    failures << WithFinalPeriod(icon.error);
  }
  // Without its library every step fails; say why once.
  if (!libraryMissing.empty()) failures = QStringList{FromBytes(libraryMissing)};
  if (!failures.isEmpty())
    hooks_.showError(FromBytes(modTitle_), failures.join(QStringLiteral("\n\n")));
  // The selectors were filled with their signals blocked, so the Apply mark has to be brought up
  // to date by hand.
  MarkUnapplied();
}

// Measured from placed controls, so it needs CreateControls to have run.
QSize MainWindow::OuterSize() const {
  // The left edge of the USSOCOM's bullet plus 100 by the top edge of Play plus 70.
  return {PreviewPicture(11, Preview::kBullet)->x() + 100,
          findChild<QWidget*>(kPlayButton)->y() + 70};
}

void MainWindow::SizeWindow() {
  // Its controls have fixed places: a smaller window would hide some, a larger one shows nothing
  // more. Until the frame is known the whole size is the window's own; then the frame is taken
  // off once, and every later start-up sequence (Undo) keeps that size.
  if (!clientSize_.isValid()) clientSize_ = OuterSize();
  setFixedSize(clientSize_);
}

void MainWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // placed_ is set only once a screen is known, so a show without one leaves the placing to a
  // later show. Afterwards the window stays where the user moves it.
  if (placed_ || screen() == nullptr) return;
  placed_ = true;
  const QSize frame = frameGeometry().size() - size();
  if (frame.width() > 0 || frame.height() > 0) {
    // Turns the outer size into the client size: with a frame 16 wide and 39 high, an outer 700 by
    // 500 leaves 684 by 461. A frame of zero means nothing to take off, and the size stays.
    clientSize_ = OuterSize() - frame;
    setFixedSize(clientSize_);
  }
  // Comes after the resize so that frameGeometry() already has the final size.
  move(FittedPosition(frameGeometry(), screen()->availableGeometry()));
}

void MainWindow::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // Qt sends this event when the window gains activation and also when it loses it, so the lists
  // are forgotten both times.
  if (event->type() != QEvent::ActivationChange) return;
  const std::unique_ptr<platform::Files> filesMade = hooks_.makeFiles("");
  platform::Files& files = *filesMade;
  for (auto [slot, view] : slots_) {
    view->ForgetList();
    // A property that was never set reads as false, so only slots marked as failed or lacking are
    // drawn again; the others keep their picture.
    if (view->Selector()->property("previewFailed").toBool() ||
        view->Selector()->property("previewLacking").toBool()) {
      view->ShowVariant(files, false);
    }
  }
}

void MainWindow::OnSelectorChanged(int slot) {
  const std::unique_ptr<platform::Files> filesMade = hooks_.makeFiles("");
  platform::Files& files = *filesMade;
  slots_[slot]->ShowVariant(files, false);
}

void MainWindow::FillAllLists() {
  for (auto [slot, view] : slots_) view->FillList();
}

void MainWindow::ShowError(const QString& message) {
  hooks_.showError(FromBytes(modTitle_), WithFinalPeriod(message));
}

void MainWindow::ShowOutcome(const QString& caption, const QString& outcome, bool succeeded) {
  if (succeeded) {
    hooks_.showInfo(caption, outcome);
  } else {
    ShowError(outcome);
  }
}

// Read from the widgets at each call, so no second copy of the choice has to follow the typing.
ModSelection MainWindow::ChosenSelection() const {
  ModSelection selection;
  for (auto [slot, variant] : selection.variants) variant = ToBytes(Selector(slot)->currentText());
  selection.useModifiedWeapons = modifiedWeaponsBox_->isChecked();
  return selection;
}

void MainWindow::MarkUnapplied() {
  // An empty text means no difference. This one result drives the button's mark, its "unapplied"
  // property, its tooltip and the fading of the confirmation, so they cannot disagree.
  const std::string unapplied =
      UnappliedText(ChosenSelection(), applied_, ToBytes(modifiedWeaponsBox_->text()));
  MarkUnappliedButton(applyButton_, !unapplied.empty());
  applyButton_->setProperty("unapplied", !unapplied.empty());
  const bool somethingApplied = !applied_.NoVariant();
  applyButton_->setToolTip(FromBytes(unapplied) +
                           (somethingApplied
                                ? QStringLiteral("\nPlay starts the game with the mod as it was "
                                                 "last applied.")
                                : QString()));
  // The confirmation stays, as it was said; while the selectors differ it is drawn faint.
  MarkStaleConfirmation(confirmation_, !unapplied.empty());
}

}  // namespace loadout::ui
