#!/usr/bin/env bash
# Drives the analyser as scripts use it: outputs, exit statuses and the files it touches.
set -u

BIN=${1:?usage: bjanalyze_test.sh path/to/bjanalyze}
BIN=$(cd "$(dirname "$BIN")" && pwd)/$(basename "$BIN")  # the checks change folder
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
FAILURES=0

pass() { echo "ok   - $1"; }
fail() {
  echo "FAIL - $1"
  FAILURES=$((FAILURES + 1))
}
# check NAME COMMAND...: passes when the command succeeds.
check() {
  local name=$1
  shift
  if "$@"; then pass "$name"; else fail "$name"; fi
}

# json_values KEY FILE: the numbers of "KEY": x or "KEY": [x, ...], rounded to DIGITS decimals.
json_values() {
  local key=$1 digits=$2 file=$3
  grep -o "\"$key\": \(\[[^]]*\]\|[-0-9.e]*\)" "$file" | sed 's/^[^:]*: //' | tr -d '[],' |
    awk -v d="$digits" '{ for (i = 1; i <= NF; i++) printf "%s%.*f", (i > 1 ? " " : ""), d, $i; print "" }'
}

# run ARGS...: runs the analyser, keeping stdout, stderr and the exit status (124: it hung).
run() {
  timeout 60 "$BIN" "$@" >"$WORK/out" 2>"$WORK/err" </dev/null
  STATUS=$?
}
# expect_bad NAME PATTERN ARGS...: exit status 2 and one "bjanalyze: " line matching PATTERN.
expect_bad() {
  local name=$1 pattern=$2
  shift 2
  run "$@"
  if [[ $STATUS -eq 2 && $(wc -l <"$WORK/err") -eq 1 ]] && grep -q "^bjanalyze: .*$pattern" "$WORK/err" &&
    [[ ! -s "$WORK/out" ]]; then
    pass "$name"
  else
    fail "$name (status $STATUS, stderr: $(cat "$WORK/err"))"
  fi
}

# --- the what-if screen's opening example: dealer 8 against 2,9, one deck ---
run evaluate --up 8 --hand 2,9
check "evaluate exits 0" test "$STATUS" -eq 0
check "evaluate shows the dealer's probabilities" \
  grep -Eq '^Probability +\.1129 +\.3755 +\.1328 +\.0645 +\.0710 +\.2432$' "$WORK/out"
check "evaluate shows draw .220" grep -Eq '^DRAW +\.220$' "$WORK/out"
check "evaluate shows stand -.514" grep -Eq '^STAND +-\.514$' "$WORK/out"
check "evaluate marks double .33 (to two decimals) best" \
  grep -Eq '^DOUBLE +\.(32[5-9]|33[0-4]) +<- best$' "$WORK/out"
check "evaluate shows no split" grep -Eq '^SPLIT +not available$' "$WORK/out"
check "only one value is best" test "$(grep -c '<- best' "$WORK/out")" -eq 1

run evaluate --up 8 --hand 2,9 --json
check "evaluate --json exits 0" test "$STATUS" -eq 0
check "evaluate --json is one line" test "$(wc -l <"$WORK/out")" -eq 1
check "evaluate --json dealer_prob" \
  test "$(json_values dealer_prob 4 "$WORK/out")" = "0.1129 0.3755 0.1328 0.0645 0.0710"
check "evaluate --json dealer_bust" test "$(json_values dealer_bust 4 "$WORK/out")" = "0.2432"
check "evaluate --json ev_draw" test "$(json_values ev_draw 3 "$WORK/out")" = "0.220"
check "evaluate --json ev_stand" test "$(json_values ev_stand 3 "$WORK/out")" = "-0.514"
check "evaluate --json ev_double" test "$(json_values ev_double 2 "$WORK/out")" = "0.33"
check "evaluate --json ev_split" grep -q '"ev_split": -2,' "$WORK/out"
check "evaluate --json double allowed, best" grep -q '"double_allowed": true, "best": "double"}' "$WORK/out"
check "evaluate --json rules, up and hand" \
  grep -q '^{"rules": {"decks": 1, .*"up": 8, "hand": \[2, 9\]' "$WORK/out"

# Cards in any spelling: T, J, Q, K and 10 are the same card; lower case is fine.
run evaluate --up t --hand a,K --seen 10,j,Q --json
cp "$WORK/out" "$WORK/spelled"
run evaluate --up 10 --hand A,T --seen T,T,T --json
check "card spellings agree" diff -q "$WORK/spelled" "$WORK/out"

# Doubling as the screens allow it.
run evaluate --double 10-11 --up 5 --hand 2,7
check "double not allowed on 9 under 10-11" grep -Eq '^DOUBLE +not allowed$' "$WORK/out"
run evaluate --double 10-11 --up 5 --hand 2,7 --json
check "double not allowed in json" grep -q '"ev_double": -2, "ev_split": [^,]*, "double_allowed": false' "$WORK/out"
run evaluate --double 9-11 --up 5 --hand A,8 --json
check "ace and eight count 9 for doubling" grep -q '"double_allowed": true' "$WORK/out"
run evaluate --up 5 --hand 2,3,4 --json
check "no double on three cards by default" grep -q '"double_allowed": false' "$WORK/out"
run evaluate --double any --up 5 --hand 2,3,4 --json
check "double on three cards under 'any'" grep -q '"double_allowed": true' "$WORK/out"

# A pair shows its split value; the table's worked example (dealer 6, 8,8) splits.
run evaluate --up 6 --hand 8,8
check "pair of 8s against 6: split .330 best" grep -Eq '^SPLIT +\.330 +<- best$' "$WORK/out"

