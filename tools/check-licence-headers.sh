#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Fails when a source file of the project lacks its SPDX licence line near the top.
# Source files: C and C++ sources and headers, CMake files, shell scripts and .ci/run.
set -u
root="$(cd "${1:-$(dirname "$0")/..}" && pwd)"
cd "$root" || exit 2
missing=0
while IFS= read -r -d '' f; do
    if ! head -n 3 "$f" | grep -q 'SPDX-License-Identifier:'; then
        echo "no SPDX-License-Identifier line: ${f#./}"
        missing=1
    fi
done < <(find . \( -path ./.git -o -path './build*' -o -path ./tests/data \) -prune -o \
    -type f \( -name '*.cpp' -o -name '*.c' -o -name '*.h' -o -name '*.hpp' \
    -o -name 'CMakeLists.txt' -o -name '*.cmake' -o -name '*.sh' -o -path ./.ci/run \) -print0)
exit $missing
