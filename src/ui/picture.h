// Picture controls and the reading of preview bitmaps and the icon.
#pragma once

#include <QImage>
#include <QString>
#include <QWidget>
#include <string>

#include "platform/files.h"

namespace loadout::ui {

// Draws its picture at natural size from the top-left corner, clipped, with the colour of the
// picture's bottom-left pixel transparent (white for a two-colour bitmap).
class PictureBox : public QWidget {
 public:
  explicit PictureBox(QWidget* parent) : QWidget(parent) {}
  void SetPicture(const QImage& picture);
  const QImage& Picture() const { return picture_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QImage picture_;
};

// The picture with the colour of its bottom-left pixel transparent (white for two colours).
QImage WithTransparentKey(const QImage& loaded);

// The same, made to fit `size` where it is larger, its proportions kept: a list's thumbnail.
QImage Thumbnail(const QImage& picture, const QSize& size);

// A picture read from disk, or the message that says why it could not be.
struct PictureLoad {
  QImage image;
  QString error;
  // The file is not there: no fault of a variant, which may lack any file.
  bool lacking = false;
  bool Ok() const { return error.isEmpty(); }
};

// Reads a file as a bitmap whatever its content, as the ".bmp" name asks.
PictureLoad LoadBitmap(platform::Files& files, const std::string& path);
// Reads "icon.ico".
PictureLoad LoadIcon(platform::Files& files, const std::string& path);

}  // namespace loadout::ui
