#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The report road as a process: `datoskop-cli report` of a generated table to .xlsx, .xls
# and text, beside the python writers a user would otherwise pick (xlsxwriter, xlwt and a
# plain text export, each fed the same rows as CSV). Prints, per run, the best of
# DATOSKOP_BENCH_REPEAT runs: wall seconds, CPU seconds (user + sys, the figure that stays
# put on a shared machine), peak memory, and each peer's CPU time over ours (above 1 we are
# faster). Peers missing from the machine are skipped.
#
#   bench/report-peers.sh [BUILD_DIR] [--full]
#
# BUILD_DIR holds cli/datoskop-cli and bench/db/datoskop-gendbf (configure with
# -DDATOSKOP_BENCH=ON); default build. --full adds the 1,000,000-record reports.
# Debian: python3-xlsxwriter python3-xlwt. Tables stay in $DATOSKOP_BENCH_DIR
# (default /tmp/datoskop-peers), shared with bench/peers.sh.
set -u
source "$(dirname "$0")/common.sh"
[ "$full" = 0 ] || need_million

has() { /usr/bin/python3 -c "import $1" 2>/dev/null; }

measure() { measure_runs best-cpu "$@"; }

ours=
row() { # label, who, command...
    local label=$1 who=$2 r w c m rc
    shift 2
    r=$(measure "$@")
    read -r w c m <<<"$r"
    if [ "$who" = datoskop ]; then
        ours=$c
        rc=1
    else
        rc=$(ratio "$c" "$ours")
    fi
    printf '%-30s %-20s %7s s %7s s %6s MB %6s\n' "$label" "$who" "$w" "$c" "$m" "$rc"
}

cat >"$work/report-xlsx.py" <<'PY'
import csv, sys, xlsxwriter
book = xlsxwriter.Workbook(sys.argv[2], {"constant_memory": True})
sheet = None
with open(sys.argv[1], newline="", encoding="utf-8") as f:
    for r, line in enumerate(csv.reader(f)):
        if r % 16300 == 0:
            sheet = book.add_worksheet()
        for c, v in enumerate(line):
            try:
                sheet.write_number(r % 16300, c, float(v)) if r and c == 4 else sheet.write_string(r % 16300, c, v)
            except ValueError:
                sheet.write_string(r % 16300, c, v)
book.close()
PY
cat >"$work/report-xls.py" <<'PY'
import csv, sys, xlwt
book = xlwt.Workbook(encoding="utf-8")
sheet = None
with open(sys.argv[1], newline="", encoding="utf-8") as f:
    for r, line in enumerate(csv.reader(f)):
        if r % 16300 == 0:
            sheet = book.add_sheet("List%d" % (r // 16300 + 1))
        for c, v in enumerate(line):
            try:
                sheet.write(r % 16300, c, float(v) if r and c == 4 else v)
            except ValueError:
                sheet.write(r % 16300, c, v)
book.save(sys.argv[2])
PY
cat >"$work/report-text.py" <<'PY'
import csv, sys
with open(sys.argv[1], newline="", encoding="utf-8") as f, open(sys.argv[2], "w", encoding="cp1250") as out:
    for line in csv.reader(f):
        out.write(" ".join(v.ljust(12) for v in line).rstrip() + "\r\n")
PY

echo "load before: $(cut -d' ' -f1-3 /proc/loadavg), $(nproc) cores"
printf '%-30s %-20s %9s %9s %9s %6s\n' work tool wall cpu memory "cpu ratio"
all="select * from T"
sizes="k100"
[ "$full" = 1 ] && sizes="k100 m1"
for size in $sizes; do
    label="report 100k x 8"
    [ "$size" = m1 ] && label="report 1M x 8"
    "$cli" query "$work/$size" "$all" >"$work/out/$size.csv"
    for ext in xlsx xls txt; do
        [ "$size" = m1 ] && [ "$ext" = txt ] && continue
        row "$label to .$ext" datoskop "$cli" report "$work/$size" "$all" \
            -o "$work/out/r-$size.$ext"
        case $ext in
        xlsx) has xlsxwriter && row "" "python xlsxwriter" /usr/bin/python3 \
            "$work/report-xlsx.py" "$work/out/$size.csv" "$work/out/p-$size.xlsx" ;;
        xls) [ "$size" = k100 ] && has xlwt && row "" "python xlwt" /usr/bin/python3 \
            "$work/report-xls.py" "$work/out/$size.csv" "$work/out/p-$size.xls" ;;
        txt) row "" "python text export" /usr/bin/python3 "$work/report-text.py" \
            "$work/out/$size.csv" "$work/out/p-$size.txt" ;;
        esac
    done
done
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
