#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs each fuzz target for a while, one after another, at low priority; the inputs that
# fail land in OUT_DIR/TARGET/. Usage: fuzz/run.sh BUILD_DIR SEEDS_DIR OUT_DIR [SECONDS]
set -uo pipefail
build="${1:?build directory}"
seeds="${2:?seed directories}"
out="${3:?output directory}"
seconds="${4:-600}"
for target in dbf paradox sheet_xls sheet_xlsx ini sql_names; do
    mkdir -p "$out/$target/corpus" "$out/$target/crashes"
    echo "== $target"
    ( cd "$out/$target/crashes" &&
        nice -n 19 "$build/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=10 \
            -rss_limit_mb=2048 -max_len=131072 -print_final_stats=1 "$out/$target/corpus" "$seeds/$target" ) \
        >"$out/$target/log" 2>&1
    echo "exit $?"
    grep -E "stat::number_of_executed_units|SUMMARY|Done" "$out/$target/log" | tail -n 3
done
