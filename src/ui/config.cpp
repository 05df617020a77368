/*
 * Builds the main window from a layout table, then loads the stored selection into its selectors
 * and previews. An edited selector reloads its own pictures and marks, while the variant lists are
 * read only when a slot first needs them. Apply, Restore and Play gather what the controls show,
 * pass it to the core and turn the returned report into a tooltip or a message box. The selection
 * last applied is the shared reference: Apply's bold mark and the changes shown in summaries are
 * both measured against it, so whatever changes it must be followed by a refresh of the mark.
 */
#include "ui/config.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHelpEvent>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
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

#include "assembly/apply.h"
#include "assembly/report_text.h"
#include "assembly/restore.h"
#include "assembly/variant_info.h"
#include "library/clean_option.h"
#include "library/game_layout.h"
#include "library/install_layout.h"
#include "library/mod_record.h"
#include "library/variant_text.h"
#include "library/variants.h"
#include "platform/text.h"
#include "ui/form_layout.h"
#include "ui/picture.h"
#include "ui/placement.h"
#include "ui/preview_list.h"
#include "ui/selector.h"

namespace loadout::ui {

namespace {

// Together with ToBytes this must round-trip a variant name: the selectors hold the converted
// text, and MarkUnapplied compares it, converted back, with the stored bytes. A name that came
// back different would count as unapplied.
QString FromBytes(const std::string& bytes) {
  // ASCII reads the same in every code page, and widening it costs a fraction of the code page
  // converter; start-up converts thousands of variant names.
  const bool ascii = std::all_of(bytes.begin(), bytes.end(),
                                 [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  return ascii ? QString::fromLatin1(bytes.data(), qsizetype(bytes.size()))
               : QString::fromLocal8Bit(bytes.data(), qsizetype(bytes.size()));
}
// For text that is UTF-8 whatever the system's code page, such as the layout's captions and weapon
// names; names from the library go through FromBytes instead.
QString FromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), qsizetype(text.size()));
}
std::string ToBytes(const QString& text) {
  return text.toLocal8Bit().toStdString();
}

// Changes only weight and size, so the family stays that of the font passed in. Sizes are in
// pixels, like the form's own 11, because the controls have fixed pixel geometry.
QFont StyledFont(QFont font, TextStyle style) {
  switch (style) {
    case TextStyle::kConfirmation:
      font.setBold(true);
      font.setPixelSize(13);
      break;
    case TextStyle::kCredit:
      font.setPixelSize(8);
      break;
    case TextStyle::kTeamAlpha:
    case TextStyle::kTeamBravo:
      font.setBold(true);
      break;
    case TextStyle::kNormal:
      break;
  }
  return font;
}

void SetTextColour(QWidget* widget, TextStyle style) {
  QColor colour;
  if (style == TextStyle::kCredit) colour = Qt::gray;
  if (style == TextStyle::kTeamAlpha) colour = Qt::red;
  if (style == TextStyle::kTeamBravo) colour = Qt::blue;
  // A default QColor is invalid, so a style without a colour of its own, such as kConfirmation,
  // leaves the widget on its inherited palette.
  if (!colour.isValid()) return;
  QPalette palette = widget->palette();
  palette.setColor(QPalette::WindowText, colour);
  widget->setPalette(palette);
}

constexpr std::size_t kMaxListedFailures = 12;
constexpr QColor kMarkColour(0xb0, 0x00, 0x00);
constexpr QColor kJustAppliedColour(0xff, 0xec, 0x8c);
constexpr int kJustAppliedMs = 1500;

}  // namespace

// The comparison is by character code, not by punctuation: a message ending in "d" gains a period,
// one ending in "." or ")" stays as it is, and one ending in "?" becomes "?." because "?" sorts
// after ".".
QString WithFinalPeriod(const QString& message) {
  if (!message.isEmpty() && message.back() > QLatin1Char('.')) return message + QLatin1Char('.');
  return message;
}

