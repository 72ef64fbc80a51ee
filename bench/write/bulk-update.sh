#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# `update T set POCET = POCET + 1` over the 1,000,000-record generated table by
# datoskop-cli (rollback journal, synced), beside sqlite3 doing the same to an imported copy
# of the table (its rollback journal, synchronous=FULL: the same promise). Prints the best
# of the runs (by CPU time) of each, and the ratio sqlite3 / datoskop (above 1 we are
# faster), with the load of the machine.
#
#   bench/write/bulk-update.sh [BUILD_DIR] [RECORDS]
#
# BUILD_DIR holds cli/datoskop-cli and bench/db/datoskop-gendbf (configure with
# -DDATOSKOP_BENCH=ON); default build. The tables stay in $DATOSKOP_BENCH_DIR (default
# /tmp/datoskop-bench-write) for later runs; each run updates a fresh copy.
set -eu
build=${1:-build}
records=${2:-1000000}
cli=$build/cli/datoskop-cli
gen=$build/bench/db/datoskop-gendbf
work=${DATOSKOP_BENCH_DIR:-/tmp/datoskop-bench-write}/$records
repeat=${DATOSKOP_BENCH_REPEAT:-3}
for tool in "$cli" "$gen"; do
    [ -x "$tool" ] || { echo "missing $tool (build with -DDATOSKOP_BENCH=ON)" >&2; exit 2; }
done
command -v sqlite3 >/dev/null || { echo "sqlite3 is not installed" >&2; exit 2; }
mkdir -p "$work/source" "$work/run"
[ -f "$work/source/T.DBF" ] || "$gen" "$records" "$work/source/T.DBF" >/dev/null
if [ ! -f "$work/source/t.sqlite" ]; then
    "$cli" query "$work/source" "select * from T" >"$work/source/t.csv"
    sqlite3 "$work/source/t.sqlite" <<SQL
create table T (ID integer, JMENO text, MESTO text, DATUM text, CASTKA real, POCET integer,
                PLATI integer, POZNAMKA text);
.import --csv --skip 1 $work/source/t.csv T
SQL
    rm "$work/source/t.csv"
fi

# The best of $repeat runs of a command on a fresh copy of a file: CPU seconds (user + sys),
# wall seconds, user, sys.
measure() { # file, command...
    local file=$1 best= line t
    shift
    for ((i = 0; i < repeat; i++)); do
        rm -f "$work/run/"*
        cp "$work/source/$file" "$work/run/$file"
        sync
        /usr/bin/time -f '%U %S %e' -o "$work/time" "$@" >/dev/null
        read -r user sys wall <"$work/time"
        t=$(awk "BEGIN{print $user + $sys}")
        if [ -z "$best" ] || awk "BEGIN{exit !($t < ${best%% *})}"; then
            best="$t $wall $user $sys"
        fi
    done
    echo "$best"
}

echo "load before: $(cut -d' ' -f1-3 /proc/loadavg), $(nproc) cores; $records records"
update="update T set POCET = POCET + 1"
read -r ours_cpu ours_wall ours_user ours_sys < <(measure T.DBF "$cli" exec "$work/run" "$update")
read -r peer_cpu peer_wall peer_user peer_sys < <(measure t.sqlite sqlite3 "$work/run/t.sqlite" \
    "pragma synchronous=full; $update")
printf '%-10s %8s %8s %8s %8s\n' tool cpu wall user sys
printf '%-10s %8s %8s %8s %8s\n' datoskop "$ours_cpu" "$ours_wall" "$ours_user" "$ours_sys"
printf '%-10s %8s %8s %8s %8s\n' sqlite3 "$peer_cpu" "$peer_wall" "$peer_user" "$peer_sys"
awk "BEGIN{printf \"ratio sqlite3 / datoskop: cpu %.2f, wall %.2f\n\", \
    $peer_cpu / ($ours_cpu > 0 ? $ours_cpu : 0.01), $peer_wall / ($ours_wall > 0 ? $ours_wall : 0.01)}"
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
