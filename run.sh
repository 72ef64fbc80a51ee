#!/usr/bin/env bash
# Installs what the program needs, builds it and starts it.
source "$(dirname "$0")/tools/common.sh"
cd "$(dirname "$0")"
ensure_packages "${BUILD_PACKAGES[@]}"
build_tree -DDATOSKOP_TESTS=OFF
if [ -x build/app/datoskop ]; then
    exec build/app/datoskop
fi
exec build/cli/datoskop-cli --help