// Only hooks the caller left empty get a default, so a test can replace one dialog and keep the
// others. The order below matters: the form's font is set before CreateControls, which measures
// captions with it, and FormCreate comes last because it reads and fills the controls.
TForm1::TForm1(FormHooks hooks) : hooks_(std::move(hooks)) {
  if (hooks_.executablePath.empty()) hooks_.executablePath = platform::ExecutablePath();
  if (!hooks_.showError) {
    hooks_.showError = [this](const QString& caption, const QString& message) {
      QMessageBox::critical(this, caption, message);
    };
  }
  if (!hooks_.showInfo) {
    hooks_.showInfo = [this](const QString& caption, const QString& message) {
      QMessageBox::information(this, caption, message);
    };
  }
  if (!hooks_.confirm) {
    hooks_.confirm = [this](const QString& caption, const QString& question) {
      return QMessageBox::question(this, caption, question) == QMessageBox::Yes;
    };
  }
  if (!hooks_.openScript) {
    hooks_.openScript = [this](const std::string& script) {
      // The window handle is asked for when Play runs, not here, since winId() makes Qt create the
      // native window if there is none yet.
      return platform::OpenScript(script, reinterpret_cast<void*>(winId()));
    };
  }
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(QStringLiteral("Form1"));
  // MS Sans Serif is a Windows font; elsewhere the nearest sans serif stands in.
  QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                             {QStringLiteral("Microsoft Sans Serif"), QStringLiteral("Tahoma"),
                              QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
  QFont font(QStringLiteral("MS Sans Serif"));
  font.setPixelSize(11);
  setFont(font);
  move(188, 191);
  resize(685, 454);
  CreateControls();
  FormCreate();
}

// Walks the layout table once and creates each control under its table name. A group box must come
// before the controls placed inside it, because `group` is null until then and a null parent would
// make them separate windows.
void TForm1::CreateControls() {
  QGroupBox* group = nullptr;
  QCompleter* const placeholder = NewPlaceholderCompleter(this);
  for (const ControlSpec& control : kFormLayout) {
    QWidget* parent = control.inGroupBox ? static_cast<QWidget*>(group) : this;
    const QString name = QString::fromStdString(ControlName(control));
    const QString caption = FromUtf8(control.caption);
    QWidget* widget = nullptr;
    switch (control.kind) {
      case ControlKind::kPicture: {
        auto* picture = new PictureBox(parent);
        images_[control.number] = picture;
        widget = picture;
        break;
      }
      case ControlKind::kLabel:
        widget = new QLabel(caption, parent);
        break;
      case ControlKind::kSelector: {
        // Copied to a local so that the callbacks below hold the slot number itself and not a
        // reference into the loop.
        const int slot = control.number;
        auto* selector = NewSelector(
            parent, placeholder, [this, slot] { FillList(slot); },
            [this, slot](const QString& variant) { return ListThumbnail(slot, variant); },
            [this, slot](const QString& variant) { return Summary(slot, variant); });
        // Lets eventFilter answer the selector's tooltip event, which would otherwise show the
        // marks without the variant's summary.
        selector->installEventFilter(this);
        selectors_[slot] = selector;
        // Set before editTextChanged is connected: the control's name is no variant, and
        // ComboBoxChange would try to load its pictures before libraryRoot_ is known.
        selector->setEditText(name);
        connect(selector, &QComboBox::editTextChanged, this, [this, slot] {
          ComboBoxChange(slot);
          MarkUnapplied();
        });
        widget = selector;
        break;
      }
      case ControlKind::kGroupBox:
        group = new QGroupBox(caption, parent);
        widget = group;
        break;
      case ControlKind::kButton:
        widget = new QPushButton(caption, parent);
        break;
      case ControlKind::kCheckBox:
        widget = new QCheckBox(caption, parent);
        break;
    }
    widget->setObjectName(name);
    widget->setGeometry(control.x, control.y, control.width, control.height);
    if (control.style != TextStyle::kNormal) {
      widget->setFont(StyledFont(font(), control.style));
      SetTextColour(widget, control.style);
    }
    // Captions were measured in MS Sans Serif; where another font stands in, a caption keeps the
    // width it needs, as the labels' automatic sizing would give it.
    const bool captioned =
        control.kind == ControlKind::kLabel || control.kind == ControlKind::kCheckBox;
    // Captions only grow. With a table width of 50, a caption that needs 62 becomes 62 wide, and
    // one that needs 45 stays at 50.
    if (captioned && widget->sizeHint().width() > control.width) {
      widget->resize(widget->sizeHint().width(), control.height);
    }
  }
  // Called after the loop, when the captions have reached their final widths.
  KeepCaptionsClearOfSelectors(this);
  // The lookups here and below go by the object names set in the loop. The constants must match
  // names in the layout table, or findChild returns null and the next use of the pointer crashes.
  checkBox1_ = findChild<QCheckBox*>(kModifiedWeaponsBox);
  cleanBox_ = findChild<QCheckBox*>(kCleanApplyBox);
  cleanBox_->setToolTip(QStringLiteral(
      "Apply also removes the files that earlier variants left in the mod, or puts back the "
      "mod's own where loadout kept it. Files changed by hand stay. Remembered for this game "
      "folder."));
  label19_ = findChild<QLabel*>(kConfirmationLabel);
  label19_->hide();
  button1_ = findChild<QPushButton*>(kApplyButton);
  connect(button1_, &QPushButton::clicked, this, [this] { Button1Click(); });
  connect(checkBox1_, &QCheckBox::toggled, this, [this] { MarkUnapplied(); });
  // Undo is start-up run again: it reads the stored selection afresh and so drops edits that were
  // not applied.
  connect(findChild<QPushButton*>(kUndoButton), &QPushButton::clicked, this,
          [this] { FormCreate(); });
  connect(findChild<QPushButton*>(kCloseButton), &QPushButton::clicked, this,
          [this] { Button3Click(); });
  connect(findChild<QPushButton*>(kPlayButton), &QPushButton::clicked, this,
          [this] { Button4Click(); });
  auto* restore = findChild<QPushButton*>(kRestoreButton);
  restore->setToolTip(
      QStringLiteral("Put the mod folder back as it was before loadout first applied it."));
  connect(restore, &QPushButton::clicked, this, [this] { Button5Click(); });
}

// Runs at start-up and again on each Undo, so every step must bear repeating. Problems are
// collected on the way and shown in one box at the end, which lets a single bad picture leave the
// other slots loaded.
void TForm1::FormCreate() {
  // Outer size: the left edge of Image37 plus 100 by the top edge of Button4 plus 70.
  const QSize outer(Image(37)->x() + 100, findChild<QWidget*>(kPlayButton)->y() + 70);
  // Its controls have fixed places: a smaller window would hide some, a larger one shows nothing
  // more.
  setFixedSize(outer - (frameGeometry().size() - size()));

  libraryRoot_ = LibraryRootFromExecutable(hooks_.executablePath);
  platform::Files files;
  const std::string libraryMissing = LibraryRefusal(files, libraryRoot_);
  {
    // The clean option is remembered per game folder, so it is read through the folder Apply
    // writes into, not through the file services used for the library.
    platform::Files game(hooks_.workingDir);
    cleanBox_->setChecked(ReadCleanOption(game));
  }
  const ModDescription description = ReadModDescription(files, libraryRoot_);
  modTitle_ = description.ModTitle;
  modName_ = description.ModName;
  setWindowTitle(FromBytes(modTitle_));

  ModSelection selection;
  ReadSelectionFile(files, libraryRoot_, selection);
  // Taken before the check box is merged in below. If the user ticked the box but the stored flag
  // is false, Undo keeps the tick while applied_ says false, and MarkUnapplied rightly lists the
  // box as a change.
  applied_ = selection;
  // The stored flag ticks the box but never clears it.
  selection.useModifiedWeapons |= checkBox1_->isChecked();
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    // Without the blocker each new text would run ComboBoxChange, loading previews that the next
    // loop loads anyway, and MarkUnapplied while later selectors still show old names.
    const QSignalBlocker quiet(Selector(slot));
    Selector(slot)->setEditText(FromBytes(selection.Variant(slot)));
  }
  if (selection.useModifiedWeapons) checkBox1_->setChecked(true);

  // Every step runs; what could not be loaded is told once, at the end.
  QStringList failures;
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    const QString text = Selector(slot)->currentText();
    const QString error = text.isEmpty() ? QString() : LoadSlotPreviews(files, slot, text, true);
    if (!error.isEmpty()) failures << WithFinalPeriod(error);
    // An empty selector loads nothing and keeps no earlier mark.
    QStringList problems{error};
    if (!text.isEmpty()) problems << StatProblems(files, slot, text);
    problems.removeAll(QString());
    // Records a failed picture only; the red mark set next also covers statistics problems.
    Selector(slot)->setProperty("previewFailed", !error.isEmpty());
    MarkSlot(slot, problems.join(QStringLiteral("\n")));
  }

  // Makes the lists stale, so variants added to the library since they were read appear after
  // Undo.
  FillLists();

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
  // Comes last, when both applied_ and the controls have their final values.
  MarkUnapplied();
}

