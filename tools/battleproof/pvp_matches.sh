#!/usr/bin/env bash
# Plays N PVP matches (default 100) in one run of the game, headless and
# through its screens, alternating an idle player (who loses) and the
# reference bot, and leaving each settlement by Again or by home, in turn:
#   idle + Again, bot + Again, idle + home, bot + home, ...
# Every match must end: a wait that times out ends the run with exit code 3.
# Prints the outcome of every match (from the run's --trace) and a summary.
#
#   tools/battleproof/pvp_matches.sh [--build DIR] [--matches N] [--seed S]
#                                    [--width W --height H]
# KEEP_TRACE=FILE keeps the run's trace.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="$root/build"
matches=100
seed=1
size=()
while [ $# -gt 0 ]; do
  case "$1" in
    --build) build="$(cd "$2" && pwd)"; shift 2 ;;
    --matches) matches="$2"; shift 2 ;;
    --seed) seed="$2"; shift 2 ;;
    --width|--height) size+=("$1" "$2"); shift 2 ;;
    *) echo "pvp_matches.sh: unknown option $1" >&2; exit 2 ;;
  esac
done
game="$build/siegeline"
for tool in "$game" "$build/tools/savetool/savetool"; do
  [ -x "$tool" ] || { echo "pvp_matches.sh: $tool is missing; build it first" >&2; exit 2; }
done
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

script="$work/matches.jsonl"
{
  echo '{"tap": "LoginBtn"}'
  echo '{"wait": "GamePanel"}'
  echo '{"tap": "PVPBtn"}'
  for ((i = 0; i < matches; i++)); do
    echo '{"wait": "BattlePanel", "timeout": 20}'
    if ((i % 2 == 1)); then echo '{"bot": "greedy"}'; fi
    echo '{"wait": "PVPSettlementPanel", "timeout": 900}'
    if ((i + 1 == matches)); then break; fi
    if (((i / 2) % 2 == 0)); then
      echo '{"tap": "AgainBtn", "after": 0.5}'
    else
      echo '{"tap": "CloseBtn", "after": 0.5}'
      echo '{"wait": "GamePanel", "timeout": 20}'
      echo '{"tap": "PVPBtn"}'
    fi
  done
  echo '{"quit": true, "after": 0.5}'
} > "$script"

# PVP opens from level 5 on.
mkdir -p "$work/data/json"
echo '{"levelID": 5}' > "$work/profile.json"
"$build/tools/savetool/savetool" encode "$work/profile.json" "$work/data/json/tower.pomvik" > /dev/null

start=$(date +%s)
set +e
"$game" --headless --data-dir "$work/data" --seed "$seed" "${size[@]}" --script "$script" \
  --trace "$work/trace.jsonl" > "$work/out.txt" 2>&1
rc=$?
set -e
wall=$(( $(date +%s) - start ))
{ grep -o '"event":"result","result":"[a-z]*"' "$work/trace.jsonl" || true; } | sed 's/.*"result":"\([a-z]*\)"/\1/' \
  | awk '{ printf "match %d: %s\n", NR, $1 }'
results=$(grep -c '"event":"result"' "$work/trace.jsonl" || true)
wins=$(grep -c '"result":"win"' "$work/trace.jsonl" || true)
losses=$(grep -c '"result":"lose"' "$work/trace.jsonl" || true)
seconds=$({ grep '"event":"result"' "$work/trace.jsonl" || true; } | sed 's/^{"t":\([0-9.]*\).*/\1/' | awk '{ s += $1 } END { printf "%.0f", s }')
echo "pvp_matches.sh: exit code $rc; $results of $matches matches ended ($wins won, $losses lost);" \
     "$seconds game seconds of battle in $wall s of wall time"
if [ -n "${KEEP_TRACE:-}" ]; then cp "$work/trace.jsonl" "$KEEP_TRACE"; fi
if [ "$rc" -ne 0 ]; then grep -i "error\|wait\|siegeline:" "$work/out.txt" | tail -5 >&2 || true; fi
[ "$rc" -eq 0 ] && [ "$results" -eq "$matches" ] && [ $((wins + losses)) -eq "$matches" ]