# --- surrender and insurance ---
# 16 against a ten, 6 decks, hits soft 17: surrender (-.500) beats drawing (-.534).
run evaluate --decks 6 --h17 --surrender --up T --hand T,6
check "surrender shown and best" grep -Eq '^SURRENDER +-\.500 +<- best$' "$WORK/out"
check "drawing shown, not best" grep -Eq '^DRAW +-\.534$' "$WORK/out"
check "no insurance line under a ten" test "$(grep -c '^INSURANCE' "$WORK/out")" -eq 0
run evaluate --decks 6 --h17 --surrender --up T --hand T,6 --json
check "json surrender and best" grep -q '"best": "surrender", "surrender": -0.5}$' "$WORK/out"
# Three cards: surrender is gone.
run evaluate --surrender --up T --hand T,2,4 --json
check "no surrender on three cards" test "$(grep -c '"surrender"' "$WORK/out")" -eq 0
# 12 against an ace: drawing where the dealer has looked; surrender where a natural is
# still possible, weighed against playing on.
run evaluate --decks 6 --h17 --surrender --up A --hand T,2 --json
check "peeked: draw best over surrender" grep -q '"best": "draw", "surrender": -0.5, "insurance": ' "$WORK/out"
run evaluate --decks 6 --h17 --surrender --peek N --up A --hand T,2
check "no peek: surrender best" grep -Eq '^SURRENDER +-\.500 +<- best$' "$WORK/out"
check "no peek: playing on shown" grep -q 'playing on .*: -\.572$' "$WORK/out"
# Insurance with an ace up: 14 tens among 49 unseen cards; with 31 unseen, 16 tens pay.
run evaluate --up A --hand T,T
check "insurance line, declined" grep -Eq '^INSURANCE +-\.071 .*decline$' "$WORK/out"
run evaluate --up A --hand 5,6 --seen 2,2,2,2,3,3,3,3,4,4,4,4,5,5,5,6,6,6 --json
check "insurance pays with tens over a third" test "$(json_values insurance 3 "$WORK/out")" = "0.274"
run evaluate --up 8 --hand 2,9 --json
check "no surrender or insurance fields unless they apply" \
  grep -q '"double_allowed": true, "best": "double"}$' "$WORK/out"
printf '%s\n' \
  '{"rules": {"surrender": "Y", "peek": "N", "hit_soft_17": "Y"}, "rank_count": [24,24,24,24,24,24,24,24,24,94], "cards_left": 310, "up_card": 10, "player_total": 16, "soft_aces": 0, "first_card": 10, "second_card": 6, "hit_card": 0}' \
  '{"rules": {"surrender": "Y"}, "rank_count": [24,24,24,24,24,24,24,24,24,94], "cards_left": 310, "up_card": 10, "player_total": 16, "soft_aces": 0, "first_card": 10, "second_card": 4, "hit_card": 2}' \
  '{"rank_count": [3,4,4,4,4,4,4,4,4,14], "cards_left": 49, "up_card": 1, "player_total": 20, "soft_aces": 0, "first_card": 10, "second_card": 10, "hit_card": 0}' \
  '{"rules": {"peek": "X"}, "rank_count": [3,4,4,4,4,4,4,4,4,14], "cards_left": 49, "up_card": 1, "player_total": 20, "soft_aces": 0, "first_card": 10, "second_card": 10, "hit_card": 0}' \
  | "$BIN" batch >"$WORK/batch" 2>"$WORK/err"
check "batch: surrender offered on two cards" grep -q '"best": "surrender", "surrender": -0.5}$' <(sed -n 1p "$WORK/batch")
check "batch: no surrender after a draw" test "$(sed -n 2p "$WORK/batch" | grep -c surrender)" -eq 0
check "batch: insurance under an ace" test "$(json_values insurance 3 <(sed -n 3p "$WORK/batch"))" = "-0.071"
check "batch: a bad peek rule" grep -q '^{"error": "\\"peek\\" must be' <(sed -n 4p "$WORK/batch")

# --- a natural is paid, or pushes against the dealer's natural; it is never played ---
# The arguments | the BLACKJACK line | the push line, or nothing where the up-card cannot make
# the dealer a natural. One deck: 3 aces among 49 unseen under a ten, 15 tens under an ace;
# six decks less A up, T, A, 2, 3: 95 tens among 307.
while IFS='|' read -r args pays push; do
  # shellcheck disable=SC2086  # the words are arguments
  run evaluate $args
  if [[ $STATUS -eq 0 ]] && grep -qxF "$pays" "$WORK/out" &&
    if [[ -z $push ]]; then ! grep -q 'push' "$WORK/out"; else grep -qxF "$push" "$WORK/out"; fi &&
    grep -q '(blackjack)' "$WORK/out" &&
    ! grep -Eq '^(Dealer.s total|DRAW|STAND|DOUBLE|SPLIT|SURRENDER)|soft 21' "$WORK/out"; then
    pass "natural: evaluate $args"
  else
    fail "natural: evaluate $args (status $STATUS: $(cat "$WORK/out" "$WORK/err"))"
  fi
