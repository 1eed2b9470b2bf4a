#!/usr/bin/env bash
# The remote-app client script (scripts/trova-remote.py) against the
# controller's remote-app link serving the demo (remoteserver_child): it
# finds the controller, lists the touch pages with the demo's scene
# buttons, and presses one; the controller's description then shows it on.
# check_remote_client.sh <remoteserver_child> <trova-remote.py>
set -euo pipefail
child=$1
client=$2
work=$(mktemp -d)
trap 'exec 3>&- 2>/dev/null || true; wait 2>/dev/null || true; rm -rf "$work"' EXIT
free_port() {
    python3 -c 'import socket,sys; s=socket.socket(socket.AF_INET, getattr(socket, sys.argv[1])); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])' "$1"
}
udp=$(free_port SOCK_DGRAM)
tcp=$(free_port SOCK_STREAM)
mkfifo "$work/in"
"$child" "$udp" "$tcp" < "$work/in" > "$work/server.log" 2>&1 &
exec 3> "$work/in"
for _ in $(seq 1 600); do
    grep -q "remote link ready" "$work/server.log" && break
    sleep 0.1
done
grep -q "remote link ready" "$work/server.log" || { cat "$work/server.log"; exit 1; }

run() { python3 "$client" --host 127.0.0.1 --bind 127.0.0.2 --udp-port "$udp" --timeout 60 "$@"; }
run list > "$work/list.txt" || { cat "$work/list.txt" "$work/server.log"; exit 1; }
cat "$work/list.txt"
grep -q "^controller: Demo rig at 127.0.0.1 (port $tcp)" "$work/list.txt"
# Two scene buttons on the touch panel's page, switched off.
[ "$(grep -c '^  button .* stateBoolean=false' "$work/list.txt")" -eq 2 ] || { echo "two buttons expected"; exit 1; }
uid=$(grep -m1 '^  button ' "$work/list.txt" | awk '{print $3}')
run press "$uid" > "$work/press.txt" || { cat "$work/press.txt" "$work/server.log"; exit 1; }
cat "$work/press.txt"
grep -q "^pressed .*stateBoolean=true" "$work/press.txt"
# A control the show does not have is refused with exit code 2.
set +e
run press "no such button" > /dev/null 2>&1
code=$?
set -e
[ "$code" -eq 2 ] || { echo "exit code $code for a missing control"; exit 1; }
echo "remote client: ok"
