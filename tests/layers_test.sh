#!/usr/bin/env bash
# Checks that every include follows the layers: each folder includes only from the folders
# below it, a screen folder never from another screen folder, and the Qt-free code never Qt.
# Usage: layers_test.sh [source root]; prints each offending line and fails when there is one.
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}

core="rules engine files present game"
qt_base="art context widgets"
# folder: the folders it may include from (itself included)
declare -A allowed=(
  [rules]="rules"
  [engine]="engine rules"
  [files]="files engine rules"
  [present]="present files engine rules"
  [game]="game $core"
  [art]="art"
  [context]="context $core"
  [widgets]="widgets art context $core"
  [table]="table $qt_base $core"
  [tables_view]="tables_view $qt_base $core"
  [whatif]="whatif $qt_base $core"
  [stats]="stats $qt_base $core"
  [screens]="screens table tables_view whatif stats $qt_base $core"
  [app]="app screens table tables_view whatif stats $qt_base $core"
  [tools]="tools $core"
  # The statistics window's benchmark reaches the Qt side; the engine's links the core alone.
  [bench]="bench stats $qt_base $core"
  [tests/core]="tools $core"
  # The help and the history are read on the Qt side, so their targets reach it.
  [fuzz]="fuzz tools stats $qt_base $core"
)
# Code that links no Qt.
qt_free="$core tools tests/core"

status=0
in_list() {
  local word
  for word in $2; do [ "$word" = "$1" ] && return 0; done
  return 1
}
fail() {
  echo "$1: $2" >&2
  status=1
}

for folder in "${!allowed[@]}"; do
  [ -d "$root/$folder" ] || continue
  while IFS= read -r hit; do
    file=${hit%%:*}
    rest=${hit#*:}
    line=${rest#*:}
    where="${file#"$root"/}:${rest%%:*}"
    # Quoted or angle-bracketed: both reach our folders through the project's include root.
    target=$(sed -nE 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*["<]([A-Za-z_]+)\/.*/\1/p' <<<"$line")
    if [[ $line == *'"'*../* ]]; then
      fail "$where" "$line -- include from the source root, not through .."
      continue
    fi
    # Only the layer folders are checked; "support/..." and the like are a folder's own.
    [ -n "$target" ] && [ -n "${allowed[$target]+x}" ] || continue
    if ! in_list "$target" "${allowed[$folder]}"; then
      fail "$where" "$line -- $folder/ may not include from $target/"
    fi
  done < <(grep -rnE --include='*.h' --include='*.cpp' '^[[:space:]]*#[[:space:]]*include[[:space:]]*["<]' "$root/$folder" || true)
done

for folder in $qt_free; do
  [ -d "$root/$folder" ] || continue
  while IFS= read -r hit; do
    file=${hit%%:*}
    rest=${hit#*:}
    fail "${file#"$root"/}:${rest%%:*}" "${rest#*:} -- $folder/ is Qt-free"
  done < <(grep -rnE --include='*.h' --include='*.cpp' '^[[:space:]]*#[[:space:]]*include[[:space:]]*<Q' "$root/$folder" || true)
done

exit $status
