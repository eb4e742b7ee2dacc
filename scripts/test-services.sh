#!/usr/bin/env bash
# Starts and stops what the system tests need: a PulseAudio server whose default sink is a
# null sink (its monitor can be recorded), with its socket in RUNDIR/pulse. Several of these can
# run side by side, one per RUNDIR. Usage: test-services.sh start|stop RUNDIR
set -euo pipefail
action=$1
rundir=$2
export XDG_RUNTIME_DIR=$rundir
export PULSE_RUNTIME_PATH=$rundir/pulse
# Only the server of this runtime folder is started, asked and stopped, never one named elsewhere.
unset PULSE_SERVER
case "$action" in
start)
  mkdir -p "$rundir" && chmod 700 "$rundir"
  if ! command -v pulseaudio >/dev/null 2>&1; then
    echo "pulseaudio is not installed; the audio system tests will skip" >&2
    exit 0
  fi
  pulseaudio --kill >/dev/null 2>&1 || true
  # Root may run a per-user server too; the warning it prints is expected.
  pulseaudio --daemonize=yes --exit-idle-time=-1 --disallow-exit -n \
    --load="module-native-protocol-unix" \
    --load="module-null-sink sink_name=spectro_null sink_properties=device.description=spectro_null" \
    --load="module-always-sink" --log-target=file:"$rundir/pulse.log" 2>/dev/null || true
  for _ in $(seq 1 50); do
    if pactl info >/dev/null 2>&1; then
      pactl set-default-sink spectro_null >/dev/null 2>&1 || true
      exit 0
    fi
    sleep 0.1
  done
  echo "warning: no PulseAudio server could be started; the audio system tests will fail" >&2
  ;;
stop)
  pulseaudio --kill >/dev/null 2>&1 || true
  ;;
esac