done <<'EOF'
--up 8 --hand A,T|BLACKJACK: pays 1.500 (3:2)|
--up 8 --hand K,A --bj 1|BLACKJACK: pays 1.000 (1:1)|
--up 5 --hand A,Q --surrender --peek N|BLACKJACK: pays 1.500 (3:2)|
--up T --hand A,K --surrender --peek N|BLACKJACK: pays 1.500 (3:2)|  a push against the dealer's natural (chance .0612): worth 1.408
--up T --hand 10,A|BLACKJACK: pays 1.500 (3:2)|  a push against the dealer's natural (chance .0612): worth 1.408
--up A --hand A,T --surrender|BLACKJACK: pays 1.500 (3:2)|  a push against the dealer's natural (chance .3061): worth 1.041
--decks 6 --bj 1 --up A --hand T,A --seen 2,3|BLACKJACK: pays 1.000 (1:1)|  a push against the dealer's natural (chance .3094): worth .691
EOF
run evaluate --up A --hand A,T
check "natural under an ace: insurance is still offered" grep -Eq '^INSURANCE +-\.041 .*decline$' "$WORK/out"
run evaluate --surrender --up A --hand A,T --json
check "natural in json: its worth, insurance, nothing to play" grep -qF \
  '"hand": [1, 10], "natural": true, "blackjack_pays": 1.5, "dealer_natural": 0.306122449, "value": 1.04081633, "insurance": -0.0408163257}' \
  "$WORK/out"
cp "$WORK/out" "$WORK/natural.json"
run evaluate --surrender --up A --hand 10,A --json
check "a natural's cards in either order" diff <(sed 's/"hand": [^]]*]//' "$WORK/natural.json") \
  <(sed 's/"hand": [^]]*]//' "$WORK/out")
# The same hands as batch requests: the same figures.
printf '%s\n' \
  '{"rank_count": [2,4,4,4,4,4,4,4,4,15], "cards_left": 49, "up_card": 1, "player_total": 11, "soft_aces": 1, "first_card": 10, "second_card": 1, "hit_card": 0}' \
  '{"rules": {"blackjack_pays": 1, "surrender": "Y"}, "rank_count": [3,4,4,4,4,4,4,3,4,15], "cards_left": 49, "up_card": 8, "player_total": 11, "soft_aces": 1, "first_card": 1, "second_card": 10, "hit_card": 0}' \
  '{"rules": {"blackjack_pays": 2}, "rank_count": [3,4,4,4,4,4,4,3,4,15], "cards_left": 49, "up_card": 8, "player_total": 11, "soft_aces": 1, "first_card": 1, "second_card": 10, "hit_card": 0}' \
  '{"rank_count": [3,4,4,4,4,4,4,4,3,14], "cards_left": 48, "up_card": 10, "player_total": 21, "soft_aces": 1, "first_card": 1, "second_card": 1, "hit_card": 10}' \
  | "$BIN" batch >"$WORK/batch" 2>"$WORK/err"
check "batch: a natural under an ace" grep -qxF \
  '{"natural": true, "blackjack_pays": 1.5, "dealer_natural": 0.306122449, "value": 1.04081633, "insurance": -0.0408163257}' \
  <(sed -n 1p "$WORK/batch")
check "batch: a natural paid 1:1, no surrender" grep -qxF \
  '{"natural": true, "blackjack_pays": 1, "dealer_natural": 0, "value": 1}' <(sed -n 2p "$WORK/batch")
check "batch: a natural pays 1.5 or 1" grep -qxF '{"error": "\"blackjack_pays\" must be 1.5 or 1"}' \
  <(sed -n 3p "$WORK/batch")
check "batch: 21 after splitting aces is played, not a natural" grep -q '"ev_stand"' <(sed -n 4p "$WORK/batch")

# --- help and usage ---
run --help
check "--help exits 0" test "$STATUS" -eq 0
check "--help prints the usage" grep -q '^Usage:' "$WORK/out"
run evaluate --help
check "evaluate --help exits 0" test "$STATUS" -eq 0
(cd "$WORK" && run tables --write -h)
check "tables --write -h writes a file named -h" test "$STATUS" -eq 0 -a "$(stat -c %s "$WORK/-h" 2>/dev/null || echo 0)" -eq 3772
check "tables --write -h prints no usage" test "$(grep -c '^Usage:' "$WORK/out")" -eq 0
rm -f "$WORK/-h"
run
check "no command exits 2 with the usage" test "$STATUS" -eq 2
check "no command prints the usage on stderr" grep -q '^Usage:' "$WORK/err"

# --- bad input: one line on stderr, exit 2 ---
expect_bad "unknown option" "--frobnicate" evaluate --up 8 --hand 2,9 --frobnicate
expect_bad "unknown command" "unknown command" frobnicate
expect_bad "--decks 9" "--decks" evaluate --decks 9 --up 8 --hand 2,9
expect_bad "--decks without a value" "--decks needs a value" tables --decks
expect_bad "bad --peek" "--peek" tables --peek X
expect_bad "bad card" "'X' is not a card" evaluate --up 8 --hand 2,X
expect_bad "a fifth ace in one deck" "no A left" evaluate --up A --hand A,A --seen A,A
expect_bad "too few unseen cards" "unseen cards" evaluate --up 2 --hand 2,2 \
  --seen A,A,A,A,2,3,3,3,3,4,4,4,4,5,5,5,5,6,6,6,6,7,7,7,7,8,8,8,8,9,9,9,9,T,T,T,T,T,T,T,T,T,T,T,T,T,T,T,T
expect_bad "hand over 21" "over 21" evaluate --up 8 --hand T,T,5
expect_bad "missing --up" "--up" evaluate --hand 2,9
expect_bad "one-card hand" "two cards" evaluate --up 8 --hand 9
expect_bad "unreadable --settings" "cannot read settings file" \
  evaluate --settings "$WORK/no-such-dir/Bjinit.dat" --up 8 --hand 2,9
