// Draws the sample library that ships with loadout: two or three variants per slot, each with
// its own colours, so that picking one visibly changes the previews. Everything here is drawn by
// this program; nothing comes from the game.
//
//   make_sample_library <game folder>
//
// writes <game folder>/loadout (the library) and an empty <game folder>/mods.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cmath>
#include <cstdio>

#include "library/copy_lists.h"
#include "library/slot_table.h"

namespace {

using loadout::SlotAt;

struct Theme {
  const char* name;
  QColor main;
  QColor accent;
};

// Two or three looks per slot; the third, where there is one, lacks a few files on purpose.
const Theme kThemes[] = {
    {"Classic", QColor(70, 70, 80), QColor(200, 170, 60)},
    {"Desert", QColor(190, 150, 90), QColor(120, 80, 40)},
    {"Arctic", QColor(220, 230, 240), QColor(60, 120, 200)},
};
const QColor kKey(0, 255, 0);  // the bottom-left pixel: drawn transparent by the window

bool Save(const QString& path, const QImage& image) {
  QDir().mkpath(QFileInfo(path).path());
  return image.save(path, "BMP");
}

QImage Canvas(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(kKey);
  return image;
}

// A gun seen from the side: barrel, body, grip and a stripe in the theme's accent.
QImage Gun(int width, int height, const Theme& theme, int seed) {
  QImage image = Canvas(width, height);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing, false);
  const int mid = height / 2;
  p.fillRect(2, mid - 4, width - 6, 6, theme.main);                       // body
  p.fillRect(width / 2, mid - 2, width / 2 - 1, 3, theme.main.darker());  // barrel
  p.fillRect(6 + seed % 5, mid + 2, 6, height / 3, theme.main.darker());  // grip
  p.fillRect(4, mid - 3, width / 3, 2, theme.accent);                     // stripe
  return image;
}

QImage Bullet(const Theme& theme) {
  QImage image = Canvas(12, 6);
  QPainter p(&image);
  p.setPen(Qt::NoPen);
  p.setBrush(theme.accent);
  p.drawEllipse(1, 1, 9, 4);
  p.end();
  return image.convertToFormat(QImage::Format_Indexed8);  // 8-bit, as many game files are
}

QImage Soldier(const Theme& theme, int team) {
  QImage image = Canvas(100, 70);
  QPainter p(&image);
  p.setPen(QPen(theme.main.darker(), 3));
  p.setBrush(team == 16 ? QColor(60, 90, 220) : QColor(210, 50, 50));
  p.drawEllipse(40, 6, 16, 16);  // head
  p.drawRect(38, 22, 20, 24);    // body
  p.drawLine(42, 46, 36, 66);    // legs
  p.drawLine(54, 46, 60, 66);
  p.drawLine(38, 26, 24, 40);             // arm
  p.fillRect(58, 28, 30, 5, theme.main);  // rifle
  return image;
}

QImage Part(const Theme& theme, int seed) {
  QImage image = Canvas(16 + seed % 8, 12 + seed % 5);
  QPainter p(&image);
  p.setPen(Qt::NoPen);
  p.setBrush(seed % 2 ? theme.main : theme.accent);
  p.drawRoundedRect(2, 2, image.width() - 4, image.height() - 4, 3, 3);
  return image;
}

// A short tone, 8-bit mono PCM.
QByteArray Wave(int pitch) {
  const int rate = 11025;
  const int samples = rate / 8;
  QByteArray data;
  for (int i = 0; i < samples; ++i) {
    const double fade = 1.0 - double(i) / samples;
    data.append(char(128 + 60 * fade * std::sin(2 * M_PI * pitch * i / rate)));
  }
  QByteArray wav("RIFF");
  auto u32 = [&wav](quint32 v) {
    for (int i = 0; i < 4; ++i) wav.append(char((v >> (8 * i)) & 0xff));
  };
  auto u16 = [&wav](quint16 v) {
    wav.append(char(v & 0xff));
    wav.append(char(v >> 8));
  };
  u32(36 + data.size());
  wav.append("WAVEfmt ");
  u32(16);
  u16(1);
  u16(1);
  u32(rate);
  u32(rate);
  u16(1);
  u16(8);
  wav.append("data");
  u32(data.size());
  return wav + data;
}

bool WriteFile(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).path());
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QString Tail(std::string_view tail) {
  tail.remove_prefix(1);  // the leading "\"
  return QString::fromLatin1(tail.data(), int(tail.size())).replace('\\', '/');
}

// Plausible statistics, different for each look.
QByteArray Stats(int slot, int look) {
  const int damage = 80 + slot * 17 + look * 11;
  const int values[9] = {damage,
                         4 + (slot * 3 + look) % 20,
                         5 + (slot * 7) % 40,
                         30 + look * 8,
                         25 + slot % 9,
                         slot % 5 + 1,
                         look * 5,
                         slot % 3,
                         look % 2};
  QByteArray text;
  for (const int v : values) text += QByteArray::number(v) + "\r\n";
  return text;
}

