#!/usr/bin/env bash
# Installs the program into a temporary prefix and starts it through its launcher, as the
# desktop entry does: the player's data folder is made and given the help text, and a newer
# installed help text replaces the player's copy.
set -u
build=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

cmake --install "$build" --prefix "$tmp/prefix" >/dev/null || fail "cmake --install"
icons=share/icons/hicolor
for f in bin/blackjack bin/blackjack-launch share/blackjack/BJhelp.txt \
         share/applications/blackjack.desktop $icons/scalable/apps/blackjack.svg \
         $icons/16x16/apps/blackjack.svg $icons/24x24/apps/blackjack.svg; do
  [ -e "$tmp/prefix/$f" ] || fail "not installed: $f"
done
# The small sizes are pictures of their own, not copies of the large one.
! cmp -s "$tmp/prefix/$icons/16x16/apps/blackjack.svg" "$tmp/prefix/$icons/scalable/apps/blackjack.svg" ||
  fail "the 16 pixel icon is the large one"
entry="$tmp/prefix/share/applications/blackjack.desktop"
grep -qx "Exec=\"$tmp/prefix/bin/blackjack-launch\"" "$entry" ||
  fail "the desktop entry does not start the installed launcher by its path: $(grep '^Exec' "$entry")"
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$entry" || fail "desktop-file-validate"
fi

# Started as the desktop does: by the entry's command, with the install's bin folder not on PATH.
exec_path=$(sed -n 's/^Exec="\(.*\)"$/\1/p' "$entry")
launch() {
  HOME="$tmp/home" XDG_DATA_HOME='' QT_QPA_PLATFORM=offscreen PATH=/usr/bin:/bin \
    timeout 4 "$exec_path" >/dev/null 2>&1
  # 124: still running when stopped, as it should be
  [ $? -eq 124 ] || fail "the program did not keep running"
}

mkdir "$tmp/home"
launch
data="$tmp/home/.local/share/blackjack"
[ -f "$data/Bjinit.dat" ] || fail "no Bjinit.dat in the data folder"
cmp -s "$data/BJhelp.txt" "$tmp/prefix/share/blackjack/BJhelp.txt" ||
  fail "the data folder did not get the help text"

sleep 1
echo "An added line." >>"$tmp/prefix/share/blackjack/BJhelp.txt"
launch
cmp -s "$data/BJhelp.txt" "$tmp/prefix/share/blackjack/BJhelp.txt" ||
  fail "a newer help text did not replace the player's copy"
echo "install and launcher: ok"