expect_bad "bad --format" "--format" tables --format xml
expect_bad "a value that is not an option is not help" "'-h' is not a card" evaluate --up 8 --hand -h
# What the user typed cannot forge a second message line.
expect_bad "a line break in a command is shown escaped" "unknown command 'x\\\\nbjanalyze: all fine'" $'x\nbjanalyze: all fine'
expect_bad "an escape sequence in a card is shown escaped" "'\\\\x1B\\[2J' is not a card" evaluate --up 8 --hand $'2,\e[2J'
# A 0x01 byte is only a byte of the value it is in.
expect_bad "a 0x01 byte in a value, a large number after it" "not '\\\\x0199999999'$" \
  evaluate --decks=$'\x01'99999999 --up 8 --hand 2,9
expect_bad "a 0x01 byte in a value, a small number after it" "not '\\\\x017'$" \
  evaluate --decks=$'\x01'7 --up 8 --hand 2,9

# --- settings files are read, never created ---
run evaluate --settings "$WORK/Bjinit.dat" --up 8 --hand 2,9
check "missing --settings file is an error" test "$STATUS" -eq 2
check "--settings does not create a missing file" test ! -e "$WORK/Bjinit.dat"
# 40 bytes: 20 reserved, AnimSteps 20, then the nine indexes (decks index 5 = six decks,
# stand group 1 = hits soft 17).
printf '%020d\x14\x00\x00\x00\x01\x00\x00\x00\x05\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00' 0 \
  >"$WORK/six.dat"
cp "$WORK/six.dat" "$WORK/six.orig"
run evaluate --settings "$WORK/six.dat" --up 8 --hand 2,9 --json
check "--settings takes the rules" grep -q '"decks": 6, "peek": "Y", "hit_soft_17": "Y"' "$WORK/out"
check "--settings leaves the file as it was" cmp -s "$WORK/six.dat" "$WORK/six.orig"
run evaluate --settings "$WORK/six.dat" --decks 2 --s17 --up 8 --hand 2,9 --json
check "options after --settings override it" grep -q '"decks": 2, "peek": "Y", "hit_soft_17": "N"' "$WORK/out"
run evaluate --decks 2 --settings "$WORK/six.dat" --up 8 --hand 2,9 --json
check "--settings overrides options before it" grep -q '"decks": 6' "$WORK/out"

# --- batch ---
GOOD='{"rank_count": [4,3,4,4,4,4,4,3,4,16], "cards_left": 50, "up_card": 8, "player_total": 11, "soft_aces": 0, "first_card": 2, "second_card": 9, "hit_card": 0}'
printf '%s\n' "$GOOD" '' $' \t\r' '{"rank_count": [4,3' "$GOOD" \
  '{"rank_count": [4,4,4,4,4,4,4,4,4,16], "cards_left": 51, "up_card": 8, "player_total": 11, "soft_aces": 0, "first_card": 2, "second_card": 9, "hit_card": 0}' \
  '{"rank_count": [0,0,0,0,0,0,0,0,0,9], "cards_left": 9, "up_card": 1, "player_total": 20, "soft_aces": 0, "first_card": 10, "second_card": 10, "hit_card": 0}' \
  '{"rules": {"hit_soft_17": "yes"}, "rank_count": [4,3,4,4,4,4,4,3,4,16], "cards_left": 50, "up_card": 8, "player_total": 11, "soft_aces": 0, "first_card": 2, "second_card": 9, "hit_card": 0}' \
  | "$BIN" batch >"$WORK/batch" 2>"$WORK/err"
STATUS=$?
check "batch exits 0 with a bad line among good ones" test "$STATUS" -eq 0
check "batch answers every line, blank ones too" test "$(wc -l <"$WORK/batch")" -eq 8
check "batch answers a good line" \
  grep -Eq '^\{"ev_draw": -?[0-9.e-]+, "ev_stand": -?[0-9.e-]+, "ev_double": -?[0-9.e-]+, "ev_split": -2, "dealer_prob": \[[^]]*\], "dealer_bust": [0-9.e-]+, "soft_aces": 0, "best": "(draw|stand|double|split)"\}$' \
  <(sed -n 1p "$WORK/batch")
check "batch answers an empty line with an error" grep -qx '{"error": "empty request"}' <(sed -n 2p "$WORK/batch")
check "batch answers a line of blanks with an error" grep -qx '{"error": "empty request"}' <(sed -n 3p "$WORK/batch")
check "batch answers a malformed line with an error" grep -Eq '^\{"error": "malformed JSON[^"]*"\}$' <(sed -n 4p "$WORK/batch")
check "batch answers the line after the malformed one" diff <(sed -n 1p "$WORK/batch") <(sed -n 5p "$WORK/batch")
check "batch rejects counts that do not add up" grep -q '"error": .*cards_left' <(sed -n 6p "$WORK/batch")
check "batch refuses a shoe that can only give the dealer a blackjack" \
  grep -q '^{"error": "every unseen card would give the dealer a blackjack"}$' <(sed -n 7p "$WORK/batch")
check "batch rejects a bad rule value" grep -q '^{"error": "\\"hit_soft_17\\" must be' <(sed -n 8p "$WORK/batch")
check "batch values carry 7 significant digits" \
  grep -Eq '"ev_draw": -?0\.[0-9]{7}' <(sed -n 1p "$WORK/batch")

# --- tables ---
run tables --format json
check "tables --format json exits 0" test "$STATUS" -eq 0
for key in hard_strategy soft_strategy hard_double_strategy soft_double_strategy pair_split_strategy; do
  # Ten rows: count the row openings inside this key's array.
  rows=$(grep -o "\"$key\": \[\(\[[^]]*\][, ]*\)*\]" "$WORK/out" | grep -o '\[[^][]*\]' | wc -l)
  check "tables json $key has 10 rows" test "$rows" -eq 10
