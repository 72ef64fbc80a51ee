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

# What a file manager sees: Paradox tables by their header (another file named .db is not
# one), dBASE tables by their name, and Datoskop offered for both.
data="$(cd "$(dirname "$0")/../tests/data" && pwd)"
echo "no table" > "$prefix/other.db"
desktop() {
    env PATH="$prefix/bin:$PATH" XDG_DATA_DIRS="$prefix/share:/usr/share" \
        XDG_DATA_HOME="$prefix/none" XDG_CONFIG_HOME="$prefix/none" "$@"
}
type_of() { desktop gio info -a standard::content-type "$1" | sed -n 's/.*content-type: //p'; }
for pair in "$data/paradox/CUSTOMER.DB application/x-paradox" \
    "$data/paradox/TypSammlung.DB application/x-paradox" \
    "$data/paradox/date35.db application/x-paradox" \
    "$data/dbf/dbase_03.dbf application/x-dbf"; do
    set -- $pair
    [ "$(type_of "$1")" = "$2" ] || { echo "$1 is $(type_of "$1"), not $2"; status=1; }
done
[ "$(type_of "$prefix/other.db")" != application/x-paradox ] ||
    { echo "a text file named .db is taken for a Paradox table"; status=1; }
for type in application/x-paradox application/x-dbf; do
    offered="$(desktop gio mime "$type")"
    [[ "$offered" == *datoskop.desktop* ]] ||
        { echo "Datoskop is not offered for $type"; status=1; }
done

for program in datoskop datoskop-cli; do
    out="$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$prefix/bin/$program" --version)" ||
        { echo "$program --version failed"; status=1; continue; }
    echo "$out" | head -n 1 | grep -Eq "^$program [0-9]+\.[0-9]+" ||
        { echo "$program --version: no version: $out"; status=1; }
    echo "$out" | grep -q 'GPL-3.0-or-later' ||
        { echo "$program --version: no licence: $out"; status=1; }
done
exit $status