// Fits the window to the screen at its first show only; shown again later, it stays where the user
// moved it. With no screen yet, placed_ remains false and the next show tries again.
void TForm1::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (placed_ || screen() == nullptr) return;
  placed_ = true;
  move(FittedPosition(frameGeometry(), screen()->availableGeometry()));
}

// Pictures are replaced one at a time, so on a failure the rows before it already show the new
// variant, while the failed row and those after it keep their earlier picture.
QString TForm1::LoadSlotPreviews(platform::Files& files, int slot, const QString& variant,
                                 bool atStartUp) {
  const std::string name = ToBytes(variant);
  for (const PreviewRow& row : PreviewRows(slot, atStartUp)) {
    const PictureLoad load =
        LoadBitmap(files, VariantFilePath(libraryRoot_, SlotAt(slot), name, row.tail));
    if (!load.Ok()) return load.error;
    Image(row.image)->SetPicture(load.image);
  }
  return {};
}

void TForm1::MarkSlot(int slot, const QString& message) {
  QComboBox* selector = Selector(slot);
  const QString shown = selector->toolTip();
  // The selector's tooltip property doubles as the store of the slot's marks. SelectorTip reads it
  // back, so it must be set before the visible tooltip is rebuilt below.
  selector->setToolTip(message);
  // A tooltip on screen keeps its text until it is hidden: follow the mark.
  if (shown != message && tipSlot_ == slot && QToolTip::isVisible()) {
    const QString tip = SelectorTip(slot);
    if (tip.isEmpty()) {
      QToolTip::hideText();
    } else {
      QToolTip::showText(QCursor::pos(), tip, selector);
    }
  }
  // The palette, not a style sheet: a style sheet would also give the box another font for good.
  QPalette palette;
  if (!message.isEmpty()) {
    palette = selector->palette();
    palette.setColor(QPalette::Text, kMarkColour);
  }
  // With no message this is a default palette, which returns the selector to its inherited
  // colours.
  selector->setPalette(palette);
}

