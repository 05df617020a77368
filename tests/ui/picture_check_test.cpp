// The library check judges bitmaps and icons without Qt; the previews draw them with Qt. Both must
// agree on which files are pictures: every file the check accepts is drawn, and every file it
// refuses Qt refuses too, or is one the check refuses on purpose (pixels cut short, which Qt
// draws in part).
#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QRandomGenerator>
#include <QTest>
#include <string>

#include "library/picture_format.h"

namespace loadout::test {

namespace {

std::string Saved(const QImage& image, const char* format) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, format);
  return bytes.toStdString();
}

bool QtDraws(const std::string& bytes, const char* format) {
  QByteArray data(bytes.data(), static_cast<qsizetype>(bytes.size()));
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, format);
  reader.setDecideFormatFromContent(false);
  return !reader.read().isNull();
}

QImage Filled(QImage::Format format, int width, int height) {
  QImage image(width, height, QImage::Format_ARGB32);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) image.setPixel(x, y, qRgb(x * 40, y * 30, (x + y) * 20));
  }
  return image.convertToFormat(format);
}

// A bitmap with an information header and no palette but 256 grey colours, 8 bits a pixel, coded
// as `compression` says.
std::string CodedBitmap(int width, int height, int compression, const std::string& pixels) {
  std::string header(54, '\0');
  const auto put = [&header](std::size_t at, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i) header[at + i] = static_cast<char>(value >> (8 * i));
  };
  std::string palette;
  for (int i = 0; i < 256; ++i) palette += std::string{char(i), char(i), char(i), '\0'};
  header[0] = 'B';
  header[1] = 'M';
  put(2, static_cast<std::uint32_t>(54 + palette.size() + pixels.size()), 4);
  put(10, static_cast<std::uint32_t>(54 + palette.size()), 4);
  put(14, 40, 4);
  put(18, width, 4);
  put(22, height, 4);
  put(26, 1, 2);
  put(28, 8, 2);
  put(30, compression, 4);
  return header + palette + pixels;
}

// Files whose pixels are not all in the file: Qt draws what it finds, or nothing, where the file
// says the pixels are; the check calls them damaged. So is an icon whose picture starts inside its
// own list, which Qt reads from whatever bytes are there. Nor is a picture too large to preview.
bool RefusedOnPurpose(const PictureCheck& check) {
  if (check.tooLarge) return true;
  for (const char* damaged : {"the pixels are cut short", "the file holds no pixels",
                              "the file header places the pixels inside the headers",
                              "the icon's first picture lies inside its list"}) {
    if (check.problem.rfind(damaged, 0) == 0) return true;
  }
  return false;
}

}  // namespace

class PictureCheckTest : public QObject {
  Q_OBJECT

 private slots:
  void bitmapsQtWritesAreAccepted() {
    for (const QImage::Format format :
         {QImage::Format_Mono, QImage::Format_Indexed8, QImage::Format_RGB888, QImage::Format_RGB32,
          QImage::Format_ARGB32}) {
      // Widths whose rows need 1, 2 and 3 bytes to reach a multiple of 4 at 24 bits, and more.
      for (const int width : {1, 2, 3, 7, 33}) {
        const std::string bmp = Saved(Filled(format, width, 5), "bmp");
        const PictureCheck check = CheckBitmap(bmp);
        QVERIFY2(check.Ok(), check.problem.c_str());
        QCOMPARE(check.width, width);
        QCOMPARE(check.height, 5);
        QVERIFY(QtDraws(bmp, "bmp"));
        // Every row is padded in the file: one byte less cuts the last row short.
        QVERIFY2(!CheckBitmap(bmp.substr(0, bmp.size() - 1)).Ok(),
                 qPrintable(QString::number(width)));
      }
    }
    const std::string ico = Saved(Filled(QImage::Format_ARGB32, 16, 16), "ico");
    QVERIFY2(CheckIcon(ico).Ok(), CheckIcon(ico).problem.c_str());
    QVERIFY(QtDraws(ico, "ico"));
  }

