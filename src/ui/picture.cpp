/*
 * Reads preview pictures and the icon from disk, makes one key colour transparent and draws the
 * result. LoadBitmap and LoadIcon differ only in the format, check and message they hand to Load,
 * which gives back either an image or an error text. Keying comes later, in Thumbnail and
 * SetPicture, so a loaded image still has its file's own colours.
 */
#include "ui/picture.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>

#include "library/picture_format.h"
#include "ui/text_conversion.h"

namespace loadout::ui {

namespace {

// The library check judges the file the same way before Qt decodes it.
PictureLoad Load(platform::Files& files, const std::string& path, const char* format,
                 PictureCheck (*check)(std::string_view), const char* invalid) {
  PictureLoad load;
  const QString shown = FromBytes(files.NativePath(path));
  std::string bytes;
  const platform::Result read = files.ReadBytes(path, bytes, kMaxPictureFileBytes);
  if (!read.Done()) {
    load.error = QStringLiteral("Cannot open file \"%1\". %2").arg(shown, FromBytes(read.reason));
    load.lacking = read.Absent();
    return load;
  }
  const PictureCheck judged = check(bytes);
  if (judged.tooLarge) {
    load.error = QStringLiteral("Bitmap image is too large to preview (%1 × %2 pixels): \"%3\"")
                     .arg(judged.width)
                     .arg(judged.height)
                     .arg(shown);
    return load;
  }
  // The array borrows the storage of `bytes` without copying it, so `bytes` must stay alive and
  // unchanged until the reader is done.
  QByteArray data = QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, format);
  reader.setDecideFormatFromContent(false);
  const QImage image = judged.Ok() ? reader.read() : QImage();
  if (image.isNull()) {
    // The message itself names no file; the file goes beside it.
    load.error = QStringLiteral("%1: \"%2\"").arg(QLatin1String(invalid), shown);
    return load;
  }
  load.image = image;
  return load;
}

}  // namespace

QImage WithTransparentKey(const QImage& loaded) {
  const bool twoColour =
      loaded.format() == QImage::Format_Mono || loaded.format() == QImage::Format_MonoLSB;
  // A null image has no pixel to read, so callers test for null first.
  const QRgb key = twoColour ? qRgb(255, 255, 255) : loaded.pixel(0, loaded.height() - 1);
  QImage image = loaded.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < image.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      // Alpha is forced to full on both sides, so colour alone decides: key 0xffff00ff also
      // matches 0x00ff00ff. Matching pixels inside the picture clear too, not just those around
      // it.
      if ((line[x] | 0xff000000u) == (key | 0xff000000u)) line[x] = 0;
    }
  }
  return image;
}

QImage Thumbnail(const QImage& picture, const QSize& size) {
  if (picture.isNull()) return {};
  // Keyed before scaling, because smooth scaling blends neighbouring colours and blended pixels
  // would no longer equal the key. A 96 × 84 picture then fits 48 × 21 as 24 × 21.
  const QImage keyed = WithTransparentKey(picture);
  if (keyed.width() <= size.width() && keyed.height() <= size.height()) return keyed;
  return keyed.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

void PictureBox::SetPicture(const QImage& picture) {
  picture_ = picture.isNull() ? QImage() : WithTransparentKey(picture);
  update();
}

void PictureBox::paintEvent(QPaintEvent*) {
  if (picture_.isNull()) return;
  QPainter painter(this);
  painter.drawImage(0, 0, picture_);
}

PictureLoad LoadBitmap(platform::Files& files, const std::string& path) {
  return Load(files, path, "bmp", CheckBitmap, "Bitmap image is not valid");
}

PictureLoad LoadIcon(platform::Files& files, const std::string& path) {
  return Load(files, path, "ico", CheckIcon, "Icon image is not valid");
}

}  // namespace loadout::ui
