#include "ui/config.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>
#include <QSignalBlocker>
#include <algorithm>

#include "assembly/apply.h"
#include "assembly/report_text.h"
#include "library/install_layout.h"
#include "library/variants.h"
#include "ui/form_layout.h"
#include "ui/picture.h"
#include "ui/preview_list.h"
#include "ui/selector.h"

namespace loadout::ui {

namespace {

QString FromBytes(const std::string& bytes) {
  // ASCII reads the same in every code page, and widening it costs a fraction of the code page
  // converter; start-up converts thousands of variant names.
  const bool ascii = std::all_of(bytes.begin(), bytes.end(),
                                 [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  return ascii ? QString::fromLatin1(bytes.data(), qsizetype(bytes.size()))
               : QString::fromLocal8Bit(bytes.data(), qsizetype(bytes.size()));
}
std::string ToBytes(const QString& text) {
  return text.toLocal8Bit().toStdString();
}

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
  if (!colour.isValid()) return;
  QPalette palette = widget->palette();
  palette.setColor(QPalette::WindowText, colour);
  widget->setPalette(palette);
}

constexpr std::size_t kMaxListedFailures = 12;
constexpr QColor kMarkColour(0xb0, 0x00, 0x00);
constexpr std::size_t kMaxListedLackingFiles = 40;

}  // namespace

QString WithFinalPeriod(const QString& message) {
  if (!message.isEmpty() && message.back() > QLatin1Char('.')) return message + QLatin1Char('.');
  return message;
}

TForm1::TForm1(FormHooks hooks) : hooks_(std::move(hooks)) {
  if (hooks_.executablePath.empty()) hooks_.executablePath = platform::ExecutablePath();
  if (!hooks_.showError) {
    hooks_.showError = [this](const QString& caption, const QString& message) {
      QMessageBox::critical(this, caption, message);
    };
  }
  if (!hooks_.openScript) {
    hooks_.openScript = [this](const std::string& script) {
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

void TForm1::CreateControls() {
  QGroupBox* group = nullptr;
  QCompleter* const placeholder = NewPlaceholderCompleter(this);
  for (const ControlSpec& control : kFormLayout) {
    QWidget* parent = control.inGroupBox ? static_cast<QWidget*>(group) : this;
    const QString name = QString::fromStdString(ControlName(control));
    const QString caption = QString::fromUtf8(control.caption.data(), int(control.caption.size()));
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
        auto* selector = NewSelector(parent, placeholder);
        const int slot = control.number;
        selectors_[slot] = selector;
        selector->setEditText(name);
        connect(selector, &QComboBox::editTextChanged, this,
                [this, slot] { ComboBoxChange(slot); });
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
        checkBox1_ = new QCheckBox(caption, parent);
        widget = checkBox1_;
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
    if (captioned && widget->sizeHint().width() > control.width) {
      widget->resize(widget->sizeHint().width(), control.height);
    }
  }
  label19_ = findChild<QLabel*>(kConfirmationLabel);
  label19_->hide();
  connect(findChild<QPushButton*>(kApplyButton), &QPushButton::clicked, this,
          [this] { Button1Click(); });
  connect(findChild<QPushButton*>(kUndoButton), &QPushButton::clicked, this,
          [this] { FormCreate(); });
  connect(findChild<QPushButton*>(kCloseButton), &QPushButton::clicked, this,
          [this] { Button3Click(); });
  connect(findChild<QPushButton*>(kPlayButton), &QPushButton::clicked, this,
          [this] { Button4Click(); });
}

void TForm1::FormCreate() {
  // Outer size: the left edge of Image37 plus 100 by the top edge of Button4 plus 70.
  const QSize outer(Image(37)->x() + 100, findChild<QWidget*>(kPlayButton)->y() + 70);
  resize(outer - (frameGeometry().size() - size()));

  libraryRoot_ = LibraryRootFromExecutable(hooks_.executablePath);
  platform::Files files;
  const ModDescription description = ReadModDescription(files, libraryRoot_);
  modTitle_ = description.ModTitle;
  modName_ = description.ModName;
  setWindowTitle(FromBytes(modTitle_));

  ModSelection selection;
  selection.useModifiedWeapons = checkBox1_->isChecked();
  ReadSelectionFile(files, libraryRoot_, selection);
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    const QSignalBlocker quiet(Selector(slot));
    Selector(slot)->setEditText(FromBytes(selection.Variant(slot)));
  }
  if (selection.useModifiedWeapons) checkBox1_->setChecked(true);

  // Every step runs; what could not be loaded is told once, at the end.
  QStringList failures;
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    const QString text = Selector(slot)->currentText();
    const QString error = text.isEmpty() ? QString() : LoadSlotPreviews(files, slot, text, true);
    MarkSlot(slot, error);  // an empty selector loads nothing and keeps no earlier mark
    if (!error.isEmpty()) failures << WithFinalPeriod(error);
  }

  FillLists(files);

  const PictureLoad icon = LoadIcon(files, IconPath(libraryRoot_));
  if (icon.Ok()) {
    const QIcon windowIcon(QPixmap::fromImage(icon.image));
    setWindowIcon(windowIcon);
    QApplication::setWindowIcon(windowIcon);
  } else {
    failures << WithFinalPeriod(icon.error);
  }
  if (!failures.isEmpty())
    hooks_.showError(FromBytes(modTitle_), failures.join(QStringLiteral("\n\n")));
}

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
  selector->setToolTip(message);
  // The palette, not a style sheet: a style sheet would also give the box another font for good.
  QPalette palette;
  if (!message.isEmpty()) {
    palette = selector->palette();
    palette.setColor(QPalette::Text, kMarkColour);
  }
  selector->setPalette(palette);
  selector->setProperty("previewFailed", !message.isEmpty());
}

void TForm1::ComboBoxChange(int slot) {
  platform::Files files;
  MarkSlot(slot, LoadSlotPreviews(files, slot, Selector(slot)->currentText(), false));
}

void TForm1::FillLists(platform::Files& files) {
  const VariantLists lists = ListVariants(files, libraryRoot_);
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    QStringList names;
    names.reserve(int(lists[slot].size()));
    for (const std::string& name : lists[slot]) names << FromBytes(name);
    SetSelectorNames(Selector(slot), names);
  }
}

void TForm1::ShowError(const QString& message) {
  hooks_.showError(FromBytes(modTitle_), WithFinalPeriod(message));
}

void TForm1::Button1Click() {
  ApplyInput input;
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    input.selection.Variant(slot) = ToBytes(Selector(slot)->currentText());
  }
  input.selection.useModifiedWeapons = checkBox1_->isChecked();
  input.libraryRoot = libraryRoot_;
  input.modName = modName_;
  platform::Files files(hooks_.workingDir);
  const ApplyReport report = Apply(files, input);

  label19_->setToolTip(FromBytes(LackingText(report, input.selection, kMaxListedLackingFiles)));
  if (report.Succeeded()) {
    label19_->show();
    return;
  }
  label19_->hide();
  ShowError(
      FromBytes(report.Refused() ? RefusalText(report) : FailuresText(report, kMaxListedFailures)));
}

void TForm1::Button3Click() {
  close();
}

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
