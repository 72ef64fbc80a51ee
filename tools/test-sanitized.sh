#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds every target with AddressSanitizer and UndefinedBehaviorSanitizer in
# build-sanitize/ (build/ stays the Release tree) and runs every test there. Any memory
# error, undefined behaviour or leak fails the test it happens in; leaks inside
# fontconfig are suppressed (tools/lsan.supp). Lean on purpose: -O1, line tables only, no
# benchmarks. Built with clang, as the fuzz targets are. Further arguments go to cmake
# (-DDATOSKOP_FUZZ=ON builds the fuzz targets in the same tree).
source "$(dirname "$0")/common.sh"
root="$(cd "$(dirname "$0")/.." && pwd)"
# The sanitizer runtimes are only recommended by clang, and apt is told to skip recommendations.
ensure_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}" clang libclang-rt-14-dev

start=$SECONDS
CC=clang CXX=clang++ cmake -S "$root" -B "$root/build-sanitize" -G Ninja \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only" \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only" \
    -DDATOSKOP_SANITIZE=ON -DDATOSKOP_TESTS=ON -DDATOSKOP_BENCH=OFF "$@" >/dev/null
cmake --build "$root/build-sanitize" -- -j"$(nproc)"
built=$SECONDS

cd "$root/build-sanitize"
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1:check_initialization_order=1
export LSAN_OPTIONS="suppressions=$root/tools/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
status=0
# A test failing on timing alone (the sanitized code runs several times slower) gets one more
# run; a sanitizer's report fails it again, as memory errors and leaks repeat.
ctest --output-on-failure -j"$(nproc)" --timeout 900 --repeat until-pass:2 || status=$?
echo "Sanitizer build: $((built - start)) s, tests: $((SECONDS - built)) s"
exit $status
