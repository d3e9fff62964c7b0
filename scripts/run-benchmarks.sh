#!/usr/bin/env bash
# Runs every Google Benchmark program in BUILD/bench.
set -euo pipefail
build=${1:-build}
shopt -s nullglob
benches=("$build"/bench/*)
if [[ ${#benches[@]} -eq 0 ]]; then
  echo "No benchmarks built yet."
  exit 0
fi
for b in "${benches[@]}"; do
  [[ -x "$b" && -f "$b" ]] || continue
  echo "== $(basename "$b")"
  "$b" --benchmark_min_time=0.2
done
# Sudoku beside Debian's qqwing, when both are at hand.
if command -v qqwing >/dev/null 2>&1 && [[ -x "$build/bin/quorvy-tools" ]]; then
  echo "== sudoku vs qqwing"
  "$(dirname "$0")/sudoku-vs-qqwing.sh" "$build" 1000
fi
