// The window offscreen: start-up on sixteen slots of 1,000 variants with every selector set, next
// to a bare window with sixteen empty combo boxes; one selector change, for typical and for
// 1024 x 1024 bitmaps; and the first opening of a list of 1,000 variants, each with a gun icon.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <memory>

#include "support/library_fixture.h"
#include "ui/main_window.h"

namespace loadout {
namespace {

namespace fs = std::filesystem;

void SaveBitmap(const fs::path& path, int width, int height, bool eightBit) {
  fs::create_directories(path.parent_path());
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(qRgb(80, 90, 100));
  image.setPixel(0, height - 1, qRgb(0, 255, 0));
  if (eightBit) image = image.convertToFormat(QImage::Format_Indexed8);
  image.save(QString::fromStdString(path.string()), "BMP");
}

// Slots of 1,000 variants; "V" and "W" hold typical previews, "Big" and "Big2" 1024 x 1024 ones.
// Slot 2's variants each hold a gun icon, for its list's thumbnails.
constexpr int kVariants = 1000;

struct Library {
  Library() {
    tree.Write("loadout/mod.ini", "Bench\r\nbench\r\n");
    QImage(16, 16, QImage::Format_ARGB32)
        .save(QString::fromStdString((tree.Root() / "loadout" / "icon.ico").string()), "ICO");
    const char* const previews[] = {"1.bmp",  "2.bmp",     "3.bmp",        "4.bmp",   "5.bmp",
                                    "6.bmp",  "7.bmp",     "8.bmp",        "9.bmp",   "0.bmp",
                                    "10.bmp", "knife.bmp", "chainsaw.bmp", "law.bmp", "pic.bmp"};
    const char* const bullets[] = {
        "eagles-bullet",  "mp5-bullet", "ak74-bullet",      "steyraug-bullet", "spas12-bullet",
        "ruger77-bullet", "m79-bullet", "barretm82-bullet", "m249-bullet",     "minigun-bullet",
        "colt-bullet",    "knife",      "chainsaw",         "chainsaw-fire",   "missile"};
    for (const WeaponSlot& slot : SlotTable) {
      const fs::path folder = tree.Root() / "loadout" / std::string(slot.folder);
      if (fs::exists(folder)) continue;
      for (int i = 0; i < kVariants; ++i) {
        const fs::path variant = folder / ("Variant " + std::to_string(i));
        fs::create_directories(variant);
        if (slot.number == 2) SaveBitmap(variant / "2.bmp", 57, 40, false);
      }
      for (const char* variant : {"V", "W", "Big", "Big2"}) {
        const bool big = std::string(variant).rfind("Big", 0) == 0;
        for (const char* name : previews) {
          SaveBitmap(folder / variant / name, big ? 1024 : 57, big ? 1024 : 40, false);
        }
        for (const char* name : bullets) {
          SaveBitmap(folder / variant / "weapons-gfx" / (std::string(name) + ".bmp"),
                     big ? 1024 : 12, big ? 1024 : 6, true);
        }
      }
    }
    std::string selection;
    for (int slot = 1; slot <= kSlotCount; ++slot) selection += "V\r\n";
    tree.Write("loadout.ini", selection + "1\r\n");
  }

  ui::WindowHooks Hooks() const {
    ui::WindowHooks hooks;
    hooks.executablePath = (tree.Root() / "loadout.bin").string();
    hooks.gameFolder = tree.Path();
    hooks.showError = [](const QString&, const QString& message) {
      qFatal("unexpected error box: %s", qPrintable(message));
    };
    return hooks;
  }

  test::TempTree tree;
};

Library& Shared() {
  static Library library;
  return library;
}

// Until the window is shown and its events are processed, and with `withLists` until the sixteen
// lists are in their selectors too (a list is otherwise read when first opened). Closing the
// window is not timed, here or in the floor.
void TimeWindow(benchmark::State& state, bool withLists) {
  const ui::WindowHooks hooks = Shared().Hooks();
  for (auto _ : state) {
    auto form = std::make_unique<ui::MainWindow>(hooks);
    form->show();
    QApplication::processEvents();
    if (withLists) form->FillAllLists();
    state.PauseTiming();
    form.reset();
    QApplication::processEvents();
    state.ResumeTiming();
  }
}

void BM_WindowStartUp(benchmark::State& state) {
  TimeWindow(state, false);
}
BENCHMARK(BM_WindowStartUp)->Unit(benchmark::kMillisecond);

void BM_WindowWithLists(benchmark::State& state) {
  TimeWindow(state, true);
}
BENCHMARK(BM_WindowWithLists)->Unit(benchmark::kMillisecond);

void BM_BareWindowFloor(benchmark::State& state) {
  Shared();
  for (auto _ : state) {
    auto window = std::make_unique<QWidget>();
    for (int i = 0; i < kSlotCount; ++i) {
      auto* box = new QComboBox(window.get());
      box->setEditable(true);
      box->setGeometry(24, 32 * i, 145, 21);
    }
    window->resize(700, 462);
    window->show();
    QApplication::processEvents();
    state.PauseTiming();
    window.reset();
    QApplication::processEvents();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_BareWindowFloor)->Unit(benchmark::kMillisecond);

// One change of slot 2's selector: its icon and three bullets are read again.
void BM_SelectorChange(benchmark::State& state) {
  ui::MainWindow form(Shared().Hooks());
  form.show();
  QApplication::processEvents();
  const bool big = state.range(0) == 1024;
  int flip = 0;
  for (auto _ : state) {
    form.Selector(2)->setEditText(big ? (flip++ % 2 ? "Big" : "Big2") : (flip++ % 2 ? "V" : "W"));
  }
}
BENCHMARK(BM_SelectorChange)->Arg(57)->Arg(1024)->Unit(benchmark::kMicrosecond);

// The first opening of slot 2's list in a new window, painted: its 1,000 names and the
// thumbnails of the entries shown are read then.
void BM_ListOpen(benchmark::State& state) {
  const ui::WindowHooks hooks = Shared().Hooks();
  for (auto _ : state) {
    state.PauseTiming();
    auto form = std::make_unique<ui::MainWindow>(hooks);
    form->show();
    QApplication::processEvents();
    state.ResumeTiming();
    form->Selector(2)->showPopup();
    QApplication::processEvents();
    state.PauseTiming();
    form->Selector(2)->hidePopup();
    form.reset();
    QApplication::processEvents();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ListOpen)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace loadout

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
