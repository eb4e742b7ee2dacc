#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it from the build folder, where the
# sounds and the bitmap library lie.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release
cmake --build build -j"$(nproc 2>/dev/null || echo 2)"
cd build
exec ./spectrograph "$@"