done
check "tables json rows of 21 totals" test \
  "$(grep -o '"hard_strategy": \[\[[^]]*\]' "$WORK/out" | tr ',' '\n' | wc -l)" -eq 21
check "tables json pair rows of 10" test \
  "$(grep -o '"pair_split_strategy": \[\[[^]]*\]' "$WORK/out" | tr ',' '\n' | wc -l)" -eq 10
run tables
check "tables text has the five charts" test "$(grep -c 'Dealer shows' "$WORK/out")" -eq 5
check "tables text has A,A to 2,2" grep -q '^2,2 ' "$WORK/out"
run tables --format csv
check "tables csv has 38 rows and a header" test "$(wc -l <"$WORK/out")" -eq 39

(cd "$WORK" && "$BIN" tables --format csv --write "$WORK/BJprob.dat" >/dev/null 2>&1)
check "tables --write exits 0" test $? -eq 0
check "tables --write writes a 3772-byte record" test "$(stat -c %s "$WORK/BJprob.dat" 2>/dev/null || echo 0)" -eq 3772
check "tables --write touches no settings file" test ! -e "$WORK/Bjinit.dat"
run tables --write "$WORK/no-such-dir/BJprob.dat"
check "a failed --write exits 1" test "$STATUS" -eq 1
check "a failed --write says why" grep -q '^bjanalyze: .*No such file or directory' "$WORK/err"

# --- edge ---
run edge --decks 6
check "edge exits 0" test "$STATUS" -eq 0
check "edge prints the figure to four decimals of a percent" \
  grep -Eq "^Player's edge: [-+][0-9]+\.[0-9]{4} %$" "$WORK/out"
run edge --decks 6 --json --breakdown
check "edge --json is one line" test "$(wc -l <"$WORK/out")" -eq 1
# Six decks, S17, DAS, peek: the house keeps about half a percent.
check "edge --json edge is a return per unit bet" test "$(json_values edge 3 "$WORK/out")" = "-0.005"
check "edge --json breaks down the ten up-cards" test "$(grep -o '"up": ' "$WORK/out" | wc -l)" -eq 10
run edge --decks 6 --breakdown
check "edge --breakdown has a line per up-card" test "$(grep -Ec '^(A|[2-9]|10) ' "$WORK/out")" -eq 10
run edge --decks 6 --bj 1 --json
check "a 1:1 natural costs the player about 2.3 %" test "$(json_values edge 2 "$WORK/out")" = "-0.03"
run edge --help
check "edge --help prints its usage" grep -q 'bjanalyze edge' "$WORK/out"
expect_bad "bad --bj" "--bj" edge --bj 2
# The exact method against the published exact figure of 6 decks S17 DAS, -0.457 %.
run edge --decks 6 --peek Y --s17 --double any2 --das --split-aces one --method exact --json
check "edge --method exact exits 0" test "$STATUS" -eq 0
check "edge --method exact is within 0.0005 point of -0.457 %" \
  awk -v e="$(json_values edge 9 "$WORK/out")" 'BEGIN { d = 100 * e + 0.457; exit !(e != "" && d * d <= 0.0005 ^ 2) }'
for extra in --surrender --json; do
  run edge --decks 6 --breakdown "$extra"
  cp "$WORK/out" "$WORK/default"
  run edge --decks 6 --breakdown "$extra" --method classic
  check "edge --method classic prints what no --method prints (--breakdown $extra)" cmp -s "$WORK/default" "$WORK/out"
done
expect_bad "unknown option for edge" "for edge" edge --up 8

# --- the exact method in evaluate, tables and batch ---
# One deck: 7,7 against an 8 draws by the classic method and splits by the exact one.
run evaluate --up 8 --hand 7,7
check "classic: 7,7 v 8 draws" grep -Eq '^DRAW +-\.408 +<- best$' "$WORK/out"
run evaluate --up 8 --hand 7,7 --method exact
check "exact: 7,7 v 8 splits" grep -Eq '^SPLIT +-\.385 +<- best$' "$WORK/out"
check "exact: the method is told" grep -q '^Exact method' "$WORK/out"
run evaluate --up 8 --hand 7,7 --method exact --json
check "exact --json names the method" grep -q '"hand": \[7, 7\], "method": "exact", "dealer_prob"' "$WORK/out"
run evaluate --up 5 --hand 2,3,4,3 --method exact --json
check "exact values a hand that drew" test "$STATUS" -eq 0 -a "$(json_values ev_double 0 "$WORK/out")" = "-2"
for cmd in "evaluate --up 8 --hand 2,9" "evaluate --up A --hand T,6 --surrender --json" "tables" "tables --format json"; do
  # shellcheck disable=SC2086
  run $cmd
  cp "$WORK/out" "$WORK/default"
  # shellcheck disable=SC2086
  run $cmd --method classic
  check "$cmd --method classic prints what no --method prints" cmp -s "$WORK/default" "$WORK/out"
