#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what the program needs, builds it and starts it on the bundled sample tables
# (build/sample, written by the build): the window browses the directory it starts in.
source "$(dirname "$0")/tools/common.sh"
cd "$(dirname "$0")"
ensure_packages "${BUILD_PACKAGES[@]}"
build_tree -DDATOSKOP_TESTS=OFF
cd build/sample
exec ../app/datoskop
