#!/usr/bin/env bash
# Runs a command beside a throw-away PostgreSQL 15 server that listens on loopback only.
# The server runs as an unprivileged user, lives in a temporary folder and is stopped and removed
# when the command ends, however it ends. The command sees the server through
#   QUARROW_TEST_PGSERVER   host:port
#   QUARROW_TEST_PGUSER     login name (a superuser of the throw-away cluster)
#   QUARROW_TEST_PGPASSWORD its password
set -euo pipefail

pgbin=/usr/lib/postgresql/15/bin
[ -x "$pgbin/initdb" ] || { echo "PostgreSQL 15 is not installed ($pgbin)" >&2; exit 1; }

run_as=()
if [ "$(id -u)" -eq 0 ]; then
    run_as=(runuser -u postgres --)
fi

workdir=$(mktemp -d /tmp/quarrow-pg.XXXXXX)
chmod 755 "$workdir"
datadir="$workdir/data"
password="test-$(head -c 12 /dev/urandom | od -An -tx1 | tr -d ' \n')"
printf '%s\n' "$password" > "$workdir/pwfile"
if [ "$(id -u)" -eq 0 ]; then chown -R postgres: "$workdir"; fi

stop_server() {
    "${run_as[@]}" "$pgbin/pg_ctl" -D "$datadir" -m immediate stop >/dev/null 2>&1 || true
    rm -rf "$workdir"
}
trap stop_server EXIT

"${run_as[@]}" "$pgbin/initdb" -D "$datadir" -U sa --pwfile="$workdir/pwfile" --auth=scram-sha-256 \
    -E UTF8 --locale=C.UTF-8 >"$workdir/initdb.log" 2>&1 || { cat "$workdir/initdb.log" >&2; exit 1; }
rm -f "$workdir/pwfile"
# A port that is free on loopback: try a few random ones until the server starts.
started=""
for _ in 1 2 3 4 5 6 7 8; do
    port=$((20000 + RANDOM % 40000))
    if "${run_as[@]}" "$pgbin/pg_ctl" -D "$datadir" -l "$workdir/server.log" -w -t 60 \
        -o "-c listen_addresses=127.0.0.1 -p $port -c unix_socket_directories=$workdir -c fsync=off -c max_connections=200" \
        start >/dev/null; then
        started=yes
        break
    fi
done
[ -n "$started" ] || { cat "$workdir/server.log" >&2; exit 1; }

echo "Test PostgreSQL server on 127.0.0.1:$port"
export QUARROW_TEST_PGSERVER="127.0.0.1:$port"
export QUARROW_TEST_PGUSER=sa
export QUARROW_TEST_PGPASSWORD="$password"
"$@"
