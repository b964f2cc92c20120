#!/usr/bin/env bash
# The local backend for `make run` and `make backend`.
#   scripts/backend.sh BUILD alone          serves in the foreground until Ctrl-C
#   scripts/backend.sh BUILD run ARGS...    serves in the background while the game runs with ARGS
# It listens on the host and port of "backend.endpoint" in config/settings.json, with its database
# beside the game's data folder (seeded once with the settings' package name and our banner).
set -euo pipefail
build=$1
mode=$2
shift 2
here=$(cd "$(dirname "$0")/.." && pwd)
exe="$build/tools/backend/tq_backend"
read -r scheme host port package < <(python3 - "$here/config/settings.json" <<'PY'
import json, sys, urllib.parse
b = json.load(open(sys.argv[1])).get("backend", {})
u = urllib.parse.urlsplit(b.get("endpoint", ""))
print(u.scheme or "-", u.hostname or "-", u.port or (443 if u.scheme == "https" else 80), b.get("packageName", "-"))
PY
)
data_home=${XDG_DATA_HOME:-$HOME/.local/share}
db_dir="$data_home/tarsel-quillon-backend"
db="$db_dir/backend.db"

serve_args=()
if [[ $scheme == http && ( $host == 127.* || $host == localhost ) ]]; then
    mkdir -p "$db_dir"
    if [[ ! -f $db ]]; then
        "$exe" seed --db "$db" --package "$package" --banner "$build/tools/backend/banner.png"
    fi
    serve_args=(serve --db "$db" --host "$host" --port "$port")
fi

if [[ $mode == alone ]]; then
    if [[ ${#serve_args[@]} -eq 0 ]]; then
        echo "backend.endpoint is not a plain http address on this machine: nothing to serve" >&2
        exit 1
    fi
    exec "$exe" "${serve_args[@]}"
fi

pid=
if [[ ${#serve_args[@]} -gt 0 ]]; then
    log="$db_dir/backend.log"
    "$exe" "${serve_args[@]}" > "$log" 2>&1 &
    pid=$!
    trap '[[ -n $pid ]] && kill $pid 2>/dev/null; wait $pid 2>/dev/null || true' EXIT
    for _ in $(seq 50); do
        grep -q "^listening on" "$log" 2>/dev/null && break
        kill -0 $pid 2>/dev/null || { echo "the backend did not start (see $log); the game runs without it" >&2; pid=; break; }
        sleep 0.1
    done
fi
"$build/tarsel-quillon" "$@"
