# SPDX-License-Identifier: GPL-3.0-or-later
# Shared by the peer benchmarks: arguments [BUILD_DIR] [--full], the tools they run, the
# generated tables in $DATOSKOP_BENCH_DIR and the timing of one command line.
build=build
full=0
for arg in "$@"; do
    case "$arg" in
    --full) full=1 ;;
    *) build=$arg ;;
    esac
done
cli=$build/cli/datoskop-cli
gen=$build/bench/db/datoskop-gendbf
work=${DATOSKOP_BENCH_DIR:-/tmp/datoskop-peers}
repeat=${DATOSKOP_BENCH_REPEAT:-3}
for tool in "$cli" "$gen"; do
    [ -x "$tool" ] || { echo "missing $tool (build with -DDATOSKOP_BENCH=ON)" >&2; exit 2; }
done
mkdir -p "$work/m1" "$work/k100" "$work/out"
[ -f "$work/k100/T.DBF" ] || "$gen" 100000 "$work/k100/T.DBF"

# The 1,000,000-record table, made on first use.
need_million() { [ -f "$work/m1/T.DBF" ] || "$gen" 1000000 "$work/m1/T.DBF"; }

# The best of $repeat runs of one command line: wall seconds, CPU seconds (user + sys, every
# thread) and peak memory (MB); "- - -" when it fails. CPU time is the steadier figure on a
# loaded machine. With "split", the best wall and the best CPU time may come from different
# runs; otherwise all three come from the run with the least CPU time.
measure_runs() {
    local split=$1 wall='' cpu='' mem='' e u s m c
    shift
    for ((i = 0; i < repeat; i++)); do
        /usr/bin/time -f '%e %U %S %M' -o "$work/time" "$@" >/dev/null 2>"$work/err" || {
            echo "failed: $*" >&2
            cat "$work/err" >&2
            echo "- - -"
            return
        }
        read -r e u s m <"$work/time"
        c=$(awk "BEGIN{printf \"%.2f\", $u + $s}")
        if [ "$split" = split ]; then
            if [ -z "$wall" ] || awk "BEGIN{exit !($e < $wall)}"; then
                wall=$e
                mem=$((m / 1024))
            fi
            if [ -z "$cpu" ] || awk "BEGIN{exit !($c < $cpu)}"; then
                cpu=$c
            fi
        elif [ -z "$cpu" ] || awk "BEGIN{exit !($c < $cpu)}"; then
            cpu=$c
            wall=$e
            mem=$((m / 1024))
        fi
    done
    echo "$wall $cpu $mem"
}

# peer / ours, "-" when either is missing.
ratio() {
    if [ "$1" = - ] || [ -z "$2" ] || [ "$2" = - ]; then
        echo -
    else
        awk "BEGIN{printf \"%.1f\", $1 / ($2 > 0 ? $2 : 0.01)}"
    fi
}
