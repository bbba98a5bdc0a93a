#!/usr/bin/env bash
# The game measured against the floor SDL itself sets, side by side in one run:
#   1. start to the lobby's first frame and exit, offscreen: the first start (a new profile) and
#      the second (the same profile again), next to zembrit_floor_start;
#   2. under a virtual X server, with SDL's dummy sound driver: the windowed start with sound, to
#      the lobby's first presented frame and exit, the first start (an empty raster folder and a
#      new profile) and the second, next to zembrit_floor_start --window; and the idle window, the
#      game left in the lobby and in the story reader, next to zembrit_floor_loop;
#   3. the whole game started on a generated bank of 100 000 questions: its start, its peak memory
#      and what it keeps resident at the lobby;
#   4. zembrit_bench, every in-process benchmark.
# Builds the bench preset first and prints a compact table; the whole benchmark report is kept in
# build/bench/zembrit_bench.txt.
#
#   bash bench/run.sh
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=$ROOT/build/bench
RUNS=10
IDLE_SECONDS=10
# The lobby's first frame comes a fraction of a second after the start (as the start measures
# show), and its arrival (the face, the stars and the Play button breathing once) is over some
# two seconds later; the idle measure begins after that.
SETTLE_SECONDS=3

# No sound device for anyone: a real one's mixing thread would cost at the device's whim (and
# there is none on CI). The headless game opens none anyway; the windowed one plays the lobby's
# music into the dummy driver, which is the game's own work and stays in its figures.
export SDL_AUDIODRIVER=dummy

WORK=$(mktemp -d)
XVFB_PID=
cleanup() {
    if [ -n "$XVFB_PID" ]; then
        kill "$XVFB_PID" 2>/dev/null || true
        wait "$XVFB_PID" 2>/dev/null || true
    fi
    rm -rf "$WORK"
}
trap cleanup EXIT

build() {
    echo "Building the bench preset into build/bench ..."
    local deps
    deps="$(bash "$ROOT/scripts/build-deps.sh")"
    if ! { cmake --preset bench -DZEMBRIT_DEPS_PREFIX="$deps" &&
        cmake --build --preset bench -j "$(nproc)"; } \
        >"$WORK/build.log" 2>&1; then
        tail -n 40 "$WORK/build.log"
        exit 1
    fi
}

