#!/usr/bin/env bash
# Load benchmark of crumb_server with wrk on loopback: adds, own-score reads,
# friends' reads and a static file, on SQLite and on PostgreSQL. The server
# (and PostgreSQL) run pinned to two cores, wrk to two others.
#   server/bench/run_bench.sh [build-dir] [seconds] [repetitions]
# Each load runs `repetitions` times (default 3), interleaved, and the table at
# the end gives the medians.
# The build dir must hold a Release build of crumb_server, e.g.
#   cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DCRUMB_SDL=OFF -DCRUMB_TESTS=OFF
#   cmake --build build/release --target crumb_server
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${1:-$root/build/release}
seconds=${2:-10}
repetitions=${3:-3}
server_cores=${SERVER_CORES:-2,3}
wrk_cores=${WRK_CORES:-4,5}
connections=${CONNECTIONS:-64}
exe=$build/server/crumb_server
[[ -x $exe ]] || { echo "no $exe: build crumb_server in Release first" >&2; exit 1; }
command -v wrk >/dev/null || { echo "wrk is not installed (scripts/install-deps.sh)" >&2; exit 1; }

work=$(mktemp -d /tmp/crumb-bench-XXXXXX)
chmod 755 "$work"
salt=BenchSaltBenchSaltBenchSaltBenchSalt0
echo "$salt" > "$work/salt"
for kind in add mine friends; do python3 "$here/make_paths.py" $kind 300000 "$salt" > "$work/$kind.txt"; done
echo "/moregames.xml" > "$work/static.txt"

server_pid=""
pg_bin=""
cleanup() {
  [[ -n $server_pid ]] && kill "$server_pid" 2>/dev/null && wait "$server_pid" 2>/dev/null || true
  if [[ -n $pg_bin ]]; then as_pg "$pg_bin/pg_ctl" -D "$work/pg" -m fast -s stop || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
as_pg() { if [[ $(id -u) -eq 0 ]]; then runuser -u nobody -- "$@"; else "$@"; fi; }

start_server() {  # extra arguments
  rm -f "$work/port"
  taskset -c "$server_cores" "$exe" --port 0 --port-file "$work/port" --salt-file "$work/salt" \
    --rate-per-address 0 --rate-per-player 0 --threads $((connections + 16)) \
    --access-log "$work/access.log" --log-level warn "$@" &
  server_pid=$!
  for _ in $(seq 100); do [[ -s $work/port ]] && break; sleep 0.1; done
  port=$(cat "$work/port")
}
stop_server() { kill "$server_pid"; wait "$server_pid" || true; server_pid=""; }

# CPU time (in clock ticks) of the server and of PostgreSQL's processes: on
# a shared machine requests per CPU second vary less than requests per second.
cpu_ticks() {
  local pids=$server_pid
  if [[ -n $pg_bin && -f $work/pg/postmaster.pid ]]; then
    local master
    master=$(head -1 "$work/pg/postmaster.pid")
    pids="$pids $master $(ps -o pid= --ppid "$master" | tr '\n' ' ')"
  fi
  local total=0
  for pid in $pids; do
    [[ -r /proc/$pid/stat ]] || continue
    total=$((total + $(awk '{print $14 + $15}' "/proc/$pid/stat")))
  done
  echo "$total"
}

load() {  # name paths-file
  local out before after
  before=$(cpu_ticks)
  out=$(PATHS="$work/$2.txt" taskset -c "$wrk_cores" wrk -t2 -c"$connections" -d"${seconds}s" --latency \
    -s "$here/paths.lua" "http://127.0.0.1:$port")
  after=$(cpu_ticks)
  local requests cpu
  requests=$(echo "$out" | awk '/requests in/ {print $1}')
  cpu=$(awk -v t=$((after - before)) -v hz="$(getconf CLK_TCK)" 'BEGIN {printf "%.2f", t / hz}')
  echo "== $1"
  echo "$out" | grep -E "Requests/sec|p50|Non-2xx|Socket errors"
  echo "$out" >> "$work/wrk-output.txt"
  echo "CPU seconds: $cpu for $requests requests"
  echo "$1|$(echo "$out" | awk '/Requests\/sec/ {print $2}')|$(echo "$out" | awk '/^p50/ {print $2 "|" $5}')|$requests|$cpu" >> "$work/results.txt"
}

round() {  # database label, server arguments...
  local label=$1; shift
  start_server "$@"
  load "$label adds" add
  load "$label own-score reads" mine
  load "$label friends' reads (10 friends)" friends
  load "$label static file" static
  stop_server
}

echo "machine: $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg); server on cores $server_cores, wrk on $wrk_cores, $connections connections"
pg_bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -1 || true)
if [[ -n $pg_bin ]]; then
  mkdir -p "$work/pg" "$work/pgsock"
  if [[ $(id -u) -eq 0 ]]; then chown nobody "$work/pg" "$work/pgsock"; fi
  as_pg "$pg_bin/initdb" -D "$work/pg" -U crumb --auth=trust -E UTF8 >/dev/null
  as_pg taskset -c "$server_cores" "$pg_bin/pg_ctl" -D "$work/pg" -w -s -l "$work/pgsock/log" \
    -o "-c listen_addresses='' -c unix_socket_directories=$work/pgsock -c max_connections=300 -c shared_buffers=256MB" start
fi
for rep in $(seq "$repetitions"); do
  round "SQLite (synchronous full)" --data-dir "$work/sqlite-$rep"
  round "SQLite (synchronous normal)" --data-dir "$work/sqlite-normal-$rep" --sqlite-synchronous normal
  if [[ -n $pg_bin ]]; then
    psql -q "postgresql://crumb@/postgres?host=$work/pgsock" -c "CREATE DATABASE scores_$rep"
    round "PostgreSQL (fsync on)" --database "postgresql://crumb@/scores_$rep?host=$work/pgsock"
  fi
done
echo "load at the end: $(cut -d' ' -f1-3 /proc/loadavg)"
if grep -q "Non-2xx" "$work/wrk-output.txt" 2>/dev/null; then
  echo "some requests were refused: the figures are not of the loads named" >&2
fi
python3 - "$work/results.txt" <<'PY'
import collections, statistics, sys
rows = collections.OrderedDict()
for line in open(sys.argv[1]):
    name, rps, p50, p99, requests, cpu = line.strip().split("|")
    per_cpu = float(requests) / float(cpu) if float(cpu) > 0 else 0.0
    rows.setdefault(name, []).append((float(rps), float(p50), float(p99), per_cpu))
print("| load | requests/s | p50 ms | p99 ms | requests per CPU second | runs |")
print("| --- | ---: | ---: | ---: | ---: | ---: |")
for name, runs in rows.items():
    med = lambda k: statistics.median(r[k] for r in runs)
    print(f"| {name} | {med(0):,.0f} | {med(1):.2f} | {med(2):.2f} | {med(3):,.0f} | {len(runs)} |")
PY
