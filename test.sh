#!/usr/bin/env bash
# Installs what is missing, builds, runs every test and prints CTest's summary.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh

werror=OFF
[ "${CI:-}" = "true" ] && werror=ON
jobs=$(nproc 2>/dev/null || echo 2)

cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DSPECTRO_WERROR=$werror
cmake --build build -j"$jobs"

# The system tests start a private (null-sink) PulseAudio server of their own, as a CTest fixture.
cd build
ctest --output-on-failure -j"$jobs" --timeout 300