# The median of the numbers on standard input, one a line.
median() {
    sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# Column $2 of the measure lines in file $1.
column_median() {
    awk -v c="$2" '{ print $c }' "$1" | median
}

ratio() {
    awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2fx", (b > 0) ? a / b : 0 }'
}

# --- 1. Start to the lobby's first frame ---------------------------------------------------------

# One line "wall_s cpu_s peak_rss_kb" for a whole run of the command.
measure() {
    "$BUILD/zembrit_measure" "$@" 2>>"$WORK/runs.log"
}

# Three frames reach the lobby's first frame; then out. At the floor's size.
game_start() {
    measure "$BUILD/zembrit" --headless --size 720x1280 --script "$WORK/lobby.script" --prefs "$1"
}

measure_starts() {
    printf 'frames 3\nquit\n' >"$WORK/lobby.script"
    for run in $(seq "$RUNS"); do
        local prefs="$WORK/start-$run.sqlite"
        game_start "$prefs" >>"$WORK/first"
        game_start "$prefs" >>"$WORK/second"
        measure "$BUILD/zembrit_floor_start" >>"$WORK/floor"
    done
}

start_row() {
    awk -v name="$1" -v w="$(column_median "$2" 1)" -v c="$(column_median "$2" 2)" \
        -v m="$(column_median "$2" 3)" \
        'BEGIN { printf "  %-24s %10.1f %10.1f %12.1f\n", name, w * 1000, c * 1000, m / 1024 }'
}

# A row of the figures of file $2 over those of the floor's file $3 (by default the offscreen one).
start_ratio_row() {
    local figures=() floor="${3:-$WORK/floor}"
    for c in 1 2 3; do
        figures+=("$(ratio "$(column_median "$2" "$c")" "$(column_median "$floor" "$c")")")
    done
    printf "  %-24s %10s %10s %12s\n" "$1" "${figures[@]}"
}

report_starts() {
    echo
    echo "Start to the lobby's first frame and exit, offscreen 720x1280 (median of $RUNS)"
    printf "  %-24s %10s %10s %12s\n" "" "wall ms" "CPU ms" "peak RSS MB"
    start_row "zembrit, first start" "$WORK/first"
    start_row "zembrit, second start" "$WORK/second"
    start_row "zembrit_floor_start" "$WORK/floor"
    start_ratio_row "first start / floor" "$WORK/first"
    start_ratio_row "second start / floor" "$WORK/second"
}

# --- 2. The idle window ---------------------------------------------------------------------------

# A virtual X server on a display number it picks itself. Both programs draw through SDL's x11
# driver on it, so what differs is their own work, not a driver's.
start_xvfb() {
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$WORK/display" \
        >"$WORK/xvfb.log" 2>&1 &
    XVFB_PID=$!
    for _ in $(seq 100); do
        if [ -s "$WORK/display" ]; then
            DISPLAY=":$(cat "$WORK/display")"
            export DISPLAY SDL_VIDEODRIVER=x11
            return
        fi
        sleep 0.1
    done
    echo "Xvfb did not start:" >&2
    cat "$WORK/xvfb.log" >&2
    exit 1
}

# Clock ticks of CPU (user and system, all threads) process $1 has used so far.
cpu_ticks() {
    if [ ! -e "/proc/$1/stat" ]; then
        echo "process $1 stopped before its idle time was measured:" >&2
        cat "$WORK/runs.log" >&2
        exit 1
    fi
    sed 's/^.*) //' "/proc/$1/stat" | awk '{ print $12 + $13 }'
}

# Starts the command, lets it settle, then prints the CPU seconds it uses over IDLE_SECONDS of
# wall time and stops it.
idle_cpu() {
    "$@" >>"$WORK/idle.out" 2>>"$WORK/runs.log" &
    local pid=$! tick
    tick=$(getconf CLK_TCK)
    sleep "$SETTLE_SECONDS"
    local before
    before=$(cpu_ticks "$pid")
    sleep "$IDLE_SECONDS"
    local after
    after=$(cpu_ticks "$pid")
    kill -TERM "$pid"
    wait "$pid" || true
    awk -v a="$after" -v b="$before" -v t="$tick" 'BEGIN { printf "%.3f\n", (a - b) / t }'
}

# The windowed start with sound: each first start with a raster folder and a profile of its own,
# the second on the same ones.
measure_window_starts() {
    for run in $(seq "$RUNS"); do
        local cache="$WORK/window-cache-$run" prefs="$WORK/window-start-$run.sqlite"
        for start in first second; do
            XDG_CACHE_HOME="$cache" measure "$BUILD/zembrit" --windowed --size 450x800 \
                --script "$WORK/lobby.script" --prefs "$prefs" >>"$WORK/window-$start"
        done
        measure "$BUILD/zembrit_floor_start" --window >>"$WORK/window-floor"
    done
}

report_window_starts() {
    echo
    echo "Windowed start with sound to the lobby's first frame and exit, 450x800 under Xvfb," \
        "dummy sound driver (median of $RUNS)"
    printf "  %-24s %10s %10s %12s\n" "" "wall ms" "CPU ms" "peak RSS MB"
    start_row "zembrit, first start" "$WORK/window-first"
    start_row "zembrit, second start" "$WORK/window-second"
    start_row "floor_start --window" "$WORK/window-floor"
    start_ratio_row "first start / floor" "$WORK/window-first" "$WORK/window-floor"
    start_ratio_row "second start / floor" "$WORK/window-second" "$WORK/window-floor"
}

measure_idle() {
    # Opens the story reader, then leaves it be past the measure.
    printf 'frames 3\ntap 0/1\nwait %s\n' "$((SETTLE_SECONDS + IDLE_SECONDS + 5))" \
        >"$WORK/story.script"
    for run in $(seq "$RUNS"); do
        idle_cpu "$BUILD/zembrit" --windowed --prefs "$WORK/idle-$run.sqlite" >>"$WORK/idle-game"
        idle_cpu "$BUILD/zembrit" --windowed --prefs "$WORK/idle-story-$run.sqlite" \
            --script "$WORK/story.script" >>"$WORK/idle-story"
        # Alive past the second sample, then stopped like the game.
        idle_cpu "$BUILD/zembrit_floor_loop" $((SETTLE_SECONDS + IDLE_SECONDS + 5)) \
            >>"$WORK/idle-floor"
    done
}

idle_row() {
    local cpu
    cpu=$(median <"$2")
    awk -v name="$1" -v c="$cpu" -v s="$IDLE_SECONDS" \
        'BEGIN { printf "  %-24s %10.2f %10.1f\n", name, c, 100 * c / s }'
}

report_idle() {
    local renderer
    renderer=$(awk '/^renderer/ { print $2; exit }' "$WORK/idle.out")
    echo
    echo "Idle window 450x800, $IDLE_SECONDS s under Xvfb" \
        "(x11, renderer ${renderer:-unknown}; median of $RUNS)"
    printf "  %-24s %10s %10s\n" "" "CPU s" "CPU %"
    idle_row "zembrit, lobby" "$WORK/idle-game"
    idle_row "zembrit, story reader" "$WORK/idle-story"
    idle_row "zembrit_floor_loop" "$WORK/idle-floor"
    printf "  %-24s %10s\n" "lobby / floor" \
        "$(ratio "$(median <"$WORK/idle-game")" "$(median <"$WORK/idle-floor")")"
    printf "  %-24s %10s\n" "story reader / floor" \
        "$(ratio "$(median <"$WORK/idle-story")" "$(median <"$WORK/idle-floor")")"
}

# --- 3. A bank of 100 000 questions -------------------------------------------------------------

LARGE_BANK=100000

# The resident memory, in kilobytes, of the game on the large bank once its lobby is up: driven
# through a pipe, so that it waits at the lobby while it is measured.
resident_at_lobby() {
    local pipe="$WORK/pipe" out="$WORK/lobby.out"
    rm -f "$pipe" "$out"
    mkfifo "$pipe"
    "$BUILD/zembrit" --headless --size 720x1280 --assets "$WORK/large-assets" --script - \
        --prefs "$1" <"$pipe" >"$out" 2>>"$WORK/runs.log" &
    local pid=$!
    exec 4>"$pipe"
    printf 'frames 3\nscreen\n' >&4
    until grep -q __LOBBY__ "$out" 2>/dev/null; do
        sleep 0.05
    done
    awk '/^VmRSS/ { print $2 }' "/proc/$pid/status"
    printf 'quit\n' >&4
    exec 4>&-
    wait "$pid"
}

measure_large_bank() {
    cp -r "$BUILD/assets" "$WORK/large-assets"
    "$BUILD/zembrit_make_bank" "$LARGE_BANK" >"$WORK/large-assets/Data/questions.json"
    for run in $(seq "$RUNS"); do
        measure "$BUILD/zembrit" --headless --size 720x1280 --assets "$WORK/large-assets" \
            --script "$WORK/lobby.script" --prefs "$WORK/large-$run.sqlite" >>"$WORK/large"
        resident_at_lobby "$WORK/large-$run.sqlite" >>"$WORK/large-resident"
    done
}

report_large_bank() {
    echo
    echo "The game started on a bank of $LARGE_BANK questions, offscreen 720x1280 (median of $RUNS)"
    printf "  %-24s %10s %10s %12s %12s\n" "" "wall ms" "CPU ms" "peak RSS MB" "at lobby MB"
    awk -v w="$(column_median "$WORK/large" 1)" -v c="$(column_median "$WORK/large" 2)" \
        -v m="$(column_median "$WORK/large" 3)" -v r="$(median <"$WORK/large-resident")" \
        'BEGIN { printf "  %-24s %10.1f %10.1f %12.1f %12.1f\n", "zembrit", w * 1000, c * 1000,
                 m / 1024, r / 1024 }'
}

