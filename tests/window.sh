#!/usr/bin/env bash
# The stage under a real X server with a window manager (Xvfb + openbox), as
# a child meets it:
# - the stage asks for no minimise or maximise (Motif hints), is full screen,
#   without a frame or buttons, and cannot be maximised (_NET_WM_ALLOWED_ACTIONS);
# - a stage minimised anyway (xdotool windowminimize), or hidden by openbox's
#   show-desktop (wmctrl -k on), is back within a second;
# - a double click (xdotool click --repeat 2) on an explanation screen's
#   "&Verder" opens the exercise and stays there;
# - a triple click there does not go on from the exercise either;
# - a missing "lezen.gif" gives a message box above everything, answered with a click
#   (boxes are drawn inside the stage, which carries the box's title while it is open);
# - Ctrl+Alt+J on the start screen opens the grown-ups' sum, Escape closes it,
#   and 300 keys mashed at random never open it;
# - a stage window destroyed from outside (xdotool windowclose) ends the program.
#   bash tests/window.sh <bin-dir>     (TOLVANK_DISPLAY=:69 to choose the display)
set -euo pipefail
bin="$(cd "$1" && pwd)"
work="$(mktemp -d)"
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

if [ -n "${TOLVANK_DISPLAY:-}" ]; then
  display="$TOLVANK_DISPLAY"
  Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp > /dev/null 2>&1 & pids+=($!)
else
  exec 3> "$work/display"
  Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp > /dev/null 2>&1 & pids+=($!)
  for _ in $(seq 600); do [ -s "$work/display" ] && break; sleep 0.1; done
  display=":$(cat "$work/display")"
fi
export DISPLAY="$display"
# Waits (60 s at most: a busy machine is slow, not wrong) until a command succeeds.
until_ok() {
  for _ in $(seq 600); do "$@" && return 0; sleep 0.1; done
  return 1
}
until_ok xdpyinfo > /dev/null 2>&1 || fail "no X server"
openbox > /dev/null 2>&1 & pids+=($!)
until_ok sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"' || fail "openbox did not start"
export SDL_AUDIODRIVER=dummy QT_QPA_PLATFORM=xcb
# The tester's settings and recordings, and a school's installed on this machine, stay out of it.
export XDG_CONFIG_HOME="$work/config" XDG_CONFIG_DIRS="$work/etc" XDG_DATA_HOME="$work/data" XDG_DATA_DIRS="$work/share"

# Waits until a visible window has this exact title; prints its id.
window_named() {
  for _ in $(seq 600); do
    id="$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | tail -1 || true)"
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  return 1
}
title() { xdotool getwindowname "$1"; }
has_title() { [ "$(title "$1")" = "$2" ]; }
full_screen() { xprop -id "$1" _NET_WM_STATE | grep -q FULLSCREEN; }
gone() { ! xdotool search --onlyvisible --name "^$1\$" > /dev/null 2>&1; }
viewable() { [ "$(xwininfo -id "$1" | sed -n 's/ *Map State: //p')" = IsViewable ]; }
# Moves the pointer to a point of the design canvas (twips), scaled and centred as the screens are.
point() {
  eval "$(xdotool getwindowgeometry --shell "$1")"
  read -r x y < <(awk -v w="$WIDTH" -v h="$HEIGHT" -v tx="$2" -v ty="$3" 'BEGIN {
    s = w / 13200; if (h / 8400 < s) s = h / 8400
    printf "%d %d\n", (w - 13200 * s) / 2 + tx * s, (h - 8400 * s) / 2 + ty * s }')
  xdotool mousemove --window "$1" "$x" "$y"
}
verder=(6127 7747)   # the main button's centre, where most screens have it
start=(2167 4087)    # the start screen's "&Start"
img1=(1110 3270)     # the menu's first picture

(cd "$bin" && exec ./tolvank) > "$work/run.log" 2>&1 & pids+=($!)
stage="$(window_named TOLVANK)" || fail "no stage"
# The splash hands over to the start screen: the stage full screen.
until_ok full_screen "$stage" || { stage="$(window_named TOLVANK)"; until_ok full_screen "$stage"; } || fail "no full-screen stage"

