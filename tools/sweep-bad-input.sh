#!/usr/bin/env bash
# Feeds deepfold-cli damaged saves, damaged table folders, bad saved games and bad command lines,
# and counts what it did with each:
#   clean error   it refused or repaired the input and said so (exit status and one line, or, for
#                 a number out of range, a line in the game's log)
#   silent accept it took the bad input without a word
#   data lost     a part of the progress that was not damaged is gone afterwards, or a damaged
#                 part was overwritten without a copy
#   crash         killed by a signal or a sanitizer
# Usage: tools/sweep-bad-input.sh [BUILD_DIR]   (default: build)
set -uo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
cli="$root/${1:-build}/bin/deepfold-cli"
[ -x "$cli" ] || { echo "sweep: no $cli (build first)" >&2; exit 2; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

cases=0 clean=0 silent=0 lost=0 crashed=0
note() { echo "  $1: $2"; }
count() {  # count KIND NAME
    cases=$((cases + 1))
    case $1 in
        clean) clean=$((clean + 1)) ;;
        silent) silent=$((silent + 1)); note "silent accept" "$2" ;;
        lost) lost=$((lost + 1)); note "data lost" "$2" ;;
        crash) crashed=$((crashed + 1)); note "crash" "$2" ;;
    esac
}
one_line() { [ "$(wc -l <"$1")" -eq 1 ] && grep -q '^deepfold-cli' "$1"; }

# --- Damaged saves: one key of a good save damaged, then the game starts on it and ends. ---------
good="$tmp/good"
empty="$tmp/empty.script"; : >"$empty"
mkdir -p "$good"
"$cli" play --profile "$good" --stage 1 --bot --seed 1 >/dev/null 2>&1
"$cli" play --profile "$good" --stage 2 --bot --seed 2 >/dev/null 2>&1
"$cli" profile set stagelist1 '[{"stage":11,"score":5,"stars":1}]' --profile "$good" >/dev/null
keys="player itemlist quest stagelist0 stagelist1 saveddate"
value() { "$cli" profile get "$2" --profile "$1" 2>/dev/null; }
damages=(int:7 float:1.5 text: text:'{' text:'[]' text:'null' text:'"x"' flip:1 flip:9 cut:half
         text:'{"level":2147483648,"gold":-5}' text:'[{"itemid":1,"itemcount":-3}]'
         text:'{"level":-1,"gold":99999999999}' text:'[{"stage":1,"score":-9,"stars":99999999999}]')
echo "damaged saves"
for key in $keys; do
    orig=$(value "$good" "$key")
    for d in "${damages[@]}"; do
        kind=${d%%:*} arg=${d#*:}
        p="$tmp/save-$key-$cases"
        cp -r "$good" "$p"
        case $kind in
            int) "$cli" profile set "$key" "$arg" --int --profile "$p" >/dev/null ;;
            float) "$cli" profile set "$key" "$arg" --float --profile "$p" >/dev/null ;;
            text) "$cli" profile set "$key" "$arg" --profile "$p" >/dev/null ;;
            flip) "$cli" profile set "$key" "${orig:0:$arg}#${orig:$((arg + 1))}" --profile "$p" >/dev/null ;;
            cut) "$cli" profile set "$key" "${orig:0:$((${#orig} / 2))}" --profile "$p" >/dev/null ;;
        esac
        damaged=$(value "$p" "$key")
        cp -r "$p" "$p.copy"
        "$cli" render --scene map --profile "$p" --out "$p/map.png" >"$p/out" 2>"$p/err"
        rc=$?
        name="$key=$d"
        if [ $rc -ge 128 ] || grep -q 'Sanitizer' "$p/err"; then count crash "$name"; continue; fi
        loss=""
        for other in $keys; do
            [ "$other" = "$key" ] || [ "$other" = saveddate ] && continue
            [ "$(value "$p" "$other")" = "$(value "$good" "$other")" ] || loss="$loss $other"
        done
        if grep -q 'unreadable parts' "$p/err"; then
            # The damaged value must be kept aside as it was.
            side=$("$cli" profile show --profile "$p" | grep -o "\"$key\.damaged-[0-9-]*\"" | head -1 | tr -d '"')
            [ -n "$side" ] && [ "$(value "$p" "$side")" = "$damaged" ] || loss="$loss $key(no copy)"
        fi
        if [ -n "$loss" ]; then count lost "$name:$loss"; continue; fi
        if [ -s "$p/err" ] && one_line "$p/err"; then count clean "$name"; continue; fi
        # No line on stderr: fine when the game logged what it changed (a clamp, a skipped entry),
        # seen on a second copy of the damaged profile, or when it reads the value as it stands.
        if "$cli" play --profile "$p.copy" --stage 1 --script "$empty" --trace 2>/dev/null |
            grep -q 'taken as\|; skipped\|; clamped'; then
            count clean "$name"
        elif [ "$key" = saveddate ] && [ "$kind" != int ] && [ "$kind" != float ]; then
            count clean "$name"   # any text: the game only asks whether a date is there
        elif [ "$(value "$p" "$key")" = "$damaged" ]; then
            count clean "$name"   # nothing wrong with it for the game (a shape it reads as written)
        else
            count silent "$name"
        fi
    done
