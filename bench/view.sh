#!/bin/sh
# bench/view.sh <build-dir> [rounds]: the whole program against feh, qimgv
# and a bare Qt program (bench/view_qlabel.cpp: a QLabel showing the picture,
# Qt's own floor) under Xvfb, in the same run: the time from the start to the
# shown picture for a 6000 x 4000 and an 800 x 600 JPEG, and each program's
# peak resident memory. Run through scripts/bench.sh view.
#
# view_probe watches the screen the same way for every program (see
# view_probe.cpp). "first" is the first screen with the picture on it,
# "full" the first with all of it: the same for feh and qimgv; for our program
# the picture comes in through its transition effect (half a second), so
# "full" is about 500 ms after "first". "processor" is the processor time the
# program had used at "first" (all its threads), which other work on the
# machine changes less than the times. The table shows medians over the
# rounds, and each time as a ratio to the bare Qt program's ("/ Qt") and to
# feh's; each round runs the programs in turn, in a rotating order.
# BILDAX_VIEW_BASELINE=<an earlier build's bildax> adds that build as a
# fourth program, "baseline", for a before-and-after table.
set -eu
build="$(cd "$1" && pwd)"
rounds="${2:-${BILDAX_VIEW_ROUNDS:-9}}"
cd "$(dirname "$0")/.."

# The peers and the probe's X library: only this benchmark needs them.
need=""
for p in feh qimgv libx11-dev; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || need="$need $p"
done
if [ -n "$need" ]; then
    if [ "$(id -u)" -eq 0 ]; then SUDO=""; else SUDO="sudo"; fi
    $SUDO apt-get update -qq
    # shellcheck disable=SC2086
    $SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $need
fi
cmake "$build" >/dev/null # finds Xlib when it came just now
cmake --build "$build" --target view_probe view_qlabel bildax >/dev/null

probe="$build/bin/view_probe"
bildax="$build/bin/bildax"
qlabel="$build/bin/view_qlabel"
for b in "$probe" "$bildax" "$qlabel"; do
    [ -x "$b" ] || { echo "view: $b missing" >&2; exit 1; }
done

work="$(mktemp -d)"
xvfb=""
cleanup() {
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT INT TERM

# Photo-like pictures of one strong colour (see view_probe.cpp): a gradient
# with grain, JPEG quality 90, 4:2:0.
for size in 6000x4000 800x600; do
    convert -size "$size" gradient:'#e040a0-#a020e0' -attenuate 0.6 +noise Gaussian \
        -quality 90 -sampling-factor 2x2 "$work/$size.jpg"
done

# A screen of its own, and a home without settings for the peers.
mkdir -p "$work/home" "$work/runtime" "$work/program"
chmod 700 "$work/runtime"
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$work/display")"
export HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime" XDG_CONFIG_HOME="$work/home/.config"
# Our program keeps its settings beside itself: a copy in a folder of its own,
# so that no settings of an earlier run (a password, say) take part.
cp "$bildax" "$build/bin/libuucode.so" "$work/program/" 2>/dev/null || cp "$bildax" "$work/program/"
programs="bildax qlabel feh qimgv"
if [ -n "${BILDAX_VIEW_BASELINE:-}" ]; then
    mkdir -p "$work/baseline"
    cp "$BILDAX_VIEW_BASELINE" "$work/baseline/bildax"
    programs="$programs baseline"
fi

run() { # run <name> <picture>: one probe line, or "fail"
    case "$1" in
    bildax) set -- "$work/program/bildax" "$2" ;;
    baseline) set -- "$work/baseline/bildax" "$2" ;;
    qlabel) set -- "$qlabel" "$2" ;;
    feh) set -- feh "$2" ;;
    qimgv) set -- qimgv "$2" ;;
    esac
    "$probe" --settle 1500 -- "$@" 2>/dev/null || echo fail
}

load_before="$(cut -d' ' -f1 /proc/loadavg)"
for picture in 6000x4000 800x600; do
    for p in $programs; do run "$p" "$work/$picture.jpg" >/dev/null; done # warm the caches
    for r in $(seq "$rounds"); do
        order="$programs"
        for _ in $(seq "$r"); do order="$(echo "$order" | awk '{for (i = 2; i <= NF; ++i) printf "%s ", $i; print $1}')"; done
        for p in $order; do
            echo "$picture $p $(run "$p" "$work/$picture.jpg")" >>"$work/results"
        done
    done
done

median() { sort -n | awk '{v[NR] = $1} END {if (NR == 0) print "-"; else if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
stat() { # stat <picture> <program> <column>
    awk -v pic="$1" -v prog="$2" -v col="$3" '$1 == pic && $2 == prog && $3 != "fail" {print $col}' \
        "$work/results" | median
}

echo
echo "$(nproc) hardware threads, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ *//'), load average $load_before at the start and $(cut -d' ' -f1 /proc/loadavg) at the end; Xvfb 1920 x 1080; medians of $rounds rounds"
echo
echo "| picture | program | first ms | whole ms | first / Qt | first / feh | whole / Qt | whole / feh | processor ms | peak MiB | peak / qimgv |"
echo "|---|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|"
for picture in 6000x4000 800x600; do
    feh_first="$(stat "$picture" feh 3)"
    feh_full="$(stat "$picture" feh 4)"
    qt_first="$(stat "$picture" qlabel 3)"
    qt_full="$(stat "$picture" qlabel 4)"
    qimgv_peak="$(stat "$picture" qimgv 5)"
    for p in $programs; do
        first="$(stat "$picture" "$p" 3)"
        full="$(stat "$picture" "$p" 4)"
        peak="$(stat "$picture" "$p" 5)"
        cpu="$(stat "$picture" "$p" 6)"
        fails="$(awk -v pic="$picture" -v prog="$p" '$1 == pic && $2 == prog && $3 == "fail"' "$work/results" | wc -l)"
        awk -v pic="$picture" -v p="$p" -v first="$first" -v full="$full" -v peak="$peak" \
            -v cpu="$cpu" -v ff="$feh_first" -v fw="$feh_full" -v qf="$qt_first" \
            -v qw="$qt_full" -v qp="$qimgv_peak" -v fails="$fails" 'BEGIN {
                note = fails > 0 ? " (" fails " failed)" : ""
                name = p == "qlabel" ? "bare Qt" : p
                printf "| %s | %s%s | %.0f | %.0f | %.2f | %.2f | %.2f | %.2f | %.0f | %.0f | %.2f |\n",
                    pic, name, note, first, full, first / qf, first / ff, full / qw, full / fw,
                    cpu, peak / 1024, peak / qp }'
    done
done
