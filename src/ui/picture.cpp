#include "ui/picture.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>
#include <algorithm>
#include <cstdlib>

#include "ui/text_conversion.h"

namespace loadout::ui {

namespace {

// A preview larger than this is not decoded: a hostile header could ask for gigabytes.
constexpr qint64 kMaxPixels = 4096LL * 4096LL;
constexpr std::size_t kMaxFileBytes = 64u << 20;

// The size a bitmap's header claims, read before anything is decoded.
QSize ClaimedBitmapSize(const std::string& bytes) {
  if (bytes.size() < 26 || bytes.compare(0, 2, "BM") != 0) return {};
  const auto int32 = [&bytes](std::size_t at) {
    quint32 v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
    return static_cast<qint32>(v);
  };
  const qint64 width = int32(18);
  const qint64 height = int32(22);
  return QSize(int(std::min<qint64>(std::abs(width), INT32_MAX)),
               int(std::min<qint64>(std::abs(height), INT32_MAX)));
}

PictureLoad Load(platform::Files& files, const std::string& path, const char* format,
                 const char* invalid) {
  PictureLoad load;
  const QString shown = FromBytes(files.NativePath(path));
  std::string bytes;
  const platform::Result read = files.ReadBytes(path, bytes, kMaxFileBytes);
  if (!read.Done()) {
    load.error = QStringLiteral("Cannot open file \"%1\". %2").arg(shown, FromBytes(read.reason));
    return load;
  }
  QByteArray data = QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, format);
  reader.setDecideFormatFromContent(false);
  QSize size = ClaimedBitmapSize(bytes);
  if (!size.isValid()) size = reader.size();
  if (size.isValid() && qint64(size.width()) * size.height() > kMaxPixels) {
    load.error = QStringLiteral("Bitmap image is too large to preview (%1 × %2 pixels): \"%3\"")
                     .arg(size.width())
                     .arg(size.height())
                     .arg(shown);
    return load;
  }
  const QImage image = reader.read();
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
  const QRgb key = twoColour ? qRgb(255, 255, 255) : loaded.pixel(0, loaded.height() - 1);
  QImage image = loaded.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < image.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      if ((line[x] | 0xff000000u) == (key | 0xff000000u)) line[x] = 0;
    }
  }
  return image;
}

QImage Thumbnail(const QImage& picture, const QSize& size) {
  if (picture.isNull()) return {};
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
  return Load(files, path, "bmp", "Bitmap image is not valid");
}

PictureLoad LoadIcon(platform::Files& files, const std::string& path) {
  return Load(files, path, "ico", "Icon image is not valid");
}

}  // namespace loadout::ui