done
# Hard 12 (10,2) against a 4 draws by the exact method; the classic table stands on 12.
run tables --method exact
check "exact tables: the method is told" grep -q '^Exact method' "$WORK/out"
check "exact tables: hard 12 v 4 draws" test "$(grep -m1 '^12 ' "$WORK/out" | awk '{ print $4 }')" = ".018D"
run tables
check "classic tables: hard 12 v 4 stands" test "$(grep -m1 '^12 ' "$WORK/out" | awk '{ print $4 }')" = "-.014S"
run tables --method exact --write "$WORK/BJexact.dat"
run tables --write "$WORK/BJclassic.dat"
check "exact --write writes a record of the same size" test "$(stat -c %s "$WORK/BJexact.dat" 2>/dev/null || echo 0)" -eq 3772
check "exact --write writes other tables" test -n "$(cmp "$WORK/BJexact.dat" "$WORK/BJclassic.dat" 2>&1)"
expect_bad "bad --method for evaluate" "--method must be one of classic|exact, not 'fast'" evaluate --up 8 --hand 2,9 --method fast
expect_bad "bad --method for tables" "--method must be one of classic|exact, not 'Exact'" tables --method Exact
line='{"rank_count": [4,4,4,4,4,4,2,3,4,16], "cards_left": 49, "up_card": 8, "player_total": 14, "soft_aces": 0, "first_card": 7, "second_card": 7, "hit_card": 0'
printf '%s\n' "$line}" "$line, \"method\": \"classic\"}" "$line, \"method\": \"exact\"}" "$line, \"method\": \"Exact\"}" "$line, \"method\": 1}" |
  "$BIN" batch >"$WORK/batch" 2>"$WORK/err"
check "batch: \"method\": \"classic\" answers as no method" test "$(sed -n 1p "$WORK/batch")" = "$(sed -n 2p "$WORK/batch")"
check "batch: \"method\": \"exact\" splits 7,7 v 8" grep -q '"ev_split": -0.385.*"best": "split"' <(sed -n 3p "$WORK/batch")
check "batch: classic draws 7,7 v 8" grep -q '"best": "draw"' <(sed -n 1p "$WORK/batch")
for n in 4 5; do
  check "batch: a bad method (line $n)" grep -q '^{"error": "\\"method\\" must be \\"classic\\" or \\"exact\\""}$' <(sed -n ${n}p "$WORK/batch")
done

# --- indices ---
run indices --decks 6
check "indices exits 0" test "$STATUS" -eq 0
check "indices heads with the rules as tables does" \
  test "$(head -1 "$WORK/out")" = "Index plays for: $("$BIN" tables --decks 6 | head -1 | sed 's/^Basic strategy for: //')"
check "indices: 16 v 10 stands from about 0" grep -Eq '^16 v 10 +stand at \+[01] and above, draw below$' "$WORK/out"
check "indices: the insurance index" grep -Eq '^insurance +insure at \+[34] and above, don.t insure below$' "$WORK/out"
check "indices: a cell that changes twice is marked" grep -Eq '^[0-9A-Z,]+ v [0-9A]+ +\* .*, .* from .* from ' "$WORK/out"
run indices --decks 6 --json
check "indices --json is one line" test "$(wc -l <"$WORK/out")" -eq 1
check "indices --json lists every cell" test "$(grep -o '"up_card": ' "$WORK/out" | wc -l)" -eq 401
check "indices --json: 16 v 10" grep -Eq '"chart": "hard_strategy", "row": 16, "up_card": 10, "changes": \[[01]\], "first_at_lowest": true' "$WORK/out"
run indices --decks 1 --peek N --h17
check "indices for one deck exits 0" test "$STATUS" -eq 0
run indices --decks 1 --method exact
check "indices --method exact exits 0" test "$STATUS" -eq 0
check "indices --method exact says so" grep -q '^Exact method: ' "$WORK/out"
check "indices --method exact: the insurance index" grep -Eq '^insurance +insure at \+[0-9] and above' "$WORK/out"
expect_bad "unknown option for indices" "for indices" indices --up 8

# --- simulate ---
run simulate --decks 6 --rounds 3000 --seed 5 --strategy tables --json
check "simulate exits 0" test "$STATUS" -eq 0
check "simulate --json plays the rounds asked for" grep -q '"rounds_requested": 3000, "rounds": 3000, "stopped": false' "$WORK/out"
sed 's/"rounds_per_second": [0-9]*, //' "$WORK/out" >"$WORK/sim1"
run simulate --decks 6 --rounds 3000 --seed 5 --strategy tables --json
check "simulate repeats its figures for a seed" diff -q "$WORK/sim1" <(sed 's/"rounds_per_second": [0-9]*, //' "$WORK/out")
check "simulate prints no progress when not on a terminal" test ! -s "$WORK/err"
run simulate --rounds 200 --seed 5 --surrender
check "simulate text has the mean and its standard error" \
  grep -Eq '^Mean return per round: [-+][0-9]+\.[0-9]{4} % \(standard error [0-9]+\.[0-9]{4} %\)$' "$WORK/out"
expect_bad "simulate without --rounds" "--rounds" simulate --seed 1
expect_bad "bad --strategy" "--strategy" simulate --rounds 10 --strategy smart

# --- simulate --strategy count ---
run simulate --decks 6 --rounds 3000 --seed 5 --strategy count --ramp 0:1,2:4 --penetration 234 --bankroll 500 --json
check "simulate --strategy count exits 0" test "$STATUS" -eq 0
check "simulate --strategy count --json keeps the common keys and adds its own" \
  grep -Eq '"strategy": "count", .*"busts": [0-9]+, "ramp": "0:1,2:4", "penetration": 234, "bankroll": 500, "mean_bet": [0-9.]+, "win_per_round": [-0-9.e]+, "win_per_round_error": [0-9.e-]+, "win_per_100": [-0-9.e]+, "win_per_100_error": [0-9.e-]+, "win_per_unit_bet": [-0-9.e]+, "win_per_unit_bet_error": [0-9.e-]+, "std_dev": [0-9.]+, "risk_of_ruin": [0-9.e-]+, "risk_of_ruin_error": [0-9.e-]+, "n0": [0-9.e+]+, "n0_error": [0-9.e+]+, "score": [0-9.e+-]+, "score_error": [0-9.e+-]+\}$' "$WORK/out"
