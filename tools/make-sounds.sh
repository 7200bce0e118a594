#!/usr/bin/env bash
# Makes the game's sounds with sox, all synthesised (tones, noise, envelopes):
# assets/sounds/<name>.ogg, 22050 Hz mono, each exactly its clip's length (scenes/SoundClips).
# The music pieces are note sequences whose reverb tail is folded back onto their start, so they
# loop without a click. sox runs in repeatable mode, so a second run writes the same bytes.
# Usage: tools/make-sounds.sh [OUT_DIR]
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
out="${1:-$root/assets/sounds}"
R=22050
command -v sox >/dev/null || { echo "make-sounds: sox is missing (apt-get install sox libsox-fmt-all)" >&2; exit 1; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

sx() { sox -R -V1 "$@"; }
# gen FILE EFFECTS...: a new mono 16-bit clip from nothing.
gen() { local f=$1; shift; sx -r $R -c 1 -n -b 16 "$f" "$@"; }
# gen2 FILE EFFECTS...: the same made at twice the rate (for pluck, which needs it); lengths in
# samples count at that rate.
gen2() { local f=$1; shift; sx -r $((2 * R)) -c 1 -n -b 16 -r $R "$f" "$@"; }
samples() { awk -v s="$1" -v r=$R 'BEGIN { printf "%d", s * r + 0.5 }'; }
# Frequency of a note name such as A4, C#5 or Bb3.
freq() {
  awk -v n="$1" 'BEGIN {
    split("9 11 0 2 4 5 7", base, " "); l = substr(n, 1, 1); i = index("ABCDEFG", l); m = base[i]; rest = substr(n, 2)
    if (substr(rest, 1, 1) == "#") { m++; rest = substr(rest, 2) } else if (substr(rest, 1, 1) == "b") { m--; rest = substr(rest, 2) }
    midi = 12 * (rest + 1) + m; printf "%.3f", 440 * 2 ^ ((midi - 69) / 12) }'
}

# finish NAME SECONDS IN.wav [GAIN_DB]: exact length, peak at GAIN_DB (default -1), ogg vorbis.
finish() {
  local name=$1 secs=$2 in=$3 peak=${4:--1} n have
  n=$(samples "$secs")
  have=$(soxi -s "$in")
  if [ "$have" -lt "$n" ]; then
    sx "$in" "$tmp/fin.wav" pad 0 "$((n - have))s"
  else
    sx "$in" "$tmp/fin.wav" trim 0 "${n}s"
  fi
  sx "$tmp/fin.wav" -C 4 "$out/$name.ogg" gain -n "$peak"
}

