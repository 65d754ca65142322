# Playing campaign levels in the game itself, headless, the way a player
# does: sign in, the home screen's start button, the battle HUD, the
# reference bot through the pointer, the result screen. Sourced by run.sh
# (one level a run, at each phone size) and campaign.sh (every level in
# one run).

# The phone sizes the proofs cover, W x H.
game_sizes_default="405x878 1080x1920 1080x2400"
max_level=120            # the profile never passes it
battle_wait_seconds=900  # game seconds a battle gets before its result screen counts as never coming

# The gold a won level pays: 30 + 10 x (level / 20), with the level the
# profile holds on the result screen (already advanced, at most 120).
reward_for_win() {
  local next=$(($1 + 1))
  [ "$next" -gt "$max_level" ] && next=$max_level
  echo $((30 + 10 * (next / 20)))
}

# One level's steps: from the home screen to the result screen.
level_steps() {
  printf '%s\n' '{"wait": "GamePanel"}' '{"tap": "StartBtn"}' '{"wait": "BattlePanel"}' '{"bot": "greedy"}' \
    "{\"wait\": \"CelebratePanel\", \"timeout\": $battle_wait_seconds}"
}

# A field of the save in DATA_DIR: save_field SAVETOOL DATA_DIR NAME
save_field() {
  "$1" decode "$2/json/tower.pomvik" 2>/dev/null | grep -o "\"$3\": *[0-9]*" | grep -o '[0-9]*$' || true
}

# The profile a new player has once signed in, as JSON text, into FILE:
# fresh_profile GAME SAVETOOL DIR FILE
fresh_profile() {
  local game="$1" savetool="$2" dir="$3" file="$4"
  mkdir -p "$dir/data"
  printf '%s\n' '{"tap": "LoginBtn"}' '{"wait": "GamePanel"}' '{"quit": true}' > "$dir/signin.jsonl"
  "$game" --headless --data-dir "$dir/data" --script "$dir/signin.jsonl" > "$dir/signin.log" 2>&1
  "$savetool" decode "$dir/data/json/tower.pomvik" > "$file" 2>/dev/null
}

# Plays level N in the game at SIZE from a profile at that level and prints
# {"result": "win"|"unpaid"|"lose"|"timeout"} (null when the run failed):
# game_level GAME SAVETOOL PROFILE_JSON DIR SEED SIZE N REAL_SECONDS
game_level() {
  local game="$1" savetool="$2" profile="$3" dir="$4" seed="$5" size="$6" level="$7" real="$8"
  local w="${size%x*}" h="${size#*x}" rc=0 result
  rm -rf "$dir"
  mkdir -p "$dir/data/json"
  sed -e "s/\"levelID\": *[0-9]*/\"levelID\": $level/" -e 's/"totalGold": *[0-9]*/"totalGold": 0/' "$profile" > "$dir/profile.json"
  if ! "$savetool" encode "$dir/profile.json" "$dir/data/json/tower.pomvik" > /dev/null 2>&1; then
    echo null
    return
  fi
  { echo '{"tap": "LoginBtn"}'; level_steps; echo '{"quit": true}'; } > "$dir/level.jsonl"
  timeout -k 2 "$real" "$game" --headless --width "$w" --height "$h" --seed "$seed" --data-dir "$dir/data" \
    --script "$dir/level.jsonl" > "$dir/log" 2>&1 || rc=$?
  local now gold
  now="$(save_field "$savetool" "$dir/data" levelID)"
  gold="$(save_field "$savetool" "$dir/data" totalGold)"
  if [ "$rc" = 0 ]; then
    if [ "${now:-0}" -gt "$level" ] || { [ "$level" = "$max_level" ] && [ "${gold:-0}" -gt 0 ]; }; then
      if [ "${gold:-0}" = "$(reward_for_win "$level")" ]; then result=win; else result=unpaid; fi
    else
      result=lose
    fi
  elif [ "$rc" = 3 ] && grep -q 'wait CelebratePanel' "$dir/log"; then
    result=timeout
  else
    echo null
    return
  fi
  printf '{"result": "%s"}' "$result"
}
