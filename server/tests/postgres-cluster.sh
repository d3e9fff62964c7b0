#!/usr/bin/env bash
# Starts and stops the throw-away PostgreSQL cluster the server tests' PostgreSQL runs use:
#   postgres-cluster.sh start STATE_FILE   initdb in a temporary folder, start on a free loopback port
#   postgres-cluster.sh stop STATE_FILE    stop it and remove the folder
# No system service is touched. Without PostgreSQL's server programs the state file says why, and the
# tests that need the cluster report themselves skipped.
set -euo pipefail

command=${1:-}
state=${2:-}
[[ -n "$command" && -n "$state" ]] || { echo "usage: $0 start|stop STATE_FILE" >&2; exit 2; }

value() { sed -n "s/^$1=//p" "$state" 2>/dev/null | head -n 1; }

as_owner=()
if [[ $(id -u) -eq 0 ]]; then
  # PostgreSQL refuses to run as root: the cluster belongs to the postgres user (made by the Debian package).
  owner=postgres
  id -u "$owner" >/dev/null 2>&1 || owner=nobody
  as_owner=(runuser -u "$owner" --)
fi

case "$command" in
start)
  rm -f "$state"
  bindir=${QUORVY_PG_BINDIR:-$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)}
  if [[ -z "$bindir" || ! -x "$bindir/initdb" || ! -x "$bindir/pg_ctl" ]]; then
    echo "unavailable=PostgreSQL's server programs are not installed (Debian package postgresql-15)" >"$state"
    echo "PostgreSQL is not installed: the PostgreSQL runs of the server tests will be skipped"
    exit 0
  fi
  dir=$(mktemp -d /tmp/quorvy-postgres-XXXXXX)
  chmod 700 "$dir"
  password=$(head -c 24 /dev/urandom | base64 | tr -dc 'A-Za-z0-9')
  (umask 077; printf '%s\n' "$password" >"$dir/password")
  if [[ ${#as_owner[@]} -gt 0 ]]; then chown -R "$owner" "$dir"; fi
  "${as_owner[@]}" "$bindir/initdb" -D "$dir/data" -U quorvy --pwfile="$dir/password" -A scram-sha-256 \
    -E UTF8 --locale=C --no-sync >"$dir/initdb.log" 2>&1 || { cat "$dir/initdb.log" >&2; exit 1; }
  started=""
  for attempt in 1 2 3 4 5 6 7 8; do
    port=$((20000 + RANDOM % 40000))
    if "${as_owner[@]}" "$bindir/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 60 \
         -o "-p $port -k $dir -c listen_addresses=127.0.0.1 -c fsync=off -c synchronous_commit=off -c full_page_writes=off -c max_connections=400" \
         start >/dev/null 2>&1; then
      started=yes
      break
    fi
  done
  [[ -n "$started" ]] || { echo "PostgreSQL did not start:" >&2; cat "$dir/server.log" >&2; exit 1; }
  (umask 077; {
    echo "dir=$dir"
    echo "bindir=$bindir"
    echo "url=postgresql://quorvy@127.0.0.1:$port/postgres"
    echo "password=$password"
  } >"$state")
  echo "PostgreSQL test cluster on 127.0.0.1:$port in $dir"
  ;;
stop)
  dir=$(value dir)
  bindir=$(value bindir)
  if [[ -n "$dir" && -d "$dir" ]]; then
    "${as_owner[@]}" "$bindir/pg_ctl" -D "$dir/data" -m immediate -w stop >/dev/null 2>&1 || true
    rm -rf "$dir"
  fi
  rm -f "$state"
  ;;
*)
  echo "usage: $0 start|stop STATE_FILE" >&2
  exit 2
  ;;
esac
