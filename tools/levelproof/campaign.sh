#!/usr/bin/env bash
# The whole campaign as one player meets it, in one headless run of the game
# per phone size: a new player signs in and plays every level in turn,
# start -> bot -> result -> next, from level 1. A size passes when the run
# ends cleanly (no wait timed out, no tap missed its widget) and the save
# holds the last level with every level's gold paid. Prints one table row
# per size; exits 1 when one fails.
#
#   tools/levelproof/campaign.sh [--build DIR] [--sizes "405x878 1080x1920 1080x2400"]
#                                [--levels N] [--seed S] [--keep DIR]
#
# --levels plays the first N levels only; --keep leaves each size's data
# folder, script and log under DIR.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../.." && pwd)"
source "$here/game.sh"
build="$root/build-levels"
sizes="$game_sizes_default"
levels="$max_level"
seed=1
keep=""
real_seconds=3600  # a run that hangs is given up after this

while [ $# -gt 0 ]; do
  case "$1" in
    --build) build="$2"; shift 2 ;;
    --sizes) sizes="$2"; shift 2 ;;
    --levels) levels="$2"; shift 2 ;;
    --seed) seed="$2"; shift 2 ;;
    --keep) keep="$2"; shift 2 ;;
    *) echo "campaign.sh: unknown option $1" >&2; exit 2 ;;
  esac
done
if ! [[ "$levels" =~ ^[0-9]+$ ]] || [ "$levels" -lt 1 ] || [ "$levels" -gt "$max_level" ]; then
  echo "campaign.sh: --levels takes 1 to $max_level" >&2
  exit 2
fi
game="$build/siegeline"
savetool="$build/tools/savetool/savetool"
for tool in "$game" "$savetool"; do
  if [ ! -x "$tool" ]; then
    echo "campaign.sh: $tool is missing; build it first: cmake --build $build --target siegeline savetool" >&2
    exit 2
  fi
done
if [ -n "$keep" ]; then
  mkdir -p "$keep"
  tmp="$(cd "$keep" && pwd)"
else
  tmp="$(mktemp -d)"
  trap 'rm -rf "$tmp"' EXIT
fi

# Sign in, then every level: the result screen's next button leads home.
script="$tmp/campaign.jsonl"
{
  echo '{"tap": "LoginBtn"}'
  for ((level = 1; level <= levels; ++level)); do
    level_steps
    echo '{"tap": "NextBtn"}'
  done
  echo '{"wait": "GamePanel"}'
  echo '{"quit": true}'
} > "$script"
expected_gold=0
for ((level = 1; level <= levels; ++level)); do expected_gold=$((expected_gold + $(reward_for_win "$level"))); done
expected_level=$((levels + 1))
[ "$expected_level" -gt "$max_level" ] && expected_level=$max_level

# One size, in the background: its row of the table into $tmp/SIZE.row.
play_size() {
  local size="$1" w="${1%x*}" h="${1#*x}" dir="$tmp/$1" rc=0 start
  rm -rf "$dir"
  mkdir -p "$dir/data"
  start=$(date +%s)
  timeout -k 2 "$real_seconds" "$game" --headless --width "$w" --height "$h" --seed "$seed" --data-dir "$dir/data" \
    --script "$script" --ui-dump "$dir/dump.json" > "$dir/log" 2>&1 || rc=$?
  local wall=$(($(date +%s) - start)) now gold verdict=pass why=""
  now="$(save_field "$savetool" "$dir/data" levelID)"
  gold="$(save_field "$savetool" "$dir/data" totalGold)"
  if [ "$rc" != 0 ]; then
    verdict=FAIL
    why="$(grep -m 1 -o 'line [0-9]*: .*' "$dir/log" || echo "exit code $rc")"
  elif [ "${now:-0}" != "$expected_level" ] || [ "${gold:-0}" != "$expected_gold" ]; then
    verdict=FAIL
    why="the save holds level ${now:-?} and ${gold:-?} gold"
  fi
  printf '| %s | %s | %s | %s of %s | %s | %s s | %s |\n' "$size" "$verdict" "$rc" "${now:-?}" "$expected_level" \
    "${gold:-?} of $expected_gold" "$wall" "${why:--}" > "$tmp/$size.row"
}

for size in $sizes; do play_size "$size" & done
wait
echo "Campaign of $levels levels in one run per size (seed $seed): sign in, then start -> bot -> result -> next"
echo
echo "| Size | Verdict | Exit code | Level in the save | Gold in the save | Wall time | Why not |"
echo "|---|---|---:|---:|---:|---:|---|"
failed=0
for size in $sizes; do
  cat "$tmp/$size.row"
  grep -q '| FAIL |' "$tmp/$size.row" && failed=1
done
exit "$failed"