# mixall OUT IN...: sums the inputs at half level, so they never clip (the longest sets the length).
mixall() {
  local o=$1; shift
  if [ $# -eq 1 ]; then sx "$1" "$o"; return; fi
  local args=()
  for f in "$@"; do args+=(-v 0.5 "$f"); done
  sx -m "${args[@]}" "$o"
}

# delayed IN SECONDS OUT: the clip started later.
delayed() { sx "$1" "$3" pad "$2" 0; }

mkdir -p "$out"

# --- Effects -----------------------------------------------------------------------------------
# A click: two falling tones, gone in a blink.
gen "$tmp/a.wav" synth 0.15 sine 1800-1000 sine mix 900-500 fade q 0.001 0.15 0.14 gain -9
finish sfx_button_click 0.15 "$tmp/a.wav" -3

# A flag snapping onto a cell: a quick rising chirp.
gen "$tmp/a.wav" synth 0.2 triangle 500-1300 gain -6 fade q 0.003 0.2 0.17 lowpass 4000
finish sfx_flag_check 0.2 "$tmp/a.wav" -3

# A gem: a bright rising arpeggio that rings.
parts=()
t=0
for note in E6 G#6 B6 E7; do
  f=$(freq $note)
  gen "$tmp/g$t.wav" synth 0.38 sine "$f" sine mix "$(awk -v f="$f" 'BEGIN{print f*2}')" fade h 0.003 0.38 0.34 gain -18
  delayed "$tmp/g$t.wav" "$(awk -v t=$t 'BEGIN{print t*0.06}')" "$tmp/gd$t.wav"
  parts+=("$tmp/gd$t.wav")
  t=$((t + 1))
done
mixall "$tmp/a.wav" "${parts[@]}"
sx "$tmp/a.wav" "$tmp/b.wav" pad 0 0.3 reverb 30 50 60 fade t 0 0.5 0.12
finish sfx_gem_found 0.5 "$tmp/b.wav" -2

# A mine: a thump under a burst of rumbling noise.
gen "$tmp/a.wav" synth 0.8 brownnoise synth 0.8 sine mix 90-28 gain -8 lowpass 1400 overdrive 12 fade l 0.003 0.8 0.74
finish sfx_bomb_explode 0.8 "$tmp/a.wav" -1

# An item: a shimmering upward sweep.
gen "$tmp/a.wav" synth 0.5 sine 400-1600 sine mix 600-2400 gain -9 tremolo 22 45 fade q 0.02 0.5 0.22
finish sfx_item_use 0.5 "$tmp/a.wav" -3

# Opening cells: one bubble for a small opening, more and higher ones for wider rings.
bubble() {  # bubble OUT FROM_HZ TO_HZ
  gen "$1" synth 0.11 sine "$2-$3" fade q 0.004 0.11 0.08 gain -12
}
open_sound() {  # open_sound NAME SECONDS "FROM-TO@START ..."
  local name=$1 secs=$2 k=0 parts=()
  for spec in $3; do
    local tones=${spec%@*} at=${spec#*@}
    bubble "$tmp/o$k.wav" "${tones%-*}" "${tones#*-}"
    delayed "$tmp/o$k.wav" "$at" "$tmp/od$k.wav"
    parts+=("$tmp/od$k.wav")
    k=$((k + 1))
  done
  mixall "$tmp/a.wav" "${parts[@]}"
  sx "$tmp/a.wav" "$tmp/b.wav" pad 0 0.3 reverb 20 50 40 fade t 0 "$secs" 0.08
  finish "$name" "$secs" "$tmp/b.wav" -3
}
open_sound sfx_cell_open_1 0.25 "320-760@0"
open_sound sfx_cell_open_2 0.4 "320-760@0 420-980@0.13"
open_sound sfx_cell_open_3 0.6 "320-760@0 400-940@0.11 500-1150@0.22 620-1400@0.33"

# A big star lighting: a chime with a shimmer.
gen "$tmp/a.wav" synth 0.4 sine 1760 sine mix 2637 sine mix 3520 gain -12 tremolo 14 30 fade h 0.004 0.4 0.34
finish sfx_star 0.4 "$tmp/a.wav" -2

# --- Music -------------------------------------------------------------------------------------
# track OUT SECONDS SLOTS VOICE "TOKENS": one voice over SLOTS equal steps of the piece. A token is a
# note (A4), a drum (K kick, H hat) or a rest (-), with ":k" to last k steps. Steps are cut at whole
# samples, so the piece ends exactly on its length.
voice_note() {  # voice_note OUT VOICE TOKEN LEN_SAMPLES
  local o=$1 voice=$2 tok=$3 len=$4 f
  case "$tok" in
    -) gen "$o" trim 0 "${len}s"; return ;;
    K) gen "$o" synth 0.16 sine 130-42 fade q 0.002 0.16 0.12 gain -2 pad 0 "$((len - $(samples 0.16)))s"; return ;;
    H) gen "$o" synth 0.05 whitenoise highpass 6500 fade q 0.001 0.05 0.045 gain -14 pad 0 "$((len - $(samples 0.05)))s"; return ;;
  esac
  f=$(freq "$tok")
  local rel=$((len / 3))
  case "$voice" in
    pluck) gen2 "$o" synth "$((2 * len))s" pluck "$f" fade t 0.002 "$((2 * len))s" "${len}s" gain -4 ;;
    bell) gen "$o" synth "${len}s" sine "$f" sine mix "$(awk -v f="$f" 'BEGIN{print f*2}')" \
            fade h 0.01 "${len}s" "$((len * 2 / 3))s" gain -14 ;;
    bass) gen "$o" synth "${len}s" triangle "$f" fade q 0.01 "${len}s" "${rel}s" gain -4 lowpass 900 ;;
    pad) gen "$o" synth "${len}s" sine "$f" sine mix "$(awk -v f="$f" 'BEGIN{print f*1.5}')" \
           fade q "$((len / 3))s" "${len}s" "$((len / 3))s" gain -18 ;;
    lead) gen "$o" synth "${len}s" square "$f" fade q 0.01 "${len}s" "$((len / 2))s" gain -14 lowpass 1800 ;;
  esac
}
track() {
  local o=$1 secs=$2 slots=$3 voice=$4 total i=0 k=0 files=()
  total=$(samples "$secs")
  for tok in $5; do
    local name=${tok%%:*} span=1
    [ "$name" != "$tok" ] && span=${tok#*:}
    local from=$((i * total / slots)) to=$(((i + span) * total / slots))
    voice_note "$tmp/n_${voice}_$k.wav" "$voice" "$name" "$((to - from))"
    files+=("$tmp/n_${voice}_$k.wav")
    i=$((i + span))
    k=$((k + 1))
  done
  if [ "$i" -ne "$slots" ]; then echo "make-sounds: $o has $i steps, not $slots" >&2; exit 1; fi
  sx "${files[@]}" "$o"
}
# loop NAME SECONDS TRACK...: mixes the voices, adds the room and folds its tail onto the start.
loop() {
  local name=$1 secs=$2 n
  shift 2
  n=$(samples "$secs")
  mixall "$tmp/mix.wav" "$@"
  sx "$tmp/mix.wav" "$tmp/wet.wav" pad 0 3 gain -8 reverb 40 50 70
  sx "$tmp/wet.wav" "$tmp/head.wav" trim 0 "${n}s"
  sx "$tmp/wet.wav" "$tmp/tail.wav" trim "${n}s"
  mixall "$tmp/folded.wav" "$tmp/head.wav" "$tmp/tail.wav"
  finish "$name" "$secs" "$tmp/folded.wav" -4
}

# The map: calm, in A minor, a plucked arpeggio under a bell tune (32 s, 120 beats a minute).
arp_map="A3 E4 A4 C5 A4 E4 C4 E4  F3 C4 F4 A4 F4 C4 A3 C4  C4 G4 C5 E5 C5 G4 E4 G4  G3 D4 G4 B4 G4 D4 B3 D4
         A3 E4 A4 C5 A4 E4 C4 E4  F3 C4 F4 A4 F4 C4 A3 C4  D4 A4 D5 F5 D5 A4 F4 A4  E3 B3 E4 G#4 E4 B3 G#3 B3"
tune_map="E5:3 D5 C5:2 - -  A4:3 C5 F5:2 - -  G5:3 E5 C5:2 - -  D5:3 B4 G4:2 - -
          E5:2 A5:2 G5 E5 - -  F5:2 E5 D5 C5:2 - -  D5:2 F5:2 A5:2 F5 -  G#5:2 B4:2 E5:3 -"
bass_map="A2:2 E2 A2  F2:2 C3 F2  C3:2 G2 C3  G2:2 D3 G2  A2:2 E2 A2  F2:2 C3 F2  D3:2 A2 D3  E2:2 B2 E2"
track "$tmp/t1.wav" 32 64 pluck "$arp_map"
track "$tmp/t2.wav" 32 64 bell "$tune_map"
track "$tmp/t3.wav" 32 32 bass "$bass_map"
loop music_map 32 "$tmp/t1.wav" "$tmp/t2.wav" "$tmp/t3.wav"

# The stage: D minor, driven by an eighth-note bass and a soft beat (32 s, 120 beats a minute).
bass_stage=""
for root in D2 D2 Bb1 Bb1 C2 C2 A1 A1 D2 D2 Bb1 Bb1 C2 C2 A1 A1; do
  hi=$(awk -v n="$root" 'BEGIN { print substr(n, 1, length(n) - 1) (substr(n, length(n)) + 1) }')
  bass_stage+="$root $root $hi $root $root $hi $root $hi "
done
beat_stage=""
for _ in $(seq 16); do beat_stage+="K H K H K H K H "; done
lead_stage="D5:2 F5:2 A5:3 G5  F5:2 E5:2 D5:4  D5:2 F5:2 Bb5:3 A5  G5:2 F5:2 D5:4
            E5:2 G5:2 C6:3 Bb5  A5:2 G5:2 E5:4  C#5:2 E5:2 A5:3 G5  F5:2 E5:2 C#5:4
            D5 F5 A5 D6:2 C6 A5:2  Bb5:2 A5 G5 F5:4  D5 F5 Bb5 D6:2 C6 Bb5:2  A5:2 G5 F5 D5:4
            E5 G5 C6 E6:2 D6 C6:2  Bb5:2 A5 G5 E5:4  C#5 E5 A5 C#6:2 Bb5 A5:2  G5:2 F5 E5 D5:4"
track "$tmp/t1.wav" 32 128 bass "$bass_stage"
track "$tmp/t2.wav" 32 128 pluck "$beat_stage"
track "$tmp/t3.wav" 32 128 lead "$lead_stage"
loop music_stage 32 "$tmp/t1.wav" "$tmp/t2.wav" "$tmp/t3.wav"

# The result: bright C major, a rising arpeggio and a short bell tune (16 s, 120 beats a minute).
arp_result="C4 E4 G4 C5 E5 C5 G4 E4  C4 E4 G4 C5 E5 C5 G4 E4  F3 A3 C4 F4 A4 F4 C4 A3  F3 A3 C4 F4 A4 F4 C4 A3
            G3 B3 D4 G4 B4 G4 D4 B3  G3 B3 D4 G4 B4 G4 D4 B3  C4 E4 G4 C5 E5 C5 G4 E4  C4 G4 C5 G4 C4 G3 C4 -"
tune_result="G5:2 E5:2 C6:4  A5:2 C6:2 F5:4  B5:2 D6:2 G5:4  C6:6 - -"
track "$tmp/t1.wav" 16 64 pluck "$arp_result"
track "$tmp/t2.wav" 16 32 bell "$tune_result"
track "$tmp/t3.wav" 16 16 pad "C3:4 F3:4 G3:4 C3:4"
loop music_result 16 "$tmp/t1.wav" "$tmp/t2.wav" "$tmp/t3.wav"

echo "make-sounds: $(ls "$out"/*.ogg | wc -l) clips in $out"
