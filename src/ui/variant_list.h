// The drop-down list of a slot's variants: names, with a thumbnail and a summary fetched only for
// the entries that are shown, and kept while the window is open.
#pragma once

#include <QAbstractListModel>
#include <QImage>
#include <QStringList>
#include <QStyledItemDelegate>
#include <functional>
#include <unordered_map>

namespace loadout::ui {

class VariantListModel : public QAbstractListModel {
 public:
  // The role under which the delegate asks for a thumbnail. Not the decoration role: the combo
  // box reads every entry's decoration to size its list, and would load them all.
  static constexpr int kThumbnailRole = Qt::UserRole + 1;

  using Thumbnailer = std::function<QImage(const QString& variant)>;  // null: none
  using Summarizer = std::function<QString(const QString& variant)>;

  VariantListModel(QObject* parent, Thumbnailer thumbnail, Summarizer summary);

  // Replaces the names in one piece and forgets the thumbnails.
  void SetNames(const QStringList& names);
  // Thumbnails read so far, for tests and benchmarks.
  int ThumbnailLoads() const { return loads_; }

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;

 private:
  QStringList names_;
  Thumbnailer thumbnail_;
  Summarizer summary_;
  mutable std::unordered_map<int, QImage> thumbnails_;
  mutable int loads_ = 0;
};

// Draws each shown entry with its thumbnail in front of the name.
class ThumbnailDelegate : public QStyledItemDelegate {
 public:
  ThumbnailDelegate(QObject* parent, QSize thumbnailSize);
  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 private:
  QSize size_;
};

}  // namespace loadout::ui