// A knife's stab as the game's animation files hold one: per frame the soldier's 20 points, each
// as its number and its three coordinates on lines of their own, frames parted by NEXTFRAME, and
// the line ENDFILE after the last, where the game's reader stops.
QByteArray Animation(int look) {
  constexpr int kFrames = 4;
  constexpr int kPoints = 20;
  QByteArray text;
  for (int frame = 0; frame < kFrames; ++frame) {
    if (frame > 0) text += "NEXTFRAME\r\n";
    for (int point = 1; point <= kPoints; ++point) {
      // Feet low, head high; the arm's points (13 to 16) reach forward as the frames go on.
      const double side = (point % 2 == 0 ? -1.0 : 1.0) * (0.4 + 0.05 * (point % 5));
      const double reach = point >= 13 && point <= 16 ? 0.3 * frame * (1 + 0.1 * look) : 0.0;
      const double height = 6.0 * (point - 1) / (kPoints - 1);
      text += QByteArray::number(point) + "\r\n" + QByteArray::number(side + reach, 'f', 6) +
              "\r\n0\r\n" + QByteArray::number(height, 'f', 6) + "\r\n";
    }
  }
  return text + "ENDFILE\r\n";
}

bool MakeVariant(const QString& library, int slot, int look) {
  const Theme& theme = kThemes[look];
  const QString folder =
      library + "/" + QString::fromLatin1(SlotAt(slot).folder.data()) + "/" + theme.name + "/";
  bool ok = true;
  int seed = slot * 7 + look;
  for (const loadout::CopyRow& row : loadout::CopyListFor(slot)) {
    const QString tail = Tail(row.source);
    const QString path = folder + tail;
    if (QFile::exists(path)) continue;  // a file two rows read
    // The third look of the Ak-74 is unfinished: two files are missing.
    if (slot == 3 && look == 2 && (tail.endsWith("ak74-fire.bmp") || tail.endsWith("reload.wav"))) {
      continue;
    }
    ++seed;
    if (tail.endsWith(".wav")) {
      ok &= WriteFile(path, Wave(220 + 40 * slot + 70 * look + seed % 9 * 10));
    } else if (tail.endsWith(".poa")) {
      ok &= WriteFile(path, Animation(look));
    } else if (!tail.contains('/')) {
      ok &= Save(path, Gun(slot <= 10 ? 57 : 65, 40, theme, seed));  // the gun icon
    } else if (tail.contains("bullet") || tail.endsWith("missile.bmp")) {
      ok &= Save(path, Bullet(theme));
    } else {
      ok &= Save(path, tail.contains("gostek", Qt::CaseInsensitive) ? Part(theme, seed)
                                                                    : Gun(48, 20, theme, seed));
    }
  }
  if (slot >= 15) return ok && Save(folder + "pic.bmp", Soldier(theme, slot));
  const QString weapon = QString::fromLatin1(SlotAt(slot).weapon.data());
  // One variant keeps its folder name as display name ("0").
  const QByteArray name =
      slot == 1 && look == 1 ? QByteArray("0") : (weapon + " " + theme.name).toLatin1();
  return ok && WriteFile(folder + "name.txt", name + "\r\n") &&
         WriteFile(folder + "stats.ini", Stats(slot, look));
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_sample_library <game folder>\n");
    return 2;
  }
  const QString game = QString::fromLocal8Bit(argv[1]);
  const QString library = game + "/loadout";
  bool ok = QDir().mkpath(game + "/mods");
  ok &= WriteFile(library + "/mod.ini", "loadout sample mod\r\nloadoutsample\r\n");
  QImage icon(32, 32, QImage::Format_ARGB32);
  icon.fill(Qt::transparent);
  {
    QPainter p(&icon);
    p.setBrush(QColor(60, 120, 60));
    p.drawEllipse(2, 2, 28, 28);
    p.fillRect(8, 14, 16, 4, QColor(230, 200, 80));
  }
  ok &= icon.save(library + "/icon.ico", "ICO");
  for (int slot = 1; slot <= loadout::kSlotCount; ++slot) {
    if (slot == 16) continue;  // the teams share one folder
    const int looks = (slot == 3 || slot == 15) ? 3 : 2;
    for (int look = 0; look < looks; ++look) ok &= MakeVariant(library, slot, look);
  }
  // The first start shows a whole mod ready to Apply; a selection stored since is kept.
  const QString selection = game + "/loadout.ini";
  if (!QFile::exists(selection)) {
    QByteArray lines;
    for (int slot = 1; slot <= loadout::kSlotCount; ++slot) lines += "Classic\r\n";
    ok &= WriteFile(selection, lines + "1\r\n");
  }
  if (!ok) {
    std::fprintf(stderr, "make_sample_library: could not write everything below %s\n", argv[1]);
    return 1;
  }
  return 0;
}
