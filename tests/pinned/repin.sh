#!/usr/bin/env bash
# Writes the digests of the pinned battles' traces into traces.txt, for a
# change of behaviour that is meant (a rule, the levels, the simulator).
# Review `git diff tests/pinned` and say in the commit why the battles changed.
#
#   tests/pinned/repin.sh [--build DIR]     (default: build)
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../.." && pwd)"
build="$root/build"
while [ $# -gt 0 ]; do
  case "$1" in
    --build) build="$(cd "$2" && pwd)"; shift 2 ;;
    *) echo "repin.sh: unknown option $1" >&2; exit 2 ;;
  esac
done
sim="$build/tools/sim/siegeline-sim"
if [ ! -x "$sim" ]; then
  echo "repin.sh: $sim is missing; build it first: cmake --build $build --target siegeline-sim" >&2
  exit 2
fi
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

cd "$here"  # the arguments name their files relative to this folder
changed=0
while IFS= read -r line; do
  case "$line" in
    ''|'#'*) echo "$line"; continue ;;
  esac
  read -r name old args <<< "$line"
  # shellcheck disable=SC2086  # the arguments are words by design
  "$sim" $args --trace "$tmp/$name.jsonl" > "$tmp/$name.out"
  new="$(sha256sum "$tmp/$name.jsonl" | cut -d' ' -f1)"
  if [ "$new" != "$old" ]; then
    changed=$((changed + 1))
    echo "repin.sh: $name now ends $(tail -n 1 "$tmp/$name.out")" >&2
  fi
  echo "$name $new $args"
done < traces.txt > "$tmp/traces.txt"
mv "$tmp/traces.txt" traces.txt
echo "repin.sh: $changed of the pinned battles changed" >&2
