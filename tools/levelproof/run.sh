#!/usr/bin/env bash
# The proof that every layout plays: each campaign level with the reference
# bot and with an idle player, each PVP layout with the bot, all headless
# through siegeline-sim and in parallel; and each campaign level once more
# in the game itself at every phone size (sign in, home, start button, HUD,
# bot, result: game.sh). `levelgen table` checks the outcomes (every level
# won, in the simulator and in the game, no idle win from level 3, no jump
# in the time to win) and writes docs/levels.md.
#
#   tools/levelproof/run.sh [--build DIR] [--jobs N] [--seed S]
#                           [--levels "1 2 3"] [--pvp "1001 2001"] [--configs DIR]
#                           [--sizes "405x878 1080x1920 1080x2400"] [--runs FILE] [--page FILE]
#
# --levels / --pvp play only those (a sample: the page then covers only
# them and goes to the build folder unless --page is given); --configs
# plays the layouts of another pair of assets (as levelgen --out wrote them)
# in the simulator only; --sizes "" leaves the game out.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../.." && pwd)"
source "$here/game.sh"
build="$root/build-levels"
jobs="$(nproc 2>/dev/null || echo 2)"
seed=1
levels=""
pvp=""
configs=""
runs=""
page=""
sizes="$game_sizes_default"
sample=0
bot_seconds=900    # game seconds the bot gets to win
idle_seconds=300   # and the idle player to prove it cannot
real_seconds=300   # a stalled battle (units piling up) is given up after this

# One job of xargs, printed as one JSON line:
#   run.sh --job-line SIM LEVELGEN CONFIGS SEED TMP GAME SAVETOOL SIZES (level N | pvp ID)
# with SIZES comma-separated ("-" for none).
if [ "${1:-}" = "--job-line" ]; then
  sim="$2"; levelgen="$3"; configs="$4"; seed="$5"; tmp="$6"; game="$7"; savetool="$8"; sizes="$9"
  kind="${10}"; id="${11}"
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
    runs=""
    if [ "$sizes" != "-" ] && [ -z "$configs" ]; then
      for size in ${sizes//,/ }; do
        one="$(game_level "$game" "$savetool" "$tmp/profile.json" "$tmp/game_${id}_$size" "$seed" "$size" "$id" "$real_seconds")"
        runs="${runs:+$runs, }\"$size\": $one"
      done
    fi
    printf '{"id": %s, "bot": %s, "idle": %s, "game": {%s}}\n' "$id" "$bot" "$idle" "$runs"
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
    --sizes) sizes="$2"; shift 2 ;;
    --runs) runs="$2"; shift 2 ;;
    --page) page="$2"; shift 2 ;;
    *) echo "run.sh: unknown option $1" >&2; exit 2 ;;
  esac
done

sim="$build/tools/sim/siegeline-sim"
levelgen="$build/tools/levelgen/levelgen"
game="$build/siegeline"
savetool="$build/tools/savetool/savetool"
tools=("$sim" "$levelgen")
[ -n "$sizes" ] && [ -z "$configs" ] && tools+=("$game" "$savetool")
for tool in "${tools[@]}"; do
  if [ ! -x "$tool" ]; then
    echo "run.sh: $tool is missing; build it first:" >&2
    echo "  cmake --build $build --target levelgen siegeline-sim siegeline savetool" >&2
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

if [ -n "$sizes" ] && [ -z "$configs" ]; then
  fresh_profile "$game" "$savetool" "$tmp/fresh" "$tmp/profile.json"
  if ! grep -q '"levelID"' "$tmp/profile.json"; then
    echo "run.sh: the game did not sign in a new player (see $tmp/fresh/signin.log)" >&2
    exit 1
  fi
fi
job_sizes="${sizes// /,}"
start=$(date +%s)
{
  for id in $levels; do echo "level $id"; done
  for id in $pvp; do echo "pvp $id"; done
} | xargs -P "$jobs" -L 1 bash "${BASH_SOURCE[0]}" --job-line "$sim" "$levelgen" "$configs" "$seed" "$tmp" \
    "$game" "$savetool" "${job_sizes:--}" > "$tmp/runs.jsonl" || true
sort -t: -k2 -n "$tmp/runs.jsonl" > "$runs"  # by id
echo "played $(wc -l < "$runs") layouts in $(( $(date +%s) - start )) s"
table=("$levelgen" table "$runs" "$page" "${out[@]}")
[ "$sample" = 1 ] && table+=(--sample)
"${table[@]}"
