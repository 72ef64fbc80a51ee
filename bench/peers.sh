#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs datoskop-cli and the tools a user would otherwise pick on the same generated tables,
# in one run, and prints each time with its ratio to ours (peer / datoskop: above 1 we are
# faster). Peers missing from the machine are skipped.
#
#   bench/peers.sh [BUILD_DIR] [--full]
#
# BUILD_DIR holds cli/datoskop-cli and bench/db/datoskop-gendbf (configure with
# -DDATOSKOP_BENCH=ON); default build. --full adds the 1,000,000-record reports.
# Peers: GDAL (ogr2ogr, its SQLite dialect), sqlite3 on a copy imported by ogr2ogr, and
# python xlsxwriter (Debian: gdal-bin sqlite3 python3-xlsxwriter). The tables stay in
# $DATOSKOP_BENCH_DIR (default /tmp/datoskop-peers) for later runs.
set -u
source "$(dirname "$0")/common.sh"
need_million

python=
for p in /usr/bin/python3 python3; do
    if command -v "$p" >/dev/null && "$p" -c 'import xlsxwriter' 2>/dev/null; then
        python=$p
        break
    fi
done

measure() { measure_runs split "$@"; }

# Our times of each work, by key, for the peers' rows that compare with them.
declare -A ours_wall ours_cpu
# row KEY LABEL WHO COMMAND...: WHO "datoskop" sets the times of KEY, other rows are
# compared with them; KEY "-" compares with nothing (an import).
row() {
    local key=$1 label=$2 who=$3
    shift 3
    local w c m rw=- rc=-
    read -r w c m <<<"$(measure "$@")"
    if [ "$who" = datoskop ]; then
        ours_wall[$key]=$w
        ours_cpu[$key]=$c
        rw=1
        rc=1
    elif [ "$key" != - ]; then
        rw=$(ratio "$w" "${ours_wall[$key]:-}")
        rc=$(ratio "$c" "${ours_cpu[$key]:-}")
    fi
    printf '%-36s %-26s %7s %7s %6s %6s %6s\n' "$label" "$who" "$w" "$c" "$m" "$rw" "$rc"
}

echo "load before: $(cut -d' ' -f1-3 /proc/loadavg), $(nproc) cores"
echo "times in seconds (best of $repeat), memory in MB; ratio = peer / datoskop (above 1: we are faster)"
printf '%-36s %-26s %7s %7s %6s %6s %6s\n' work tool wall cpu MB "r.wall" "r.cpu"
group="select JMENO, sum(CASTKA) from T group by JMENO"
filter="select * from T where CASTKA > 90000"
sqlite_copy=$work/m1/t.sqlite

row group "group by + sum (1M)" datoskop "$cli" query "$work/m1" "$group"
row group "" "datoskop, collate binary" "$cli" query "$work/m1" \
    "select JMENO, sum(CASTKA) from T group by JMENO collate binary"
if command -v ogr2ogr >/dev/null; then
    row group "" "GDAL SQLite dialect" ogr2ogr -f CSV /vsistdout/ "$work/m1/T.DBF" -dialect SQLite \
        -sql "$group"
    if [ ! -f "$sqlite_copy" ]; then
        row - "" "import for sqlite3" ogr2ogr -f SQLite "$sqlite_copy" "$work/m1/T.DBF" -nln T
    fi
fi
if command -v sqlite3 >/dev/null && [ -f "$sqlite_copy" ]; then
    row group "" "sqlite3 on the copy" sqlite3 "$sqlite_copy" "$group"
fi

row filter "where filter to CSV (1M, 100k rows)" datoskop "$cli" query "$work/m1" "$filter"
if command -v ogr2ogr >/dev/null; then
    row filter "" "GDAL to CSV" ogr2ogr -f CSV /vsistdout/ "$work/m1/T.DBF" -where "CASTKA > 90000"
fi
if command -v sqlite3 >/dev/null && [ -f "$sqlite_copy" ]; then
    row filter "" "sqlite3 on the copy" sqlite3 -csv -header "$sqlite_copy" "$filter"
fi

all="select * from T"
"$cli" query "$work/k100" "$all" >"$work/out/k100.csv"
for ext in xlsx xls txt; do
    row "k100.$ext" "report 100k x 8 to .$ext" datoskop "$cli" report "$work/k100" "$all" \
        -o "$work/out/r.$ext"
done
if [ -n "$python" ]; then
    cat >"$work/xlsx.py" <<'PY'
import csv, sys, xlsxwriter
book = xlsxwriter.Workbook(sys.argv[2], {"constant_memory": True})
sheet = book.add_worksheet()
with open(sys.argv[1], newline="", encoding="utf-8") as f:
    for r, line in enumerate(csv.reader(f)):
        for c, v in enumerate(line):
            try:
                sheet.write_number(r, c, float(v)) if r and c in (0, 4, 5) else sheet.write_string(r, c, v)
            except ValueError:
                sheet.write_string(r, c, v)
book.close()
PY
    cat >"$work/text.py" <<'PY'
import csv, sys
with open(sys.argv[1], newline="", encoding="utf-8") as f, open(sys.argv[2], "w", encoding="cp1250") as out:
    for line in csv.reader(f):
        out.write(" ".join(v.ljust(12) for v in line).rstrip() + "\r\n")
PY
    row k100.xlsx "report 100k x 8 to .xlsx" "python xlsxwriter" "$python" "$work/xlsx.py" \
        "$work/out/k100.csv" "$work/out/p.xlsx"
    row k100.txt "report 100k x 8 to .txt" "python text export" "$python" "$work/text.py" \
        "$work/out/k100.csv" "$work/out/p.txt"
fi
if [ "$full" = 1 ]; then
    for ext in xlsx xls; do
        row "m1.$ext" "report 1M x 8 to .$ext" datoskop "$cli" report "$work/m1" "$all" \
            -o "$work/out/m.$ext"
    done
    if command -v ogr2ogr >/dev/null; then
        row m1.xlsx "" "GDAL to XLSX" ogr2ogr -f XLSX "$work/out/g.xlsx" "$work/m1/T.DBF" -overwrite
    fi
fi

echo
# The generator's amounts are (i * 7919 mod 10^7) / 100 for i from 0: their exact sum.
exact=$(awk 'BEGIN { s = 0; for (i = 0; i < 1000000; i++) s += (i * 7919) % 10000000;
                     printf "%.0f.%02.0f", (s - s % 100) / 100, s % 100 }')
echo "sum(CASTKA) over 1M: exact $exact | datoskop $("$cli" query "$work/m1" "select sum(CASTKA) from T" | tail -1)" \
    "$( [ -f "$sqlite_copy" ] && echo "| sqlite3 $(sqlite3 "$sqlite_copy" "select sum(CASTKA) from T")")"
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
