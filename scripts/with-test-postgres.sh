#!/usr/bin/env bash
# Runs a command beside a throw-away PostgreSQL 15 server that listens on loopback only.
# The server runs as an unprivileged user, lives in a temporary folder and is stopped and removed
# when the command ends, however it ends. The command sees the server through
#   QUARROW_TEST_PGSERVER   host:port
#   QUARROW_TEST_PGUSER     login name (a superuser of the throw-away cluster)
#   QUARROW_TEST_PGPASSWORD its password
set -euo pipefail

instance="$(cd "$(dirname "$0")" && pwd)/pg-instance.sh"
workdir=$(mktemp -d /tmp/quarrow-pg.XXXXXX)
trap '"$instance" remove "$workdir"' EXIT

"$instance" init "$workdir"
"$instance" start "$workdir"
port=$(cat "$workdir/port")

echo "Test PostgreSQL server on 127.0.0.1:$port"
export QUARROW_TEST_PGSERVER="127.0.0.1:$port"
export QUARROW_TEST_PGUSER=sa
export QUARROW_TEST_PGPASSWORD="$(cat "$workdir/password")"
"$@"
