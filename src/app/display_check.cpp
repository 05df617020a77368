// What the Linux window needs before Qt starts, which Qt would otherwise report by aborting: its
// X11 platform plugin and a display it can reach. Asked by the launcher through the module.
#include <dlfcn.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QString>
#include <QStringList>

namespace {

// Where Qt looks for its platform plugins: the path it was built with and QT_PLUGIN_PATH.
bool XcbPluginPresent() {
  QStringList folders{QLibraryInfo::path(QLibraryInfo::PluginsPath)};
  folders += qEnvironmentVariable("QT_PLUGIN_PATH").split(QLatin1Char(':'), Qt::SkipEmptyParts);
  for (const QString& folder : folders) {
    if (QFileInfo::exists(folder + QStringLiteral("/platforms/libqxcb.so"))) return true;
  }
  const QString own = qEnvironmentVariable("QT_QPA_PLATFORM_PLUGIN_PATH");
  return !own.isEmpty() && QFileInfo::exists(own + QStringLiteral("/libqxcb.so"));
}

// Connects to the display as the X11 plugin will, through the system's libxcb, loaded here so
// that the module does not depend on it.
bool DisplayReachable(const QByteArray& display) {
  void* xcb = ::dlopen("libxcb.so.1", RTLD_NOW | RTLD_LOCAL);
  if (xcb == nullptr) return true;  // the plugin's own load will name it
  using Connect = void* (*)(const char*, int*);
  using HasError = int (*)(void*);
  using Disconnect = void (*)(void*);
  const auto connect = reinterpret_cast<Connect>(::dlsym(xcb, "xcb_connect"));
  const auto hasError = reinterpret_cast<HasError>(::dlsym(xcb, "xcb_connection_has_error"));
  const auto disconnect = reinterpret_cast<Disconnect>(::dlsym(xcb, "xcb_disconnect"));
  bool reached = true;
  if (connect != nullptr && hasError != nullptr && disconnect != nullptr) {
    void* connection = connect(display.constData(), nullptr);
    reached = hasError(connection) == 0;
    disconnect(connection);
  }
  ::dlclose(xcb);
  return reached;
}

}  // namespace

// Null when the window can start; else why not, for a person to act on.
extern "C" const char* LoadoutWindowPreflight() {
  static QByteArray said;
  const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
  // Another platform was asked for by name: Qt checks it itself.
  if (!platform.isEmpty() && !platform.startsWith("xcb")) return nullptr;
  if (!XcbPluginPresent()) {
    said =
        "Qt's X11 platform plugin (libqxcb.so) is missing. On Debian 12, Ubuntu 22.04 or later:\n"
        "  sudo apt-get install qt6-qpa-plugins";
    return said.constData();
  }
  const QByteArray display = qgetenv("DISPLAY");
  if (display.isEmpty()) {
    said =
        "no display was found (DISPLAY is not set): the window needs a graphical desktop "
        "session";
    return said.constData();
  }
  if (!DisplayReachable(display)) {
    said = "the display \"" + display +
           "\" cannot be reached: is the desktop session running, "
           "and may this user open windows on it?";
    return said.constData();
  }
  return nullptr;
}