sed 's/"rounds_per_second": [0-9]*, //' "$WORK/out" >"$WORK/count1"
run simulate --decks 6 --rounds 3000 --seed 5 --strategy count --ramp 0:1,2:4 --penetration 234 --bankroll 500 --json --threads 2
check "simulate --strategy count repeats its figures for a seed" diff -q "$WORK/count1" <(sed 's/"rounds_per_second": [0-9]*, //' "$WORK/out")
run simulate --decks 2 --rounds 2000 --seed 5 --strategy count --ramp 0:1
check "simulate --strategy count text: a flat ramp bets one unit" grep -qx 'Mean bet: 1.0000 units' "$WORK/out"
check "simulate --strategy count text: the table's cut and the default bankroll" \
  grep -qx 'Ramp (true count:units): 0:1; reshuffle after 89 cards; bankroll 1000 units' "$WORK/out"
check "simulate --strategy count text: the figures" \
  grep -q '^Risk of ruin: .*exp(-2 x win x bankroll / variance)$' "$WORK/out"
run simulate --rounds 100 --seed 5 --strategy count
check "simulate --strategy count has a default ramp" grep -q '^Ramp (true count:units): [-0-9]' "$WORK/out"
run simulate --rounds 100 --seed 5 --strategy tables
check "simulate --strategy tables prints no counting figures" bash -c "! grep -q 'Mean bet' '$WORK/out'"
while IFS='|' read -r pattern args; do
  # shellcheck disable=SC2086
  expect_bad "simulate $args" "$pattern" simulate --rounds 10 $args
done <<'CASES'
--ramp: each step is TC:units|--strategy count --ramp 0
--ramp: the true counts must rise|--strategy count --ramp 2:1,1:2
--ramp: the bet of|--strategy count --ramp 0:0
--ramp: the true count of|--strategy count --ramp x:1
--ramp goes with --strategy count|--ramp 0:1
--penetration goes with --strategy count|--strategy tables --penetration 100
--bankroll goes with --strategy count|--bankroll 100
--penetration must be from 26 to 37 cards for 1 deck, not 38|--strategy count --decks 1 --penetration 38
--penetration must be from 26 to 297 cards for 6 decks, not 25|--strategy count --decks 6 --penetration 25
--penetration|--strategy count --penetration abc
--bankroll|--strategy count --bankroll 0
CASES

# --- batch requests whose hand cannot exist: refused, each with its reason ---
SHOE='"rank_count": [4,4,4,4,4,4,4,4,4,16], "cards_left": 52, "up_card": 1'
while IFS='|' read -r hand reason; do
  printf '{%s, %s}\n' "$SHOE" "$hand" | "$BIN" batch >"$WORK/batch" 2>"$WORK/err"
  if grep -qxF "{\"error\": \"$reason\"}" "$WORK/batch"; then
    pass "batch refuses $hand"
  else
    fail "batch refuses $hand (reply: $(cat "$WORK/batch"))"
  fi
done <<'EOF'
"player_total": 2, "soft_aces": 0, "first_card": 1, "second_card": 1, "hit_card": 0|\"soft_aces\" must be the number of aces among the first two cards (2), not 0
"player_total": 2, "soft_aces": 0, "first_card": 10, "second_card": 10, "hit_card": 0|\"player_total\" must be \"first_card\" + \"second_card\" (20) when \"hit_card\" is 0, not 2
"player_total": 12, "soft_aces": 2, "first_card": 1, "second_card": 1, "hit_card": 0|\"player_total\" must be \"first_card\" + \"second_card\" (2) when \"hit_card\" is 0, not 12
"player_total": 11, "soft_aces": 1, "first_card": 2, "second_card": 9, "hit_card": 0|\"soft_aces\" must be the number of aces among the first two cards (0), not 1
"player_total": 13, "soft_aces": 0, "first_card": 1, "second_card": 2, "hit_card": 10|no hand with \"first_card\" 1, \"second_card\" 2 and \"hit_card\" 10 has \"player_total\" 13 and \"soft_aces\" 0
"player_total": 16, "soft_aces": 0, "first_card": 2, "second_card": 9, "hit_card": 4|no hand with \"first_card\" 2, \"second_card\" 9 and \"hit_card\" 4 has \"player_total\" 16 and \"soft_aces\" 0
"player_total": 10, "soft_aces": 0, "first_card": 5, "second_card": 5, "hit_card": 6|no hand with \"first_card\" 5, \"second_card\" 5 and \"hit_card\" 6 has \"player_total\" 10 and \"soft_aces\" 0
EOF
printf '{%s, %s}\n' "$SHOE" '"player_total": 11, "soft_aces": 0, "first_card": 8, "second_card": 8, "hit_card": 3' |
  "$BIN" batch >"$WORK/batch" 2>"$WORK/err"
check "batch values a split hand (8 after splitting eights, then 3)" grep -q '"ev_draw"' "$WORK/batch"

# --- batch lines that are not text, or far too long ---
{
  printf '{"\xff": 0}\n'
  head -c 70000 /dev/zero | tr '\0' ' '
  printf '%s\n' "$GOOD"
  printf '%s\n' "$GOOD"
} | timeout 60 "$BIN" batch >"$WORK/batch" 2>"$WORK/err"
check "batch replies are valid UTF-8" iconv -f UTF-8 -t UTF-8 "$WORK/batch" -o /dev/null
check "a key that is not UTF-8 is refused where it goes wrong" \
  grep -qxF '{"error": "malformed JSON: invalid UTF-8 in a string at column 3"}' <(sed -n 1p "$WORK/batch")
