#!/usr/bin/env bash
# Sets our Sudoku generator beside Debian's qqwing in one run, and checks our puzzles with
# qqwing's solver (a solver that is not ours): every puzzle must have exactly one solution.
#
# Usage: scripts/sudoku-vs-qqwing.sh [BUILD_DIR] [COUNT]   (defaults: build, 1000)
# Needs BUILD_DIR/bin/quorvy-tools and qqwing (apt-get install qqwing).
set -euo pipefail

build=${1:-build}
count=${2:-1000}
tools="$build/bin/quorvy-tools"

if ! command -v qqwing >/dev/null 2>&1; then
  echo "qqwing is not installed (apt-get install qqwing)" >&2
  exit 2
fi
if [[ ! -x "$tools" ]]; then
  echo "$tools is not built" >&2
  exit 2
fi
if ! [[ "$count" =~ ^[1-9][0-9]*$ ]]; then
  echo "COUNT must be a positive whole number" >&2
  exit 2
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

now() { date +%s.%N; }
rate() { awk -v n="$1" -v a="$2" -v b="$3" 'BEGIN { t = b - a; printf "%.3f s, %.1f puzzles/s", t, n / t }'; }

t0=$(now)
"$tools" sudoku --size 9 --difficulty hard --count "$count" >"$work/ours.txt" 2>"$work/ours.err"
t1=$(now)
qqwing --generate "$count" --difficulty expert --one-line >"$work/expert.txt"
t2=$(now)
qqwing --generate "$count" --difficulty any --one-line >"$work/any.txt"
t3=$(now)

ours=$(rate "$count" "$t0" "$t1")
expert=$(rate "$count" "$t1" "$t2")
any=$(rate "$count" "$t2" "$t3")
echo "== Sudoku 9x9 generation, $count puzzles each"
echo "quorvy-tools sudoku --difficulty hard : $ours"
echo "  $(cat "$work/ours.err")"
echo "qqwing --difficulty expert            : $expert"
echo "qqwing --difficulty any               : $any"
awk -v a="$t0" -v b="$t1" -v c="$t2" -v d="$t3" \
  'BEGIN { printf "ratio: ours is %.1fx qqwing expert, %.1fx qqwing any\n", (c - b) / (b - a), (d - c) / (b - a) }'

# Shape of our puzzles: 81 digits, and at most 51 holes (the hard target).
bad_shape=$(awk 'length($0) != 81 || $0 !~ /^[0-9]+$/ { bad++ } END { print bad + 0 }' "$work/ours.txt")
too_many_holes=$(awk '{ n = gsub(/0/, "0"); if (n > 51) bad++ } END { print bad + 0 }' "$work/ours.txt")
holes=$(awk '{ n += gsub(/0/, "0") } END { printf "%.1f", n / NR }' "$work/ours.txt")
lines=$(wc -l <"$work/ours.txt")

# Every puzzle through qqwing's solver: it must report a unique solution for each one.
unique=$(qqwing --solve --count-solutions --nosolution <"$work/ours.txt" | grep -c "The solution to the puzzle is unique." || true)
echo "== Checked by qqwing --solve --count-solutions"
echo "puzzles: $lines, unique: $unique, wrong shape: $bad_shape, more than 51 holes: $too_many_holes, mean holes: $holes"
if [[ "$lines" -ne "$count" || "$unique" -ne "$count" || "$bad_shape" -ne 0 || "$too_many_holes" -ne 0 ]]; then
  echo "FAILED: not every generated puzzle has exactly one solution" >&2
  exit 1
fi
echo "OK: all $count puzzles have exactly one solution"
