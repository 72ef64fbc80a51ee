#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs a build into a scratch prefix and checks what a desktop needs of it: both
# programs (answering --version with the licence, the window one without a display), a
# valid menu entry, the icon, the table types, the licence and the library notices.
set -euo pipefail
build="$(cd "${1:?usage: check-install.sh BUILD_DIR}" && pwd)"
prefix="$(mktemp -d)"
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null

status=0
for f in bin/datoskop bin/datoskop-cli \
    share/applications/datoskop.desktop \
    share/icons/hicolor/scalable/apps/datoskop.svg \
    share/mime/packages/datoskop.xml \
    share/metainfo/datoskop.metainfo.xml \
    share/doc/datoskop/LICENSE share/doc/datoskop/NOTICES.md; do
    [ -e "$prefix/$f" ] || { echo "not installed: $f"; status=1; }
done

desktop-file-validate "$prefix/share/applications/datoskop.desktop" || status=1

# The install ran update-mime-database on the prefix: the Paradox type is in its magic.
grep -aq 'application/x-paradox' "$prefix/share/mime/magic" ||
    { echo "application/x-paradox is not in the MIME magic"; status=1; }

for program in datoskop datoskop-cli; do
    out="$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$prefix/bin/$program" --version)" ||
        { echo "$program --version failed"; status=1; continue; }
    echo "$out" | head -n 1 | grep -Eq "^$program [0-9]+\.[0-9]+" ||
        { echo "$program --version: no version: $out"; status=1; }
    echo "$out" | grep -q 'GPL-3.0-or-later' ||
        { echo "$program --version: no licence: $out"; status=1; }
done
exit $status