# --- 4. In-process benchmarks ---------------------------------------------------------------------

run_benchmarks() {
    echo "Running zembrit_bench ..."
    "$BUILD/zembrit_bench" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
        --benchmark_color=false >"$BUILD/zembrit_bench.txt" 2>&1
}

# The median CPU time of each benchmark and its spread over the repetitions.
report_benchmarks() {
    echo
    echo "zembrit_bench, CPU time (median of 5 repetitions; full report in build/bench/zembrit_bench.txt)"
    printf "  %-40s %14s %8s\n" "" "CPU" "cv"
    awk '
        /_median / { name = substr($1, 1, length($1) - 7); order[++n] = name; cpu[name] = $4 " " $5 }
        /_cv /     { cv[substr($1, 1, length($1) - 3)] = $4 " %" }
        END { for (i = 1; i <= n; ++i) printf "  %-40s %14s %8s\n", order[i], cpu[order[i]], cv[order[i]] }
    ' "$BUILD/zembrit_bench.txt"
}

build
echo "Measuring $RUNS starts ..."
measure_starts
start_xvfb
echo "Measuring $RUNS windowed starts with sound ..."
measure_window_starts
echo "Measuring $RUNS idle windows of $IDLE_SECONDS s ..."
measure_idle
echo "Measuring $RUNS starts on a bank of $LARGE_BANK questions ..."
measure_large_bank
run_benchmarks
report_starts
report_window_starts
report_idle
report_large_bank
report_benchmarks