QString TForm1::StatProblems(platform::Files& files, int slot, const QString& variant) {
  if (!IsWeaponSlot(slot)) return {};
  // On every change of the text: the statistics alone are read.
  return FromBytes(FindingsText(
      CheckStats(ReadVariantStats(files, libraryRoot_, slot, ToBytes(variant)).lines)));
}

// Reads both variants from the library at each call, so the text follows edits to their files. A
// slot with nothing applied passes null, as there is nothing to compare with. A changed value of
// 12 that was 10 reads "10 → 12" after its label; an unchanged one reads just "12".
QString TForm1::Summary(int slot, const QString& variant) {
  if (variant.isEmpty()) return {};
  platform::Files files;
  const VariantInfo chosen = ReadVariantInfo(files, libraryRoot_, slot, ToBytes(variant));
  const std::string& appliedName = applied_.Variant(slot);
  VariantInfo applied;
  if (!appliedName.empty()) applied = ReadVariantInfo(files, libraryRoot_, slot, appliedName);
  QStringList lines;
  for (const SummaryLine& line :
       VariantSummary(slot, chosen, appliedName.empty() ? nullptr : &applied)) {
    QString text = FromBytes(line.label) + QLatin1Char(' ');
    if (line.changed) text += FromBytes(line.before) + QStringLiteral(" \u2192 ");
    lines << text + FromBytes(line.value);
  }
  return lines.join(QLatin1Char('\n'));
}

// Uses the first preview row of the slot's non-start-up set. A picture that fails to load gives a
// null image instead of an error, so one bad variant does not interrupt the list.
QImage TForm1::ListThumbnail(int slot, const QString& variant) {
  platform::Files files;
  const PictureLoad load =
      LoadBitmap(files, VariantFilePath(libraryRoot_, SlotAt(slot), ToBytes(variant),
                                        PreviewRows(slot, false).front().tail));
  return load.Ok() ? Thumbnail(load.image, kThumbnailSize) : QImage();
}

QString TForm1::SelectorTip(int slot) {
  QStringList parts{Selector(slot)->toolTip(), Summary(slot, Selector(slot)->currentText())};
  parts.removeAll(QString());
  return parts.join(QStringLiteral("\n\n"));
}

// Handles tooltip events of the selectors alone. Returning true stops Qt from showing the plain
// tooltip property over the combined text. Slots count from 1, so tipSlot_ 0 means that no
// selector's tip is up, which MarkSlot relies on.
bool TForm1::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::ToolTip) return QWidget::eventFilter(watched, event);
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    if (watched != Selector(slot)) continue;
    const QString tip = SelectorTip(slot);
    tipSlot_ = tip.isEmpty() ? 0 : slot;
    if (tip.isEmpty()) {
      QToolTip::hideText();
    } else {
      QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), tip, Selector(slot));
    }
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

