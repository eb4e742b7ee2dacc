#!/usr/bin/env bash
# Installs what is missing, builds, runs every test and prints CTest's summary.
set -euo pipefail
cd "$(dirname "$0")"
top=$(pwd)
./scripts/install-deps.sh

werror=OFF
[ "${CI:-}" = "true" ] && werror=ON
jobs=$(nproc 2>/dev/null || echo 2)

cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DSPECTRO_WERROR=$werror
cmake --build build -j"$jobs"

# The system tests talk to a real (null-sink) PulseAudio server of their own.
rundir=$(mktemp -d /tmp/spectro-tests.XXXXXX)
export XDG_RUNTIME_DIR=$rundir
export PULSE_RUNTIME_PATH=$rundir/pulse
unset PULSE_SERVER || true
cleanup() {
  "$top/scripts/test-services.sh" stop "$rundir" || true
  rm -rf "$rundir"
}
trap cleanup EXIT
"$top/scripts/test-services.sh" start "$rundir"

cd build
ctest --output-on-failure -j"$jobs" --timeout 300
