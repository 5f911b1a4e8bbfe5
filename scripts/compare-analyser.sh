#!/usr/bin/env bash
# Compares two bjanalyze binaries byte for byte: the tables in JSON and as text and the
# "BJprob.dat" record they write, for every rule combination (decks 1, 2, 4, 6, 8; stands on
# or hits soft 17; the four doubling rules; doubling after a split or not; split aces one or
# any; the three peek rules: 480 in all), then a set of evaluate and batch requests.
# Builds nothing. Usage: scripts/compare-analyser.sh OLD_BJANALYZE NEW_BJANALYZE
set -euo pipefail
if [ $# -ne 2 ]; then
  echo "usage: $0 OLD_BJANALYZE NEW_BJANALYZE" >&2
  exit 2
fi
old=$1
new=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

combos=0
diffs=0
fail() {
  echo "DIFFERENT: $*"
  diffs=$((diffs + 1))
}

# Runs both binaries with the same arguments and compares the output and exit status.
same() {
  local a b sa=0 sb=0
  a=$("$old" "$@" 2>&1) || sa=$?
  b=$("$new" "$@" 2>&1) || sb=$?
  if [ "$a" != "$b" ] || [ "$sa" != "$sb" ]; then fail "$*"; fi
}

for decks in 1 2 4 6 8; do
  for stand in --s17 --h17; do
    for dbl in any2 9-11 10-11 any; do
      for das in --das --no-das; do
        for aces in one any; do
          for peek in Y A N; do
            rules=(--decks "$decks" "$stand" --double "$dbl" "$das" --split-aces "$aces"
                   --peek "$peek")
            combos=$((combos + 1))
            "$old" tables "${rules[@]}" --format json --write "$work/old.dat" >"$work/old.json"
            "$new" tables "${rules[@]}" --format json --write "$work/new.dat" >"$work/new.json"
            cmp -s "$work/old.json" "$work/new.json" || fail "tables json ${rules[*]}"
            cmp -s "$work/old.dat" "$work/new.dat" || fail "BJprob.dat ${rules[*]}"
            same tables "${rules[@]}"
          done
        done
      done
    done
  done
done

# Hands from full and depleted shoes: hard, soft, pairs, several cards, a rank exhausted.
evaluations=(
  "--up 6 --hand 8,8"
  "--up A --hand T,6"
  "--up T --hand A,7"
  "--up 5 --hand 5,5"
  "--up 9 --hand A,A"
  "--up 2 --hand 2,3,4"
  "--up 7 --hand A,2,3"
  "--up 4 --hand 9,2"
  "--up 3 --hand 6,2 --seen 2,2,2"
  "--up A --hand 8,8 --seen T,T,T,T,T,T,T,T,T,T,T,T"
  "--up T --hand 4,4 --seen A,A,A"
  "--up 6 --hand 5,6 --seen 5,5,6,6"
)
rule_sets=(
  ""
  "--decks 8 --h17 --double any --no-das --split-aces any"
  "--decks 2 --double 10-11 --peek N"
)
for rules in "${rule_sets[@]}"; do
  for hand in "${evaluations[@]}"; do
    # shellcheck disable=SC2086  # the words are options
    same evaluate $rules $hand
    # shellcheck disable=SC2086
    same evaluate $rules $hand --json
  done
done

batch='{"rank_count": [4,4,4,4,4,4,4,4,4,16], "cards_left": 52, "up_card": 6, "player_total": 16, "soft_aces": 0, "first_card": 8, "second_card": 8, "hit_card": 0}
{"rules": {"hit_soft_17": "Y", "double_any_cards": "Y"}, "rank_count": [0,1,2,0,3,1,0,0,2,5], "cards_left": 14, "up_card": 10, "player_total": 13, "soft_aces": 1, "first_card": 1, "second_card": 2, "hit_card": 10}
{"rank_count": [1,0,0,0,0,0,0,0,0,4], "cards_left": 5, "up_card": 1, "player_total": 12, "soft_aces": 0, "first_card": 6, "second_card": 6, "hit_card": 0}
{"rules": {"split_aces": 2}, "rank_count": [30,32,32,32,32,32,32,32,32,128], "cards_left": 414, "up_card": 1, "player_total": 2, "soft_aces": 2, "first_card": 1, "second_card": 1, "hit_card": 0}'
a=$("$old" batch <<<"$batch" 2>&1) || true
b=$("$new" batch <<<"$batch" 2>&1) || true
[ "$a" = "$b" ] || fail "batch"

echo "$combos rule combinations, ${#rule_sets[@]}x${#evaluations[@]} evaluations, batch: $diffs differences"
[ "$diffs" -eq 0 ]