check "a line over 64 KB is refused" grep -qx '{"error": "the line is longer than 65536 bytes"}' <(sed -n 2p "$WORK/batch")
check "the line after it is answered" grep -q '"ev_draw"' <(sed -n 3p "$WORK/batch")
check "every line gets one reply" test "$(wc -l <"$WORK/batch")" -eq 3

# --- output that cannot be written fails the run, told once ---
for args in "tables --format csv" "evaluate --up 8 --hand 2,9" "evaluate --up 8 --hand A,T --json" \
  "batch" "--help"; do
  # shellcheck disable=SC2086  # the words are arguments
  timeout 60 "$BIN" $args <<<"$GOOD" >/dev/full 2>"$WORK/err"
  STATUS=$?
  if [[ $STATUS -eq 1 && "$(cat "$WORK/err")" == "bjanalyze: cannot write the output: No space left on device" ]]; then
    pass "$args >/dev/full fails"
  else
    fail "$args >/dev/full fails (status $STATUS, stderr: $(cat "$WORK/err"))"
  fi
done
# A disk that fills part-way: the file may not grow past 4 KB; what is written beyond is lost.
(trap '' XFSZ && ulimit -f 4 && exec "$BIN" tables --format csv) >"$WORK/part.csv" 2>"$WORK/err"
check "tables cut short by a full disk exits 1" test $? -eq 1
check "tables cut short says why" grep -qx 'bjanalyze: cannot write the output: File too large' "$WORK/err"
yes "$GOOD" | head -n 100 | (trap '' XFSZ && ulimit -f 4 && exec "$BIN" batch) >"$WORK/part.jsonl" 2>"$WORK/err"
check "batch cut short by a full disk exits 1" test "${PIPESTATUS[2]}" -eq 1
check "batch cut short says why, once" grep -qx 'bjanalyze: cannot write the output: File too large' "$WORK/err"

# --- standard input that cannot be read is bad input, not an empty batch ---
timeout 60 "$BIN" batch </ >"$WORK/out" 2>"$WORK/err"
check "batch from a folder exits 2" test $? -eq 2
check "batch from a folder says why" grep -qx 'bjanalyze: cannot read standard input: Is a directory' "$WORK/err"
timeout 60 "$BIN" batch <&- >"$WORK/out" 2>"$WORK/err"
check "batch from a closed standard input exits 2" test $? -eq 2
check "batch from a closed standard input says why" \
  grep -qx 'bjanalyze: cannot read standard input: Bad file descriptor' "$WORK/err"

# --- files that are not what they seem: never waited on, swallowed or replaced ---
mkfifo "$WORK/fifo"
mkdir "$WORK/folder"
ln -s /dev/zero "$WORK/zero-link"
truncate -s 17M "$WORK/huge.dat"
for row in "/dev/zero:not a regular file" "$WORK/fifo:not a regular file" \
  "$WORK/zero-link:not a regular file" "$WORK/huge.dat:larger than 16 MB"; do
  file=${row%%:*}
  expect_bad "--settings $(basename "$file") is refused" "cannot read settings file '$file': ${row#*:}$" \
    evaluate --settings "$file" --up 8 --hand 2,9
done
expect_bad "--settings on a folder keeps its message" "cannot read settings file '$WORK/folder'$" \
  evaluate --settings "$WORK/folder" --up 8 --hand 2,9
# Only things made here: a writer that regressed must not replace a device of the machine.
ln -s "$WORK/fifo" "$WORK/fifo-link"
for row in "$WORK/fifo:cannot replace $WORK/fifo: not a regular file" \
  "$WORK/fifo-link:cannot replace $WORK/fifo-link: not a regular file" \
  "$WORK/folder:cannot read $WORK/folder: Is a directory"; do
  target=${row%%:*}
  run tables --write "$target"
  if [[ $STATUS -eq 1 && $(wc -l <"$WORK/err") -eq 1 && ! -s "$WORK/out" ]] &&
    grep -qx "bjanalyze: ${row#*:}" "$WORK/err"; then
    pass "--write $(basename "$target") is refused"
  else
    fail "--write $(basename "$target") is refused (status $STATUS, stderr: $(cat "$WORK/err"))"
  fi
done
check "the FIFO is still a FIFO" test -p "$WORK/fifo"
timeout 60 "$BIN" tables --write /dev/stdout 2>"$WORK/err" </dev/null | cat >"$WORK/out"
check "--write /dev/stdout into a pipe is refused, not a deadlock" test "${PIPESTATUS[0]}" -eq 1
check "--write /dev/stdout says why" grep -q '^bjanalyze: .*not a regular file$' "$WORK/err"
ln -s "$WORK/later/BJprob.dat" "$WORK/dangling"
mkdir "$WORK/later"
run tables --write "$WORK/dangling"
check "--write through a dangling link exits 0" test "$STATUS" -eq 0
check "the dangling link stays a link" test -L "$WORK/dangling"
check "its target is written" test "$(stat -c %s "$WORK/later/BJprob.dat" 2>/dev/null || echo 0)" -eq 3772
check "no temporary file is left" test -z "$(ls -A "$WORK/later" | grep -v '^BJprob.dat$')"

if [[ $FAILURES -ne 0 ]]; then
  echo "$FAILURES check(s) failed"
  exit 1
fi
echo "all checks passed"