// Runs at every change of the text, typed letters included. A half-typed name that matches no
// picture therefore ends as a red mark, not as an error box that would interrupt the typing.
void TForm1::ComboBoxChange(int slot) {
  platform::Files files;
  const QString text = Selector(slot)->currentText();
  const QString error = LoadSlotPreviews(files, slot, text, false);
  QStringList problems{error, StatProblems(files, slot, text)};
  problems.removeAll(QString());
  Selector(slot)->setProperty("previewFailed", !error.isEmpty());
  MarkSlot(slot, problems.join(QStringLiteral("\n")));
}

void TForm1::FillLists() {
  // The assignment reaches listed_ only because the binding refers to the stored element;
  // ChosenSelection fills its variants the same way.
  for (auto [slot, listed] : listed_) listed = false;
}

void TForm1::FillList(int slot) {
  if (listed_[slot]) return;
  // Set before the reading, so a second request for the slot returns at once. A list that came
  // back empty is likewise not read again until FillLists clears the flag.
  listed_[slot] = true;
  platform::Files files;
  const std::vector<std::string> variants = ListSlotVariants(files, libraryRoot_, SlotAt(slot));
  QStringList names;
  names.reserve(qsizetype(variants.size()));
  for (const std::string& name : variants) names << FromBytes(name);
  SetSelectorNames(Selector(slot), names);
}

void TForm1::FillAllLists() {
  for (int slot = 1; slot <= kSlotCount; ++slot) FillList(slot);
}

void TForm1::ShowError(const QString& message) {
  hooks_.showError(FromBytes(modTitle_), WithFinalPeriod(message));
}

// Takes the texts as they stand, without checking them against the library: a typed name that no
// list holds is passed on too.
ModSelection TForm1::ChosenSelection() const {
  ModSelection selection;
  for (auto [slot, variant] : selection.variants) variant = ToBytes(Selector(slot)->currentText());
  selection.useModifiedWeapons = checkBox1_->isChecked();
  return selection;
}

void TForm1::MarkUnapplied() {
  const ModSelection chosen = ChosenSelection();
  QStringList changed;
  for (const auto [slot, variant] : chosen.variants) {
    // An exact comparison of bytes, so a name that differs only in case counts as changed.
    if (variant != applied_.Variant(slot)) {
      changed << QStringLiteral("%1. %2").arg(slot).arg(FromUtf8(SlotAt(slot).weapon));
    }
  }
  if (chosen.useModifiedWeapons != applied_.useModifiedWeapons) changed << checkBox1_->text();
  QFont font = button1_->font();
  font.setBold(!changed.isEmpty());
  button1_->setFont(font);
  button1_->setProperty("unapplied", !changed.isEmpty());
  button1_->setToolTip(
      changed.isEmpty() ? QString()
                        : QStringLiteral("Not applied yet: %1.\nPlay starts the game with the mod "
                                         "as it was last applied.")
                              .arg(changed.join(QStringLiteral(", "))));
}

void TForm1::ShowApplied(const QString& lacking) {
  ++appliesThisSession_;
  // The free text goes in last: arg() replaces the lowest marker left, so a "%1" inside `lacking`
  // would be overwritten if another arg() followed it.
  label19_->setToolTip(QStringLiteral("Applied at %1 (Apply %2 since loadout started).\n\n%3")
                           .arg(QTime::currentTime().toString(QStringLiteral("HH:mm:ss")))
                           .arg(appliesThisSession_)
                           .arg(lacking));
  label19_->show();
  // A brief highlight: a second Apply changes nothing else that the eye would catch.
  QPalette palette = label19_->palette();
  palette.setColor(QPalette::Window, kJustAppliedColour);
  label19_->setPalette(palette);
  label19_->setAutoFillBackground(true);
  // Each timer remembers its own Apply. With a second Apply 1000 ms after the first, the first
  // timer fires at 1500 ms, sees 2 instead of 1 and leaves the highlight, which the second clears
  // at 2500 ms.
  const int shownApply = appliesThisSession_;
  QTimer::singleShot(kJustAppliedMs, label19_, [this, shownApply] {
    if (shownApply == appliesThisSession_) label19_->setAutoFillBackground(false);
  });
}