  void aPngSavedAsBitmapAndOtherFilesAreRefusedByBoth() {
    const std::string png = Saved(Filled(QImage::Format_RGB32, 4, 4), "png");
    const std::string bmp = Saved(Filled(QImage::Format_RGB32, 4, 4), "bmp");
    for (const std::string& bytes : {png, std::string(), std::string("BM"), bmp.substr(0, 30)}) {
      QVERIFY(!CheckBitmap(bytes).Ok());
      QVERIFY(!QtDraws(bytes, "bmp"));
      QVERIFY(!CheckIcon(bytes).Ok());
      QVERIFY(!QtDraws(bytes, "ico"));
    }
    QVERIFY(!CheckIcon(bmp).Ok());
    QVERIFY(!QtDraws(bmp, "ico"));
    // A bitmap cut short is called so, wherever it ends; only another start is no bitmap.
    const struct {
      std::string bytes;
      const char* said;
    } words[] = {
        {bmp.substr(0, 12),
         "the bitmap is cut short: the file ends inside its file header (12 "
         "bytes of 14)"},
        {"BM", "the bitmap is cut short: the file ends inside its file header (2 bytes of 14)"},
        {bmp.substr(0, 14), "the file ends inside the picture's header"},
        {bmp.substr(0, bmp.size() - 1), "the pixels are cut short"},
        {"XM" + bmp.substr(2), "not a bitmap: the file does not start as one"},
        {png, "not a bitmap: the file does not start as one"},
    };
    for (const auto& w : words) {
      const std::string problem = CheckBitmap(w.bytes).problem;
      QVERIFY2(problem.rfind(w.said, 0) == 0, problem.c_str());
    }
    // The smallest place for the pixels: right after a 12-byte core header, no palette.
    std::string core(
        "BM\x1e\0\0\0\0\0\0\0\x1a\0\0\0"      // file header: 30 bytes, pixels at 26
        "\x0c\0\0\0\x01\0\x01\0\x01\0\x18\0"  // 1 × 1, 24 bits
        "\x10\x20\x30\0",                     // one pixel, padded
        30);
    QVERIFY2(CheckBitmap(core).Ok(), CheckBitmap(core).problem.c_str());
    QVERIFY(QtDraws(core, "bmp"));
    core[10] = 25;
    QVERIFY(!CheckBitmap(core).Ok());
  }

  // One header byte set at random, or the file cut at random, many times: the check and Qt agree
  // on each, but for the files the check refuses on purpose.
  void mutatedPicturesAreJudgedAsQtJudgesThem() {
    const std::string rle = CodedBitmap(
        4, 3, 1,
        std::string("\x04\x05\x00\x00\x00\x04\x01\x02\x03\x04\x00\x00\x02\x09\x02\x07\x00\x01",
                    18));
    QVERIFY2(CheckBitmap(rle).Ok(), CheckBitmap(rle).problem.c_str());
    QVERIFY(QtDraws(rle, "bmp"));
    struct Source {
      std::string bytes;
      const char* format;
      std::size_t headers;  // the bytes that are mutated, but for the coded stream's
    };
    const Source sources[] = {
        {rle, "bmp", rle.size()},
        {Saved(Filled(QImage::Format_RGB888, 6, 4), "bmp"), "bmp", 54},
        {Saved(Filled(QImage::Format_Indexed8, 5, 3), "bmp"), "bmp", 54},
        {Saved(Filled(QImage::Format_Mono, 9, 2), "bmp"), "bmp", 54},
        {Saved(Filled(QImage::Format_ARGB32, 16, 16), "ico"), "ico", 6 + 16 + 40},
    };
    QRandomGenerator random(7);
    int tried = 0;
    QStringList disagreements;
    for (const Source& source : sources) {
      for (int n = 0; n < 3000; ++n) {
        std::string bytes = source.bytes;
        if (n % 4 == 0) {
          bytes.resize(random.bounded(static_cast<int>(bytes.size())));
        } else {
          const int at = random.bounded(static_cast<int>(source.headers));
          bytes[at] = static_cast<char>(n % 3 == 0 ? random.bounded(256)
                                                   : bytes[at] ^ (1 << random.bounded(8)));
        }
        const bool icon = std::string(source.format) == "ico";
        const PictureCheck check = icon ? CheckIcon(bytes) : CheckBitmap(bytes);
        const bool drawn = QtDraws(bytes, source.format);
        ++tried;
        if (check.Ok() != drawn && !(drawn && RefusedOnPurpose(check))) {
          disagreements << QString::fromStdString(check.problem.empty() ? "(accepted)"
                                                                        : check.problem) +
                               " " + QByteArray::fromStdString(bytes.substr(0, 62)).toHex();
        }
      }
    }
    QVERIFY2(disagreements.isEmpty(),
             qPrintable(QString::number(disagreements.size()) + " of " + QString::number(tried) +
                        ":\n" + disagreements.mid(0, 20).join("\n")));
  }
};

}  // namespace loadout::test

QTEST_GUILESS_MAIN(loadout::test::PictureCheckTest)
#include "picture_check_test.moc"
