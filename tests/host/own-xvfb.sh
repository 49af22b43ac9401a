#!/usr/bin/env bash
# Runs a command on a virtual X server of its own and returns the command's exit code.
#   own-xvfb.sh <width>x<height>x<depth> <command> [args...]
# Each display number is tried by starting Xvfb on it: Xvfb takes a number through its lock file
# or exits, so tests started side by side never share a server, which `xvfb-run -a` can let
# happen (it picks a number before starting the server). Numbers start at a random point from
# 100 up, clear of :0, where programs without DISPLAY look; the server takes local connections
# only and reports through -displayfd once it takes them.
set -euo pipefail

screen="$1"
shift
dir="$(mktemp -d)"
server=""
trap '[ -z "$server" ] || { kill "$server" 2> /dev/null || true; wait "$server" 2> /dev/null || true; }; rm -rf "$dir"' EXIT

first=$((100 + RANDOM % 400))
for number in $(seq "$first" $((first + 99))); do
    : > "$dir/display"
    Xvfb ":$number" -displayfd 3 -screen 0 "$screen" -nolisten tcp 3> "$dir/display" 2> "$dir/log" &
    server=$!
    # The number arrives once the server takes connections; a taken number ends the server.
    for _ in $(seq 100); do
        [ -s "$dir/display" ] && break
        kill -0 "$server" 2> /dev/null || break
        sleep 0.1
    done
    [ -s "$dir/display" ] && break
    kill "$server" 2> /dev/null || true
    wait "$server" 2> /dev/null || true
    server=""
done
if [ -z "$server" ]; then
    echo "own-xvfb.sh: no Xvfb started" >&2
    cat "$dir/log" >&2
    exit 1
fi

set +e
DISPLAY=":$(head -n 1 "$dir/display")" "$@"
status=$?
set -e
exit "$status"
