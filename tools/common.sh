# SPDX-License-Identifier: GPL-3.0-or-later
# Shared by run.sh and test.sh: installs missing Debian packages and configures the build.
set -euo pipefail

BUILD_PACKAGES=(cmake ninja-build g++ pkg-config ccache xdg-utils file
    qt6-base-dev qt6-translations-l10n libgl-dev libsqlite3-dev pxlib-dev libxlsxwriter-dev libgsf-1-dev
    libzip-dev libexpat1-dev libdeflate-dev libx11-dev libxtst-dev)
TEST_PACKAGES=(libgtest-dev libbenchmark-dev libreoffice-calc-nogui fonts-dejavu-core poppler-utils cups cups-client cups-bsd
    desktop-file-utils shared-mime-info libglib2.0-bin xvfb galculator)

# Installs the given packages with apt-get when any of them is missing.
ensure_packages() {
    local missing=()
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    export DEBIAN_FRONTEND=noninteractive
    $sudo apt-get update -qq
    $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# Configures and builds the one build tree (Release) in build/.
build_tree() {
    local root
    root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
    cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=Release "$@" >/dev/null
    cmake --build "$root/build" -- -j"$(nproc)"
}