void TForm1::Button1Click() {
  ApplyInput input;
  input.selection = ChosenSelection();
  input.libraryRoot = libraryRoot_;
  input.modName = modName_;
  input.clean = cleanBox_->isChecked();
  platform::Files files(hooks_.workingDir);
  const ApplyReport report = Apply(files, input);
  // Only a refusal keeps the old reference. An Apply in which some files failed still counts as
  // the last one, so the mark clears although an error is shown.
  if (!report.Refused()) {
    applied_ = input.selection;
    MarkUnapplied();
  }

  // The tooltip fits on the screen: its text lines, less the first lines and the empty slots.
  const int lineHeight = QFontMetrics(QToolTip::font()).lineSpacing();
  // For example, 1080 pixels at 15 a line give 72 lines; less 6 and two empty slots, 64 remain for
  // files. On 300 pixels with 16 empty slots the result is -2, and the minimum of 4 is taken
  // before the cast, which would turn a negative number into a huge one.
  const int screenLines = screen() ? screen()->availableGeometry().height() / lineHeight : 40;
  const int fileLines = screenLines - 6 - int(report.slotsWithoutVariant.size());
  QString lacking =
      FromBytes(LackingText(report, input.selection, std::size_t(std::max(fileLines, 4))));
  if (const std::string stats = StatFindingsText(report, input.selection); !stats.empty()) {
    lacking +=
        QStringLiteral("\n\nStatistics the game would reject or misread:\n") + FromBytes(stats);
  }
  if (input.clean) {
    lacking += QStringLiteral("\n\n") +
               FromBytes(CleanupText(report.cleanup, CleanupKind::kCleanApply, 12));
  }
  if (report.Succeeded()) {
    ShowApplied(lacking);
    return;
  }
  label19_->setToolTip(lacking);
  // The label may still be showing from an earlier Apply that succeeded; it must not stand beside
  // this one's error.
  label19_->hide();
  ShowError(FromBytes(report.Refused() ? RefusalText(report)
                                       : FailuresText(report.failures, kMaxListedFailures)));
}

// Asks first, then tells four outcomes apart: refused, no record of an Apply, partly done, and
// done. The first two return before applied_ is touched.
void TForm1::Button5Click() {
  const QString modFolder = FromBytes(platform::ShownPath(ModOutputDir(modName_.Text())));
  if (!hooks_.confirm(FromBytes(modTitle_),
                      QStringLiteral("Put %1 back as it was before loadout first applied it? "
                                     "Files changed by hand stay.")
                          .arg(modFolder))) {
    return;
  }
  platform::Files files(hooks_.workingDir);
  const RestoreReport report = RestoreMod(files, modName_);
  if (!report.refusal.empty()) {
    ShowError(FromBytes(report.refusal));
    return;
  }
  if (report.nothingKnown) {
    hooks_.showInfo(FromBytes(modTitle_),
                    QStringLiteral("Nothing to restore: loadout has no record of applying %1 "
                                   "in this game folder.")
                        .arg(modFolder));
    return;
  }
  // The mod no longer holds what was applied: every chosen variant is unapplied now.
  label19_->hide();
  // Cleared even when the restore failed partway, since by then the mod may no longer match the
  // last Apply.
  applied_ = ModSelection();
  MarkUnapplied();
  const QString done =
      FromBytes(CleanupText(report.cleanup, CleanupKind::kRestore, kMaxListedFailures));
  if (!report.Succeeded()) {
    ShowError(
        FromBytes(FailuresText(report.failures, kMaxListedFailures, "Restore could not finish:")) +
        QStringLiteral("\n\nRestore again to finish.\n\n") + done);
    return;
  }
  // Both values go into one arg() call, which fills the markers in a single pass, so a "%2" in the
  // folder's name is not taken for a marker.
  hooks_.showInfo(FromBytes(modTitle_), QStringLiteral("%1 is as it was before loadout first "
                                                       "applied it: %2")
                                            .arg(modFolder, done));
}

void TForm1::Button3Click() {
  close();
}

// Starts the mod as last applied; the selectors are not consulted. The window closes only once the
// start succeeded, so after a failure the user can correct things and try again.
void TForm1::Button4Click() {
  platform::Files files(hooks_.workingDir);
  const platform::Result played = Play(files, modName_, hooks_.openScript);
  if (!played.Done()) {
    ShowError(QStringLiteral("Cannot start the game: ") + FromBytes(played.reason));
    return;
  }
  close();
}

}  // namespace loadout::ui
