# Sourced by every script: packages, the build and the private Wine prefix.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"

compiler_packages=(g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix llvm cmake ninja-build googletest)
# Without the preloader about one start in 5,000 fails silently: the Linux heap, placed at random, lies
# where Wine must map a page.
wine_packages=(wine wine64 wine64-preloader)

# Installs those of the named Debian packages that are missing.
need_packages() {
    if ! command -v dpkg-query >/dev/null || ! command -v apt-get >/dev/null; then
        echo "This script needs Debian 12 with these packages: $*" >&2
        exit 1
    fi
    local package missing=() as_root=()
    for package in "$@"; do
        [[ $(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null) == installed ]] || missing+=("$package")
    done
    ((${#missing[@]})) || return 0
    ((EUID == 0)) || as_root=(sudo)
    echo "Installing ${missing[*]}"
    "${as_root[@]}" apt-get update -qq
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
        apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

configure() {
    need_packages "${compiler_packages[@]}"
    [[ -f build/build.ninja ]] || cmake --preset default --log-level=WARNING
}

# Builds the named targets, or everything.
build() {
    configure
    cmake --build --preset default ${1:+--target "$@"}
}

stop_wine() {
    wineserver -k 2>/dev/null || true
    wineserver -w
}

# Starts Wine in the prefix under build/ and ends all its processes when the script exits.
start_wine() {
    need_packages "${wine_packages[@]}"
    export WINEPREFIX=$root/build/wine WINEARCH=win64 WINEDEBUG=-all
    # No downloads, no entries in the user's menus, and no debugger that keeps a crashed program waiting.
    export WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe,winedbg.exe="
    # Wine takes its code page from the locale, and the tests expect 1252.
    export LC_ALL=C.UTF-8
    unset DISPLAY WAYLAND_DISPLAY
    mkdir -p "$WINEPREFIX"
    stop_wine
    trap stop_wine EXIT
    # Wine's own background processes start here, so that they hold no pipe of a later command open.
    wineserver --persistent
    wineboot >build/wineboot.log 2>&1 </dev/null
}
