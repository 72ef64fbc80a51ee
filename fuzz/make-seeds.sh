#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the seed directories of the fuzz targets from the shared corpus: tables packed with
# their memo or blob file as FuzzFiles.h reads them, spreadsheets as they are, a few ini
# files and statements. Usage: fuzz/make-seeds.sh CORPUS_DIR OUT_DIR
set -euo pipefail
corpus="${1:?corpus directory}"
out="${2:?output directory}"
mkdir -p "$out"/{dbf,paradox,sheet_xls,sheet_xlsx,ini,sql_names}

# A table, then its companion with one of the extensions (case-blind), as one input.
pack() {
    local table="$1" target="$2"; shift 2
    local base companion=""
    base="${table%.*}"
    for ext in "$@"; do
        companion="$(find "$(dirname "$table")" -maxdepth 1 -iname "$(basename "$base").$ext" | head -n1)"
        [ -n "$companion" ] && break
    done
    {
        python3 -c 'import struct,sys; sys.stdout.buffer.write(struct.pack("<I", int(sys.argv[1])))' \
            "$(stat -c %s "$table")"
        cat "$table"
        if [ -n "$companion" ]; then cat "$companion"; fi
    } >"$target/$(basename "$table").seed"
}

for f in "$corpus"/dbf/*.dbf "$corpus"/dbf/*.DBF; do
    if [ -e "$f" ]; then pack "$f" "$out/dbf" dbt fpt; fi
done
for f in "$corpus"/paradox/*.db "$corpus"/paradox/*.DB; do
    if [ -e "$f" ]; then pack "$f" "$out/paradox" mb; fi
done
cp "$corpus"/xls/* "$out/sheet_xls/"
cp "$corpus"/xlsx/* "$out/sheet_xlsx/"

printf '[Aliasy]\r\nData=/home/data\r\nStarý archiv="  mezery  "\r\n\r\n; poznámka\r\n[Sestavy]\r\nPočet=3\r\n' \
    | iconv -f UTF-8 -t CP1250 >"$out/ini/aliasy.ini"
printf 'klic bez sekce=1\n[A]\nx=\n=y\n[B\n[C]]\nz="a\n' >"$out/ini/odd.ini"
printf '%s' 'select * from zak.dbf z join "ZBOZI.DB" on z.id = zbozi.id' >"$out/sql_names/join.sql"
printf '%s' "select 'zak.dbf', \"select\", count(*) from Účty where zak = 1" >"$out/sql_names/literals.sql"
printf '%s' 'update zbozi set cena = cena * 1.1 -- zak.dbf' >"$out/sql_names/comment.sql"
