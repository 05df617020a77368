# Sourced by the scripts: installs the Debian packages the build needs, only those missing.
loadout_install() {
  local missing=()
  local pkg
  for pkg in "$@"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq "${missing[@]}" >/dev/null
}

# Fetches and unpacks Debian's source package $1 ("name=version") into folder $2, adding a deb-src
# twin of the machine's Debian entry where it has none. apt-get source checks every file it fetches
# against the signed Sources index.
loadout_fetch_source() {
  local package=$1 work=$2
  local sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  if ! apt-get source --print-uris "$package" >/dev/null 2>&1; then
    local twin=/etc/apt/sources.list.d/loadout-deb-src.sources list
    for list in /etc/apt/sources.list.d/debian.sources /etc/apt/sources.list; do
      [ -f "$list" ] || continue
      case "$list" in
        *.sources) sed 's/^Types: deb$/Types: deb-src/' "$list" | $sudo tee "$twin" >/dev/null ;;
        *) grep -E '^deb ' "$list" | sed 's/^deb /deb-src /' | $sudo tee "${twin%.sources}.list" >/dev/null ;;
      esac
      break
    done
    $sudo apt-get update -qq >&2
  fi
  (cd "$work" && apt-get source -qq "$package" >"$work/source.log" 2>&1) ||
    { cat "$work/source.log" >&2; return 1; }
}

# Debian's libzip CMake file names libzip's tools, which come in packages of their own; libphysfs
# is the archive reader of the open-source game line, which the tests use as its judge.
LOADOUT_BUILD_PACKAGES=(cmake ninja-build g++ googletest libgtest-dev libbenchmark-dev libcli11-dev
  nlohmann-json3-dev qt6-base-dev qt6-multimedia-dev libzip-dev zipcmp zipmerge ziptool libphysfs-dev)
LOADOUT_WINDOWS_PACKAGES=(g++-mingw-w64-x86-64-posix wine64 libz-mingw-w64-dev)
