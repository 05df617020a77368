/*
 * Serves the variant names to the drop-down and draws them, each with a picture that is read the
 * first time its row is painted. Painting asks the model for `kThumbnailRole`; the model calls the
 * thumbnailer once for the row and answers later paints from its cache. That cache goes by row
 * number, so it holds good only for the list of names it was filled from.
 */
#include "ui/variant_list.h"

#include <QApplication>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QStyle>

namespace loadout::ui {

VariantListModel::VariantListModel(QObject* parent, Thumbnailer thumbnail, Summarizer summary)
    : QAbstractListModel(parent), thumbnail_(std::move(thumbnail)), summary_(std::move(summary)) {}

void VariantListModel::SetNames(const QStringList& names) {
  beginResetModel();
  names_ = names;
  // Row 5 may name another variant in the new list, so a picture kept for it would show beside the
  // wrong name.
  thumbnails_.clear();
  endResetModel();
}

int VariantListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : int(names_.size());
}

QVariant VariantListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= names_.size()) return {};
  const QString& name = names_[index.row()];
  switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
      return name;
    case kThumbnailRole: {
      auto cached = thumbnails_.find(index.row());
      if (cached == thumbnails_.end()) {
        ++loads_;
        // A null image is kept as well: a picture that cannot be read is tried once, not at each
        // repaint, until SetNames empties the cache.
        cached = thumbnails_.emplace(index.row(), thumbnail_ ? thumbnail_(name) : QImage()).first;
      }
      return cached->second;
    }
    case Qt::ToolTipRole:
      return summary_ ? summary_(name) : QVariant();
    default:
      return {};
  }
}

ThumbnailDelegate::ThumbnailDelegate(QObject* parent, QSize thumbnailSize)
    : QStyledItemDelegate(parent), size_(thumbnailSize) {}

void ThumbnailDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const {
  QStyleOptionViewItem item = option;
  initStyleOption(&item, index);
  const QImage thumbnail = index.data(VariantListModel::kThumbnailRole).value<QImage>();
  // A picture that cannot be read leaves its place empty, never a box, so that names line up.
  QPixmap picture(size_);
  picture.fill(Qt::transparent);
  if (!thumbnail.isNull()) {
    QPainter onto(&picture);
    // Centres the picture: 40 wide in a place of 60 starts at 10. A larger one starts below zero
    // and is cropped evenly on both sides.
    onto.drawImage((size_.width() - thumbnail.width()) / 2,
                   (size_.height() - thumbnail.height()) / 2, thumbnail);
  }
  // The model answers nothing for the decoration role, so the style would reserve no room for a
  // picture unless told here.
  item.features |= QStyleOptionViewItem::HasDecoration;
  item.icon = QIcon(picture);
  item.decorationSize = size_;
  const QWidget* widget = option.widget;
  QStyle* style = widget != nullptr ? widget->style() : QApplication::style();
  style->drawControl(QStyle::CE_ItemViewItem, &item, painter, widget);
}

QSize ThumbnailDelegate::sizeHint(const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const {
  const QSize text = QStyledItemDelegate::sizeHint(option, index);
  return {text.width() + size_.width() + 4, std::max(text.height(), size_.height() + 2)};
}

}  // namespace loadout::ui