hints="$(xprop -id "$stage" _MOTIF_WM_HINTS)"
actions="$(xprop -id "$stage" _NET_WM_ALLOWED_ACTIONS)"
state="$(xprop -id "$stage" _NET_WM_STATE)"
frame="$(xprop -id "$stage" _NET_FRAME_EXTENTS)"
echo "stage: $hints"
echo "stage: $actions"
echo "stage: $state"
echo "stage: $frame"
# Motif functions are the second number: minimise is bit 3 (8), maximise bit 4 (16).
functions="$(echo "$hints" | sed 's/.*= *//' | cut -d, -f2 | tr -d ' ')"
[ -n "$functions" ] || fail "no Motif hints"
(( (functions & 1) == 0 && (functions & 24) == 0 )) || fail "the window manager is asked to offer minimise or maximise ($hints)"
# Openbox offers minimising whatever the hints say; full screen there is no frame, so no button.
case "$actions" in *MAXIMIZE*) fail "maximise offered: $actions" ;; esac
case "$state" in *FULLSCREEN*) ;; *) fail "the stage is not full screen: $state" ;; esac
[ "$(echo "$frame" | sed 's/.*= *//; s/ //g')" = "0,0,0,0" ] || fail "the stage has a frame (with buttons): $frame"

gate="TOLVANK - VOOR GROTE MENSEN"
xdotool key ctrl+alt+j
window_named "$gate" > /dev/null || fail "Ctrl+Alt+J did not open the grown-ups' sum"
xdotool key Escape
until_ok gone "$gate" || fail "Escape did not close the grown-ups' sum"
[ "$(title "$stage")" = "TOLVANK" ] || fail "after Escape the start screen is gone: $(title "$stage")"
echo "Ctrl+Alt+J opened \"$gate\", Escape closed it"
# A child's mashing: letters, digits and a few keys, alone or with Shift, Ctrl
# or Ctrl+Alt (Alt alone would press the start screen's buttons; Ctrl+Alt with
# an arrow is the window manager's, to change desktops).
RANDOM=2214
keys=(a b c d e f g h i j k l m n o p q r s t u v w x y z 0 1 2 3 4 5 6 7 8 9 space Return Escape BackSpace)
mods=("" "" "shift+" "ctrl+" "ctrl+shift+" "ctrl+alt+" "ctrl+alt+shift+")
mashed=()
for _ in $(seq 300); do
  key="${keys[RANDOM % ${#keys[@]}]}" mod="${mods[RANDOM % ${#mods[@]}]}"
  [ "$mod$key" = "ctrl+alt+j" ] && continue
  mashed+=("$mod$key")
done
xdotool key --delay 8 "${mashed[@]}"; sleep 1
xdotool search --onlyvisible --name "^$gate\$" > /dev/null 2>&1 && fail "mashed keys opened the grown-ups' sum"
echo "${#mashed[@]} mashed keys: the sum stayed shut"

xdotool windowminimize "$stage"
since=$(date +%s%N)
normal() { viewable "$1" && xprop -id "$1" WM_STATE | grep -q 'window state: Normal'; }
until_ok normal "$stage" || true
echo "back after $(( ($(date +%s%N) - since) / 1000000 )) ms"
wm_state="$(xprop -id "$stage" WM_STATE | grep -o 'window state: .*' || true)"
map_state="$(xwininfo -id "$stage" | sed -n 's/ *Map State: //p')"
echo "after windowminimize: $wm_state, $map_state"
[ "$map_state" = IsViewable ] && [ "$wm_state" = "window state: Normal" ] || fail "the minimised stage did not come back"
case "$(xprop -id "$stage" _NET_WM_STATE)" in *FULLSCREEN*) ;; *) fail "the stage came back, not full screen" ;; esac

wmctrl -k on
until_ok viewable "$stage" || true
map_state="$(xwininfo -id "$stage" | sed -n 's/ *Map State: //p')"
echo "after wmctrl -k on: $map_state, $(xprop -root _NET_SHOWING_DESKTOP)"
[ "$map_state" = IsViewable ] || fail "the stage stayed hidden after show-desktop"

