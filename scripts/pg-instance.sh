#!/usr/bin/env bash
# A private PostgreSQL 15 server in a folder of its own, listening on loopback only.
#   pg-instance.sh init DIR     creates the cluster in DIR; superuser "sa", random password in DIR/password
#   pg-instance.sh start DIR    starts it; the first start picks a free port (kept in DIR/port), later
#                               starts listen on the same port again
#   pg-instance.sh stop DIR     stops it, ending its clients' connections
#   pg-instance.sh remove DIR   stops it at once and deletes DIR
# When run as root the server runs as the unprivileged user "postgres".
set -euo pipefail

pgbin=/usr/lib/postgresql/15/bin
[ -x "$pgbin/initdb" ] || { echo "PostgreSQL 15 is not installed ($pgbin)" >&2; exit 1; }
[ $# -eq 2 ] || { echo "usage: $0 init|start|stop|remove DIR" >&2; exit 2; }
command=$1
dir=$2
datadir="$dir/data"

run_as=()
if [ "$(id -u)" -eq 0 ]; then
    run_as=(runuser -u postgres --)
fi

start_on() {
    "${run_as[@]}" "$pgbin/pg_ctl" -D "$datadir" -l "$dir/server.log" -w -t 60 \
        -o "-c listen_addresses=127.0.0.1 -p $1 -c unix_socket_directories=$dir -c fsync=off -c max_connections=200" \
        start >/dev/null
}

case "$command" in
init)
    mkdir -p "$dir"
    chmod 755 "$dir"
    (umask 077 && head -c 12 /dev/urandom | od -An -tx1 | tr -d ' \n' | sed 's/^/test-/' > "$dir/password")
    pwfile="$dir/initdb-password"
    cp "$dir/password" "$pwfile"
    if [ "$(id -u)" -eq 0 ]; then chown postgres: "$dir" "$pwfile"; fi
    if ! "${run_as[@]}" "$pgbin/initdb" -D "$datadir" -U sa --pwfile="$pwfile" --auth=scram-sha-256 \
        -E UTF8 --locale=C.UTF-8 >"$dir/initdb.log" 2>&1; then
        rm -f "$pwfile"
        cat "$dir/initdb.log" >&2
        exit 1
    fi
    rm -f "$pwfile"
    ;;
start)
    if [ -f "$dir/port" ]; then
        start_on "$(cat "$dir/port")" || { cat "$dir/server.log" >&2; exit 1; }
        exit 0
    fi
    # A port that is free on loopback: try a few random ones until the server starts.
    for _ in 1 2 3 4 5 6 7 8; do
        port=$((20000 + RANDOM % 40000))
        if start_on "$port"; then
            echo "$port" > "$dir/port"
            exit 0
        fi
    done
    cat "$dir/server.log" >&2
    exit 1
    ;;
stop)
    "${run_as[@]}" "$pgbin/pg_ctl" -D "$datadir" -m fast -w stop >/dev/null
    ;;
remove)
    "${run_as[@]}" "$pgbin/pg_ctl" -D "$datadir" -m immediate stop >/dev/null 2>&1 || true
    rm -rf "$dir"
    ;;
*)
    echo "usage: $0 init|start|stop|remove DIR" >&2
    exit 2
    ;;
esac
