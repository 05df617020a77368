#include "ui/selector.h"

#include <QComboBox>
#include <QCompleter>
#include <QLineEdit>
#include <QListView>
#include <QSignalBlocker>

namespace loadout::ui {

namespace {

class Selector : public QComboBox {
 public:
  Selector(QWidget* parent, std::function<void()> fill)
      : QComboBox(parent), fill_(std::move(fill)) {}

  void showPopup() override {
    fill_();
    // The list is dressed when it first opens, so that start-up builds no list at all.
    if (!dressed_) {
      dressed_ = true;
      setIconSize(kThumbnailSize);
      view()->setItemDelegate(new ThumbnailDelegate(view(), kThumbnailSize));
      // One row's size stands for all: the view then asks only the rows it shows.
      if (auto* list = qobject_cast<QListView*>(view())) list->setUniformItemSizes(true);
    }
    QComboBox::showPopup();
  }

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    fill_();
    QComboBox::keyPressEvent(event);
  }
  void wheelEvent(QWheelEvent* event) override {
    fill_();
    QComboBox::wheelEvent(event);
  }

 private:
  std::function<void()> fill_;
  bool dressed_ = false;
};

}  // namespace

QCompleter* NewPlaceholderCompleter(QObject* parent) {
  return new QCompleter(parent);
}

QComboBox* NewSelector(QWidget* parent, QCompleter* placeholder, std::function<void()> fill,
                       VariantListModel::Thumbnailer thumbnail,
                       VariantListModel::Summarizer summary) {
  auto* selector = new Selector(parent, std::move(fill));
  // A list of names costs one string each, where the default model keeps an item object per
  // name; libraries hold thousands.
  selector->setModel(new VariantListModel(selector, std::move(thumbnail), std::move(summary)));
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
  static_cast<VariantListModel*>(selector->model())->SetNames(names);
  selector->setCurrentIndex(-1);
  selector->setEditText(text);
}

const VariantListModel* SelectorVariants(const QComboBox* selector) {
  return static_cast<const VariantListModel*>(selector->model());
}

}  // namespace loadout::ui