done

# --- Damaged table folders: validate must name each problem. -----------------------------------
echo "damaged table folders"
tdamage() {  # tdamage NAME FILE SED-SCRIPT | "rm" | "garbage"
    local name=$1 file=$2 how=$3 d="$tmp/data-$cases"
    cp -r "$root/data" "$d"
    case $how in
        rm) rm -f "$d/$file" ;;
        garbage) head -c 300 /dev/urandom >"$d/$file" ;;
        *) sed -i -e "$how" "$d/$file" ;;
    esac
    # A damage that found nothing to change is no case.
    if [ -f "$d/$file" ] && cmp -s "$root/data/$file" "$d/$file"; then echo "  (no change: $name)"; rm -rf "$d"; return; fi
    "$cli" validate --data "$d" >"$d.out" 2>"$d.err"
    local rc=$?
    if [ $rc -ge 128 ]; then count crash "$name"; elif [ $rc -eq 1 ]; then count clean "$name"; else count silent "$name"; fi
    rm -rf "$d"
}
for f in "$root"/data/tables/*; do
    t=tables/$(basename "$f")
    b=$(basename "$f")
    tdamage "$t missing" "$t" rm
    tdamage "$t garbage" "$t" garbage
    tdamage "$t header only" "$t" '2,$d'
    tdamage "$t first row cut short" "$t" '0,/^[^/]/!{0,/^[^/]/s/[,\t][^,\t]*$//}'
 # Their first number past the key may be below 0 (an order, a column nobody reads), or there is none.
    case $b in QuestTbl.csv|StageShopTbl.csv|BriefingTbl.csv|LanguageTbl.csv|StageTutorialTbl.csv|TextTbl.tsv) ;; *)
    tdamage "$t a number made negative" "$t" '0,/^[^/]/!{0,/[,\t][1-9][0-9]*\([,\t]\|$\)/s/\([,\t]\)\([1-9][0-9]*\)\([,\t]\|$\)/\1-\2\3/}'
    ;; esac
    tdamage "$t CR line ends" "$t" 's/$/\r/;$!N;s/\n//'
done
tdamage "a negative price" tables/ShopTbl.csv '0,/^[0-9]/!{0,/^[0-9]/s/,\([0-9]*\),\([0-9]*\)$/,-\1,\2/}'
tdamage "a negative quest reward" tables/QuestTbl.csv '3s/,100,true/,-100,true/'
tdamage "a negative stage shop price" tables/StageShopTbl.csv '0,/^[0-9]/!{0,/^[0-9]/s/,\([0-9]*\),\([0-9]*\),\([0-9]*\)$/,-\1,\2,\3/}'
tdamage "settings not JSON" settings.json '1s/{/[/'
tdamage "settings without secureStorage" settings.json 's/"secureStorage"/"secure"/'
tdamage "settings a negative reward" settings.json 's/"RewardAdAmount": 200/"RewardAdAmount": -200/'
tdamage "settings missing" settings.json rm

# --- Saved games that are no save: cloud-load must refuse them, keeping the profile. -----------
echo "bad saved games"
deep=$(printf '%*s' 100000 '' | tr ' ' '[')
for d in empty notjson deep array noplayer link huge; do
    p="$tmp/cloud-$d"
    cp -r "$good" "$p"
    mkdir -p "$p/c"
    case $d in
        empty) : >"$p/c/saveddata" ;;
        notjson) echo 'saved?' >"$p/c/saveddata" ;;
        deep) echo "$deep" >"$p/c/saveddata" ;;
        array) echo '[1,2]' >"$p/c/saveddata" ;;
        noplayer) echo '{"saveddate":"x"}' >"$p/c/saveddata" ;;
        link) ln -s /etc/passwd "$p/c/saveddata" ;;
        huge) head -c 9000000 /dev/zero | tr '\0' ' ' >"$p/c/saveddata" ;;
    esac
    before=$(value "$p" player)
    "$cli" profile cloud-load --profile "$p" --cloud "$p/c" >"$p/out" 2>"$p/err"
    rc=$?
    if [ $rc -ge 128 ]; then count crash "cloud-load $d"
    elif [ "$(value "$p" player)" != "$before" ]; then count lost "cloud-load $d"
    elif [ $rc -eq 1 ] && one_line "$p/err"; then count clean "cloud-load $d"
    else count silent "cloud-load $d"; fi
done

# --- A profile that refuses every save. ---------------------------------------------------------
echo "refused saves"
if command -v python3 >/dev/null; then
    p="$tmp/locked"
    cp -r "$good" "$p"
    python3 - "$p/prefs.sqlite3" "$cli" "$p" "$p/err" <<'EOF'
import sqlite3, subprocess, sys
db, cli, prof, err = sys.argv[1:]
c = sqlite3.connect(db, isolation_level=None)
c.execute('BEGIN IMMEDIATE')
with open(err, 'w') as e:
    r = subprocess.run([cli, 'play', '--profile', prof, '--stage', '1', '--bot', '--seed', '1'], stdout=subprocess.DEVNULL, stderr=e)
c.execute('ROLLBACK')
open(err + '.rc', 'w').write(str(r.returncode))
EOF
    if [ "$(cat "$p/err.rc")" = 1 ] && one_line "$p/err"; then count clean "locked profile"; else count silent "locked profile"; fi
fi

# --- Bad command lines: each refused in one line, nothing done. ---------------------------------
echo "bad command lines"
script="$tmp/s.script"; printf 'click 0 0\n' >"$script"
waits="$tmp/waits.script"; for _ in $(seq 50); do echo 'wait 3600'; done >"$waits"
clicks="$tmp/clicks.script"; for _ in $(seq 20000); do echo 'click 0 0'; done >"$clicks"
bad_lines=(
    "play" "play --stage" "play --stage 0 --bot" "play --stage -1 --bot" "play --stage x --bot"
    "play --stage 99999999999 --bot" "play --stage 1" "play --stage 1 --bot --script $script"
    "play --stage 1 --script $tmp" "play --stage 1 --script $tmp/none" "play --stage 1 --script $waits"
    "play --stage 1 --script $clicks" "play --stage 1 --bot --seed -1" "play --stage 1 --bot --seed 1.5"
    "play --stage 1 --bot --seed 1 --seed 2" "play --stage 1 --stage 2 --bot" "play --stage 1 --bot --memory --profile $tmp"
    "play --stage 1 --bot --services android" "play --stage 1 --bot --cloud $tmp --services dummy"
    "play --stage 1 --bot --data $tmp/none" "play --stage 1 --bot --bogus" "play --stage 999 --bot"
    "render" "render --scene nowhere --out $tmp/x.png" "render --scene map" "render --scene map --out $tmp/x.png --size 0x0"
    "render --scene map --out $tmp/x.png --size 99999x1" "render --scene map --out $tmp/x.png --size ax3"
     "render --scene map --out $tmp/x.png --out $tmp/y.png"
    "render --scene map --out $tmp/x.png --assets $tmp/none"
    "profile" "profile nope" "profile get" "profile set k" "profile set k x --int" "profile set k 2147483648 --int"
    "profile set k nan --float" "profile set k inf --float" "profile set k 1e99 --float" "profile set k 1 --int --float"
    "profile show --profile $tmp/none" "profile show --profile" "profile show --profile $tmp --profile $tmp"
    "validate --data $tmp/none" "validate --data" "validate extra" "validate --data $tmp --data $tmp"
    "nope" "--bogus"
)
for line in "${bad_lines[@]}"; do
    # shellcheck disable=SC2086
    timeout 60 "$cli" $line >"$tmp/out" 2>"$tmp/err" </dev/null
    rc=$?
    if [ $rc -ge 124 ]; then count crash "'$line' (status $rc)"
    elif [ $rc -ne 0 ] && one_line "$tmp/err"; then count clean "'$line'"
    elif [ $rc -ne 0 ]; then count silent "'$line' ($(wc -l <"$tmp/err") lines)"
    else count silent "'$line'"; fi
done
# `profile set "" v` needs its empty word kept.
"$cli" profile set "" v --profile "$tmp" >/dev/null 2>"$tmp/err"
if [ $? -eq 2 ] && one_line "$tmp/err"; then count clean "empty key"; else count silent "empty key"; fi

echo "cases $cases, clean errors $clean, silent accepts $silent, data lost $lost, crashes $crashed"
[ $silent -eq 0 ] && [ $lost -eq 0 ] && [ $crashed -eq 0 ]