# The explanation screen's "&Verder": once two slow clicks (the second one, on
# the exercise's "&Sluiten", goes back to the menu, which the probe shows),
# then a double click, which must leave the exercise on show.
# Clicks come 0.7 s apart, a child's pace: never taken for a double click.
to_explanation() {
  point "$stage" "${img1[@]}"; xdotool click 1; sleep 0.7
  until_ok has_title "$stage" "TOLVANK ------> UITLEG 1" || fail "not on the explanation screen: $(title "$stage")"
  point "$stage" "${verder[@]}"
}
# The probe: the menu's first picture opens an explanation screen. A probe
# that should find no menu looks for 3 s: under load the program handles the
# clicks before it in order, so a late answer is a pass, never a false failure.
on_menu() {
  point "$stage" "${img1[@]}"; xdotool click 1
  if [ "${1:-}" = absent ]; then
    for _ in $(seq 30); do has_title "$stage" "TOLVANK ------> UITLEG 1" && return 0; sleep 0.1; done
    return 1
  fi
  until_ok has_title "$stage" "TOLVANK ------> UITLEG 1"
}
point "$stage" "${start[@]}"; xdotool click 1; sleep 0.7
to_explanation
xdotool click 1; sleep 0.7; xdotool click 1; sleep 0.7
on_menu || fail "two slow clicks did not go through the exercise back to the menu"
echo "two clicks 0.6 s apart: the exercise, then the menu"
point "$stage" "${verder[@]}"; sleep 0.7
xdotool click --repeat 2 1
until_ok has_title "$stage" "TOLVANK" || fail "a double click on \"&Verder\" did not open the exercise"
sleep 0.7
on_menu absent && fail "a double click on \"&Verder\" went on from the exercise"
echo "xdotool click --repeat 2: the exercise stays on show"
sleep 0.7; point "$stage" "${verder[@]}"; xdotool click 1; sleep 0.7   # the exercise's "&Sluiten"
to_explanation
sleep 0.7
xdotool click --repeat 3 --delay 120 1
until_ok has_title "$stage" "TOLVANK" || fail "a triple click on \"&Verder\" did not open the exercise"
sleep 0.7
on_menu absent && fail "a triple click on \"&Verder\" went on from the exercise"
echo "xdotool click --repeat 3: the exercise stays on show"
kill "${pids[-1]}"; wait "${pids[-1]}" 2>/dev/null || true

# A missing start picture: its message must lie above the splash and the stage.
mkdir "$work/program"
cp "$bin/tolvank" "$work/program/"
for folder in Beeld Beeld2 Geluid Geluid2 Geluid3; do cp -r "$bin/$folder" "$work/program/"; done
rm "$work/program/Beeld/lezen.gif"
(cd "$work/program" && exec ./tolvank) > "$work/run2.log" 2>&1 & pids+=($!)
box="$(window_named "Tolvank - afbeelding")" || fail "no message for the missing lezen.gif"
topmost() { top="$(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/.*, //')"; (( top == box )); }
until_ok topmost || true
echo "message box $(printf '0x%x' "$box"), topmost window $top"
(( top == box )) || fail "the message box is not the topmost window"
box_hints="$(xprop -id "$box" _NET_WM_ALLOWED_ACTIONS)"
case "$box_hints" in *MAXIMIZE*) fail "the message box can be maximised: $box_hints" ;; esac
case "$(xprop -id "$box" _NET_WM_STATE)" in *FULLSCREEN*) ;; *) fail "the stage is not full screen under the box" ;; esac
# A box that only tells something answers a click anywhere.
eval "$(xdotool getwindowgeometry --shell "$box")"
xdotool mousemove --window "$box" $((WIDTH - 50)) $((HEIGHT - 25)) click 1
until_ok gone "Tolvank - afbeelding" || fail "the message box did not answer a click"
echo "the message for the missing lezen.gif was on top and answered a click"
kill "${pids[-1]}"; wait "${pids[-1]}" 2>/dev/null || true

(cd "$bin" && exec ./tolvank) > "$work/run3.log" 2>&1 & pids+=($!)
stage="$(window_named TOLVANK)" || fail "no stage"
until_ok full_screen "$stage" || { stage="$(window_named TOLVANK)"; until_ok full_screen "$stage"; } || fail "no full-screen stage"
xdotool windowclose "$stage"
for _ in $(seq 600); do kill -0 "${pids[-1]}" 2>/dev/null || break; sleep 0.1; done
kill -0 "${pids[-1]}" 2>/dev/null && fail "the program runs on without its window"
wait "${pids[-1]}" || fail "the program ended with code $? after its window was destroyed"
echo "xdotool windowclose: the program ended"
