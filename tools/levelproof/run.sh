#!/usr/bin/env bash
# The proof that every layout plays: each campaign level with the reference
# bot and with an idle player, each PVP layout with the bot, all headless
# through siegeline-sim and in parallel. `levelgen table` checks the
# outcomes (every level won, no idle win from level 3, no jump in the time
# to win) and writes docs/levels.md.
#
#   tools/levelproof/run.sh [--build DIR] [--jobs N] [--seed S]
#                           [--levels "1 2 3"] [--pvp "1001 2001"] [--configs DIR]
#                           [--runs FILE] [--page FILE]
#
# --levels / --pvp play only those (a sample: the page then covers only
# them and goes to the build folder unless --page is given); --configs
# plays the layouts of another pair of assets (as levelgen --out wrote them).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="$root/build-levels"
jobs="$(nproc 2>/dev/null || echo 2)"
seed=1
levels=""
pvp=""
configs=""
runs=""
page=""
sample=0
bot_seconds=900    # game seconds the bot gets to win
idle_seconds=300   # and the idle player to prove it cannot
real_seconds=300   # a stalled battle (units piling up) is given up after this

# One job of xargs, printed as one JSON line:
#   run.sh --job-line SIM LEVELGEN CONFIGS SEED TMP (level N | pvp ID)
if [ "${1:-}" = "--job-line" ]; then
  sim="$2"; levelgen="$3"; configs="$4"; seed="$5"; tmp="$6"; kind="$7"; id="$8"
  last() { tail -n 1 | grep '^{' || echo null; }
  if [ "$kind" = "level" ] && [ -z "$configs" ]; then
    bot="$(timeout -k 2 "$real_seconds" "$sim" --level "$id" --bot greedy --seed "$seed" --seconds "$bot_seconds" 2>/dev/null | last)"
    idle="$(timeout -k 2 "$real_seconds" "$sim" --level "$id" --seed "$seed" --seconds "$idle_seconds" 2>/dev/null | last)"
  else
    file="$tmp/layout_$id.json"
    "$levelgen" extract "$id" "$file" ${configs:+--out "$configs"}
    bot="$(timeout -k 2 "$real_seconds" "$sim" --layout "$file" --bot greedy --seed "$seed" --seconds "$bot_seconds" 2>/dev/null | last)"
    idle=null
    if [ "$kind" = "level" ]; then
      idle="$(timeout -k 2 "$real_seconds" "$sim" --layout "$file" --seed "$seed" --seconds "$idle_seconds" 2>/dev/null | last)"
    fi
  fi
  if [ "$kind" = "level" ]; then
    printf '{"id": %s, "bot": %s, "idle": %s}\n' "$id" "$bot" "$idle"
  else
    printf '{"id": %s, "bot": %s}\n' "$id" "$bot"
  fi
  exit 0
fi

while [ $# -gt 0 ]; do
  case "$1" in
    --build) build="$2"; shift 2 ;;
    --jobs) jobs="$2"; shift 2 ;;
    --seed) seed="$2"; shift 2 ;;
    --levels) levels="$2"; sample=1; shift 2 ;;
    --pvp) pvp="$2"; sample=1; shift 2 ;;
    --configs) configs="$(cd "$2" && pwd)"; shift 2 ;;
    --runs) runs="$2"; shift 2 ;;
    --page) page="$2"; shift 2 ;;
    *) echo "run.sh: unknown option $1" >&2; exit 2 ;;
  esac
done

sim="$build/tools/sim/siegeline-sim"
levelgen="$build/tools/levelgen/levelgen"
for tool in "$sim" "$levelgen"; do
  if [ ! -x "$tool" ]; then
    echo "run.sh: $tool is missing; build it first:" >&2
    echo "  cmake --build $build --target levelgen siegeline-sim" >&2
    exit 2
  fi
done
out=()
[ -n "$configs" ] && out=(--out "$configs")
if [ "$sample" = 0 ]; then
  levels="$("$levelgen" ids levels "${out[@]}")"
  pvp="$("$levelgen" ids pvp "${out[@]}")"
fi
[ -n "$runs" ] || runs="$build/levelproof-runs.jsonl"
if [ -z "$page" ]; then
  if [ "$sample" = 0 ]; then page="$root/docs/levels.md"; else page="$build/levels-sample.md"; fi
fi
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

start=$(date +%s)
{
  for id in $levels; do echo "level $id"; done
  for id in $pvp; do echo "pvp $id"; done
} | xargs -P "$jobs" -L 1 bash "${BASH_SOURCE[0]}" --job-line "$sim" "$levelgen" "$configs" "$seed" "$tmp" > "$tmp/runs.jsonl" || true
sort -t: -k2 -n "$tmp/runs.jsonl" > "$runs"  # by id
echo "played $(wc -l < "$runs") layouts in $(( $(date +%s) - start )) s"
table=("$levelgen" table "$runs" "$page" "${out[@]}")
[ "$sample" = 1 ] && table+=(--sample)
"${table[@]}"
