#!/usr/bin/env bash
# Builds every sound clip of the game into assets/Sounds/ from nothing but
# sox (with libsox-fmt-all for Vorbis) and espeak-ng.
#
#   tools/make_sounds.sh                    # from any directory
#   SOX_VERBOSITY=2 tools/make_sounds.sh    # also show sox's clipping warnings
#
# The output is reproducible: sox runs with -R (fixed seed for noise, dither
# and the Ogg stream serial), and everything else is plain arithmetic, so two
# runs give byte-identical files.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
OUT="$ROOT/assets/Sounds"
SR=44100

for tool in sox espeak-ng; do
  command -v "$tool" >/dev/null || { echo "make_sounds: $tool not found" >&2; exit 1; }
done

TMP="$(mktemp -d)"
trap 'rm -rf "$TMP"' EXIT
cd "$TMP"
mkdir -p "$OUT"

# Scratch files are mono 32-bit float: no dither, no rounding between steps.
W=(-r "$SR" -c 1 -e floating-point -b 32)
sx() { sox -R -V"${SOX_VERBOSITY:-1}" "$@"; }

# Synth output is full scale; everything is made 10 dB down so filters and
# mixes have headroom. emit() brings the finished clip back up.
HEAD=0.3

# gen OUT "DUR WAVE FREQ [OFFSET PHASE]" [EFFECTS...] : one oscillator or noise.
# The rate must sit before -n, otherwise synth runs at 48 kHz and gets resampled.
gen() {
  local out=$1 args=$2; shift 2
  # shellcheck disable=SC2086  # the synth arguments are a word list on purpose
  sx "${W[@]}" -n "$out" synth $args vol "$HEAD" "$@"
}

# tones OUT DUR "WAVE,FREQ,GAIN ..." [EFFECTS...] : several oscillators summed.
# synth puts one oscillator on each channel; remix adds them up with gains.
tones() {
  local out=$1 dur=$2 list=$3 tok w f g i=0
  shift 3
  local osc=() sum=""
  for tok in $list; do
    IFS=, read -r w f g <<<"$tok"
    i=$((i + 1)); osc+=("$w" "$f"); sum+="${sum:+,}${i}v$(awk -v g="$g" -v h="$HEAD" 'BEGIN{print g * h}')"
  done
  sx -r "$SR" -c "$i" -n "${W[@]}" "$out" synth "$dur" "${osc[@]}" remix "$sum" "$@"
}

# fx IN OUT EFFECTS... : run an effect chain on a scratch file.
fx() { local in=$1 out=$2; shift 2; sx "$in" "${W[@]}" "$out" "$@"; }

# mix OUT FILE VOL [FILE VOL]... : sum files (padded to the longest) with gains.
mix() {
  local out=$1; shift
  local args=()
  while (($#)); do args+=(-v "$2" "$1"); shift 2; done
  sx -m "${args[@]}" "${W[@]}" "$out"
}

# at OUT IN SECONDS : IN delayed by SECONDS of silence, for laying out events.
at() { fx "$2" "$1" pad "$3" 0; }

# join OUT FILES... : play files one after another.
join() { local out=$1; shift; sx "$@" "${W[@]}" "$out"; }

# hz NOTE : equal-tempered frequency of a note name such as C4, F#3 or Bb5.
hz() {
  awk -v n="$1" 'BEGIN {
    s = index("C D EF G A B", substr(n, 1, 1)) - 1; r = substr(n, 2)
    if (substr(r, 1, 1) == "#") { s++; r = substr(r, 2) }
    else if (substr(r, 1, 1) == "b") { s--; r = substr(r, 2) }
    printf "%.4f", 440 * 2 ^ ((s + 12 * (r + 1) - 69) / 12) }'
}

# glide OUT WAVE "T:F T:F ..." : one oscillator following a piecewise-linear
# pitch curve (T seconds, F Hz). Each piece starts on the phase the previous
# one ended on, so the joins are seamless; that is what makes slides, vibrato
# and wobbles possible with synth's plain start:end sweeps.
glide() {
  local out=$1 wave=$2 pts=$3 i=0 n f1 f2 ph
  local parts=()
  while read -r n f1 f2 ph; do
    gen "g$i.wav" "${n}s $wave $f1:$f2 0 $ph"
    parts+=("g$i.wav"); i=$((i + 1))
  done < <(awk -v sr="$SR" -v pts="$pts" 'BEGIN {
    m = split(pts, p, " "); cyc = 0
    for (k = 1; k < m; k++) {
      split(p[k], a, ":"); split(p[k + 1], b, ":")
      len = int(b[1] * sr + 0.5) - int(a[1] * sr + 0.5)
      if (len <= 0) continue
      printf "%d %.4f %.4f %.6f\n", len, a[2], b[2], (cyc - int(cyc)) * 100
      cyc += (a[2] + b[2]) / 2 * len / sr
    } }')
  join "$out" "${parts[@]}"
  rm -f "${parts[@]}"
}

# curve DUR STEP EXPR : "T:F" points every STEP seconds for F = EXPR(t, u),
# where u = t / DUR runs from 0 to 1. Feeds glide with vibratos and wobbles.
curve() {
  awk -v d="$1" -v st="$2" "BEGIN { pi = 3.14159265358979
    for (i = 0; i * st < d + st / 2; i++) { t = (i * st > d) ? d : i * st; u = t / d
      printf \"%.5f:%.3f \", t, ($3) } }"
}

# say OUT "TEXT" VOICE SPEED PITCH [EFFECTS...] : Vietnamese speech at our
# rate, the silence around it cut off (with tiny fades, as the cuts land
# mid-wave), then EFFECTS applied.
say() {
  local out=$1 text=$2 voice=$3 speed=$4 pitch=$5; shift 5
  espeak-ng -v "$voice" -s "$speed" -p "$pitch" -a 180 -w say.wav "$text"
  sx -v "$HEAD" say.wav "${W[@]}" said.wav highpass 80 \
    silence 1 0.005 -40d reverse silence 1 0.005 -40d reverse
  fx said.wav "$out" fade 0.004 -0 0.02 "$@"
}

# bell OUT FREQ DECAY : a struck-metal tone; the slightly stretched partials
# keep it from sounding like an organ.
bell() {
  local f=$2 d=$3
  tones "$1" "$d" "$(awk -v f="$f" 'BEGIN {
      printf "sine,%.3f,0.6 sine,%.3f,0.25 sine,%.3f,0.1 sine,%.3f,0.05", f, f * 2.01, f * 3.03, f * 4.2 }')" \
    fade l 0.002 "$d" "$(awk -v d="$d" 'BEGIN{print d - 0.003}')"
}

# emit IN NAME : de-pop, normalise to -3 dBFS peak, encode as Vorbis q3.
emit() {
  sx "$1" -r "$SR" -C 3 "$OUT/$2.ogg" gain -3 highpass 25 fade 0.003 -0 0.015 norm -3
  echo "  $2.ogg"
}

# Seconds arithmetic for the layouts below.
calc() { awk "BEGIN { print $* }"; }
len_of() { sox --i -D "$1"; }

echo "Writing sounds to $OUT"

# --- click: a tiny falling tick plus a few milliseconds of bright noise ------
gen c_tone.wav "0.04 sine 2600:1400" fade q 0 0.04 0.038
gen c_snap.wav "0.006 whitenoise" highpass 2500 fade q 0 0.006 0.005
mix c.wav c_tone.wav 1 c_snap.wav 0.7
emit c.wav click

# --- punch: a falling low thump under a short, dirty smack ------------------
gen p_body.wav "0.32 sine 170/42" fade p 0.001 0.32 0.3
gen p_sub.wav "0.22 triangle 90/40" fade q 0.002 0.22 0.2
gen p_smack.wav "0.07 pinknoise" lowpass 2200 highpass 300 fade q 0.001 0.07 0.068
gen p_snap.wav "0.008 whitenoise" highpass 1500 fade 0 0.008 0.007
mix p_mix.wav p_body.wav 1 p_sub.wav 0.6 p_smack.wav 0.9 p_snap.wav 0.4
fx p_mix.wav p.wav overdrive 20 20 gain -6 lowpass 5000
emit p.wav punch

# --- a_du: a squeaky, slightly hurried "á đù" ------------------------------
say ad_v.wav "Á đù!" vi 140 70 pitch 650 tempo 1.12
fx ad_v.wav ad.wav echo 0.8 0.6 60 0.25
emit ad.wav a_du

# --- wrong_1: muted trombone sliding down, "wah wah wah waaah" -------------
# Four notes a semitone apart; each starts a little sharp and leans in, the
# last one wobbles and sags. A dark and a bright layer with different
# envelopes give the opening "wah" of a plunger mute.
tb_note() { # OUT PITCH-POINTS DUR
  local d=$3
  glide tb_s.wav sawtooth "$2"
  glide tb_q.wav square "$2"
  mix tb_raw.wav tb_s.wav 0.7 tb_q.wav 0.3
  fx tb_raw.wav tb_dark.wav lowpass 500 lowpass 900 fade q 0.03 "$d" 0.08
  fx tb_raw.wav tb_bright.wav lowpass 1800 fade h 0.12 "$d" "$(calc "$d" - 0.12)"
  mix "$1" tb_dark.wav 1 tb_bright.wav 0.9
}
tb_note tb1.wav "0:305 0.06:293.7 0.36:292" 0.36
tb_note tb2.wav "0:288 0.06:277.2 0.36:276" 0.36
tb_note tb3.wav "0:272 0.06:261.6 0.36:260" 0.36
tb_note tb4.wav "$(curve 1.2 0.01 "(257 - 12 * u * u) * (1 + (t > 0.18 ? 0.018 * sin(2 * pi * 5.5 * (t - 0.18)) : 0))")" 1.2
at tb2d.wav tb2.wav 0.42
at tb3d.wav tb3.wav 0.84
at tb4d.wav tb4.wav 1.26
mix w1.wav tb1.wav 1 tb2d.wav 1 tb3d.wav 1 tb4d.wav 1
emit w1.wav wrong_1

# --- wrong_2: a wet raspberry ----------------------------------------------
glide rz_tone.wav sawtooth "$(curve 0.85 0.01 "(88 - 18 * u) * (1 + 0.06 * sin(2 * pi * 11 * t))")"
gen rz_noise.wav "0.85 brownnoise"
mix rz_mix.wav rz_tone.wav 0.8 rz_noise.wav 0.5
fx rz_mix.wav w2.wav tremolo 31 85 overdrive 30 15 gain -6 lowpass 2600 highpass 70 \
  fade q 0.03 0.85 0.25
emit w2.wav wrong_2

# --- wrong_3: "Ngu quá!" in a chipmunk voice, then a cheeky up-down whistle -
say w3_v.wav "Ngu quá!" vi 150 60 pitch 800 tempo 1.15
glide w3_w.wav sine "$(curve 0.35 0.005 "(u < 0.4 ? 700 + 1300 * u / 0.4 : 2000 - 1500 * (u - 0.4) / 0.6)")"
fx w3_w.wav w3_wf.wav fade q 0.02 0.35 0.1
at w3_wd.wav w3_wf.wav "$(calc "$(len_of w3_v.wav)" + 0.05)"
mix w3.wav w3_v.wav 1 w3_wd.wav 0.35
emit w3.wav wrong_3

# --- wrong_4: a slow, droopy "Sai rồi nhé!" and a sad tuba "bwaa-bwaaa" ----
say w4_v.wav "Sai rồi nhé!" vi 130 40 pitch -450 tempo 0.95
glide tu1.wav sawtooth "0:116.5 0.35:110"
glide tu2.wav sawtooth "$(curve 0.8 0.01 "(103.8 - 8 * u * u) * (1 + 0.015 * sin(2 * pi * 5 * t))")"
fx tu1.wav tu1f.wav lowpass 600 fade q 0.04 0.35 0.12
fx tu2.wav tu2f.wav lowpass 600 fade q 0.04 0.8 0.4 pad 0.42 0
mix tu.wav tu1f.wav 1 tu2f.wav 1
at tud.wav tu.wav "$(calc "$(len_of w4_v.wav)" - 0.1)"
mix w4.wav w4_v.wav 1 tud.wav 0.6
emit w4.wav wrong_4

# --- wrong_5: a wooden "bonk", then a fast, high "Trật lất rồi!" ------------
gen bk1.wav "0.12 sine 820/610" fade l 0.001 0.12 0.115
gen bk2.wav "0.05 sine 2050/1600" fade l 0.001 0.05 0.048
mix bk.wav bk1.wav 1 bk2.wav 0.3
say w5_v.wav "Trật lất rồi!" vi+f3 190 85 pitch 350 tempo 1.1
at w5_vd.wav w5_v.wav 0.16
mix w5.wav bk.wav 0.8 w5_vd.wav 1
emit w5.wav wrong_5

# --- wrong_6: a big spring "boing" -----------------------------------------
glide bo.wav triangle "$(curve 0.8 0.004 "(150 + 170 * u) * (1 + 0.28 * exp(-3.5 * u) * sin(2 * pi * 17 * t))")"
fx bo.wav w6.wav lowpass 2500 fade q 0.004 0.8 0.5
emit w6.wav wrong_6

# --- wrong_7: kazoo going down, "doo-doo-doo-dooooo" ------------------------
kz_note() { # OUT PITCH-POINTS DUR
  glide kz_s.wav sawtooth "$2"
  glide kz_q.wav square "$2"
  mix kz_raw.wav kz_s.wav 0.6 kz_q.wav 0.4
  fx kz_raw.wav "$1" tremolo 48 25 overdrive 24 10 gain -12 equalizer 1100 1.2q 8 \
    highpass 300 lowpass 4500 fade q 0.015 "$3" 0.05
}
kz_note kz1.wav "0:659.3 0.17:655" 0.17
kz_note kz2.wav "0:523.3 0.17:520" 0.17
kz_note kz3.wav "0:440 0.17:437" 0.17
kz_note kz4.wav "$(curve 0.9 0.01 "(415.3 - (u > 0.55 ? 95 * (u - 0.55) / 0.45 : 0)) * (1 + 0.02 * sin(2 * pi * 6.5 * t))")" 0.9
join w7.wav kz1.wav kz2.wav kz3.wav kz4.wav
emit w7.wav wrong_7

# --- wrong_8: a cartoon laugh, each "ha" a bit lower than the last ----------
parts=()
for p in 99 88 77 66 52; do
  say "ha$p.wav" "ha" vi 260 "$p" pitch 300 tempo 1.15 pad 0 0.03
  parts+=("ha$p.wav")
done
join w8_v.wav "${parts[@]}"
fx w8_v.wav w8.wav echo 0.8 0.7 45 0.3
emit w8.wav wrong_8

# --- wrong_9: the plain wrong-answer buzzer, two flat blasts ---------------
BUZZ="square,110,0.5 sawtooth,116.5,0.4 square,55,0.3"
tones bz1.wav 0.18 "$BUZZ" lowpass 3200 fade 0.005 0.18 0.02 pad 0 0.06
tones bz2.wav 0.42 "$BUZZ" lowpass 3200 fade 0.005 0.42 0.06
join w9.wav bz1.wav bz2.wav
emit w9.wav wrong_9

# --- finish_question: a friendly two-note "ding-ding" upwards ---------------
bell fq1.wav "$(hz G5)" 0.9
bell fq2.wav "$(hz D6)" 1.2
at fq2d.wav fq2.wav 0.13
mix fq_mix.wav fq1.wav 0.8 fq2d.wav 1
fx fq_mix.wav fq.wav reverb 30 50 40
emit fq.wav finish_question

# --- gifteffect: a rising sparkle of chimes over a shimmer of air -----------
notes=(C6 E6 G6 C7 E7 G7 C8 E8)
mixargs=()
for i in "${!notes[@]}"; do
  bell "gc$i.wav" "$(hz "${notes[$i]}")" 0.7
  at "gcd$i.wav" "gc$i.wav" "$(calc "$i" \* 0.07)"
  mixargs+=("gcd$i.wav" 1)
done
gen ge_air.wav "1.2 whitenoise" highpass 6500 tremolo 22 70 fade h 0.4 1.2 0.7
glide ge_rise.wav sine "0:900 0.6:2800"
fx ge_rise.wav ge_risef.wav fade h 0.3 0.6 0.3
mix ge_mix.wav "${mixargs[@]}" ge_air.wav 1.2 ge_risef.wav 0.6
fx ge_mix.wav ge.wav reverb 40 40 60
emit ge.wav gifteffect

# brass OUT NOTE DUR [VIBRATO] : sawtooth with a soft attack and a dark filter,
# for the jingles.
brass() {
  local f d=$3 v=${4:-0}
  f=$(hz "$2")
  glide br_s.wav sawtooth "$(curve "$d" 0.01 "$f * (1 + $v * (t > 0.15 ? sin(2 * pi * 5.5 * (t - 0.15)) : 0))")"
  gen br_q.wav "$d square $f"
  mix br_raw.wav br_s.wav 0.8 br_q.wav 0.2
  fx br_raw.wav "$1" lowpass 2400 lowpass 4000 \
    fade q 0.02 "$d" "$(calc "($d < 0.3) ? 0.04 : 0.25")"
}

# --- win: a bright "ta-ta-ta-taa, ta-taaaa" fanfare on a C major chord -----
brass wn1.wav G4 0.12
brass wn2.wav C5 0.12
brass wn3.wav E5 0.12
brass wn4.wav G5 0.36
brass wn5.wav E5 0.14
brass wn6.wav C6 1.1 0.008
join wn_lead.wav wn1.wav wn2.wav wn3.wav wn4.wav wn5.wav wn6.wav
brass wc1.wav C4 1.1
brass wc2.wav E4 1.1
brass wc3.wav G4 1.1
mix wn_chord.wav wc1.wav 1 wc2.wav 1 wc3.wav 1
at wn_chordd.wav wn_chord.wav 0.86
gen wn_cym.wav "1.2 whitenoise" highpass 5000 fade l 0.002 1.2 1.19
at wn_cymd.wav wn_cym.wav 0.86
gen wn_sn.wav "0.09 whitenoise" highpass 1200 lowpass 6000 fade q 0.001 0.09 0.085
join wn_roll.wav wn_sn.wav wn_sn.wav wn_sn.wav wn_sn.wav wn_sn.wav wn_sn.wav
at wn_rolld.wav wn_roll.wav 0.3
mix wn_mix.wav wn_lead.wav 1 wn_chordd.wav 0.6 wn_cymd.wav 0.25 wn_rolld.wav 0.2
fx wn_mix.wav wn.wav reverb 35 50 60
emit wn.wav win

# --- lose_1: a sad marimba creeping down, then a low "bwomp" ---------------
marimba() { # OUT NOTE DUR
  local f
  f=$(hz "$2")
  tones "$1" "$3" "sine,$f,0.8 sine,$(calc "$f" \* 4),0.2" \
    fade l 0.002 "$3" "$(calc "$3" - 0.003)"
}
marimba l1a.wav E5 0.3
marimba l1b.wav D#5 0.3
marimba l1c.wav D5 0.3
marimba l1d.wav C#5 0.55
join l1_m.wav l1a.wav l1b.wav l1c.wav l1d.wav
glide l1_bw.wav sawtooth "0:69.3 0.15:69.3 0.7:55"
fx l1_bw.wav l1_bwf.wav lowpass 400 fade q 0.02 0.7 0.4
at l1_bwd.wav l1_bwf.wav 1.0
mix l1_mix.wav l1_m.wav 1 l1_bwd.wav 1.2
fx l1_mix.wav l1.wav reverb 25 50 40
emit l1.wav lose_1

# --- lose_2: a slide whistle running out of air, then "dun... dun" ---------
glide l2_w.wav sine "$(curve 1.0 0.005 "(1500 * exp(-1.7 * u)) * (1 + 0.012 * sin(2 * pi * 7 * t))")"
gen l2_breath.wav "1.0 pinknoise" highpass 1500 lowpass 5000
mix l2_wb.wav l2_w.wav 1 l2_breath.wav 0.08
fx l2_wb.wav l2_wf.wav fade h 0.05 1.0 0.2
brass l2_d1.wav C3 0.22
brass l2_d2.wav G2 0.5
at l2_d2d.wav l2_d2.wav 0.3
mix l2_dd.wav l2_d1.wav 1 l2_d2d.wav 1
at l2_ddd.wav l2_dd.wav 1.1
mix l2.wav l2_wf.wav 0.8 l2_ddd.wav 1.2
emit l2.wav lose_2

# --- background: a bouncy 16-bar loop in C major at 120 BPM ----------------
# Everything sits on an exact grid of eighth notes (11025 samples), every
# note dies inside its own slot, and the reverb tail that runs past the end
# is folded back onto the start, so the last sample flows straight into the
# first when the track repeats.
E=11025 # one eighth note at 120 BPM
BARS=16
LOOP=$((E * 8 * BARS))

# slot OUT N : N eighths of silence.
slot() { gen "$1" "$(($2 * E))s sine 0" vol 0; }

# fit IN OUT N : cut or pad IN to exactly N eighths.
fit() {
  local want=$(($3 * E)) have
  have=$(sox --i -s "$1")
  if ((have >= want)); then fx "$1" "$2" trim 0 "${want}s"
  else fx "$1" "$2" pad 0 "$((want - have))s"; fi
}

# track OUT RENDER "NOTE:N NOTE:N ..." : one voice, note by note; "r" rests.
# RENDER is called as RENDER FILE NOTE N and must make an N-eighth file.
track() {
  local out=$1 render=$2 tok note n k=0
  local parts=()
  for tok in $3; do
    note=${tok%%:*} n=${tok##*:}
    if [[ $note == r ]]; then slot "t$k.wav" "$n"; else "$render" "t$k.wav" "$note" "$n"; fi
    parts+=("t$k.wav"); k=$((k + 1))
  done
  join "$out" "${parts[@]}"
  rm -f "${parts[@]}"
}

# Voices. Notes are shorter than their slots so the phrases stay bouncy.
lead() { # square lead with a soft octave on top
  local f len=$(($3 * E - 1800))
  f=$(hz "$2")
  tones ld.wav "${len}s" "square,$f,0.7 sine,$(calc "$f" \* 2),0.3" \
    lowpass 3000 fade q 0.006 "${len}s" 0.09
  fit ld.wav "$1" "$3"
}
glock() { # small bell an octave up, for the second half
  bell gl.wav "$(calc "$(hz "$2")" \* 2)" 0.24
  fit gl.wav "$1" "$3"
}
bass() { # round, plucky bass
  local f len=$(($3 * E - 2500))
  f=$(hz "$2")
  tones bs.wav "${len}s" "triangle,$f,0.8 square,$f,0.2" lowpass 700 \
    fade q 0.004 "${len}s" "$((len * 7 / 10))s"
  fit bs.wav "$1" "$3"
}
stab() { # off-beat chord stab; NOTE is a chord name here
  local a b c
  case $2 in
    C) a=C4 b=E4 c=G4 ;; Am) a=A3 b=C4 c=E4 ;; F) a=A3 b=C4 c=F4 ;;
    G) a=B3 b=D4 c=G4 ;; Em) a=B3 b=E4 c=G4 ;;
  esac
  tones cs.wav 0.16 "triangle,$(hz $a),0.33 triangle,$(hz $b),0.33 triangle,$(hz $c),0.33" \
    lowpass 2500 fade q 0.003 0.16 0.12
  fit cs.wav "$1" "$3"
}

CHORDS=(C Am F G C Am F G F G Em Am F G C G)

# One line per bar, eighths.
MELODY="E5:1 G5:1 r:1 G5:1 A5:1 G5:1 E5:2
C5:1 E5:1 r:1 E5:1 D5:1 C5:1 A4:2
A4:1 C5:1 F5:2 E5:1 F5:1 A5:2
G5:3 F5:1 E5:2 D5:2
E5:1 G5:1 r:1 G5:1 C6:1 B5:1 G5:2
A5:1 G5:1 E5:1 C5:1 E5:2 A4:2
F5:1 E5:1 F5:1 A5:1 G5:2 F5:2
D5:2 G5:2 B4:2 r:2
C6:2 A5:1 F5:1 A5:2 C6:2
B5:2 G5:1 D5:1 G5:2 B5:2
G5:1 E5:1 B4:1 E5:1 G5:2 B5:2
A5:3 E5:1 C5:2 E5:2
F5:1 A5:1 C6:1 A5:1 G5:1 F5:1 E5:1 D5:1
D5:1 G5:1 B5:1 G5:1 A5:1 B5:1 D6:2
C6:2 G5:1 E5:1 C5:2 E5:1 G5:1
F5:1 E5:1 D5:1 E5:1 D5:2 B4:1 D5:1"
# The bell doubles only the second half, for a lift.
GLOCK="r:64 $(tail -n 8 <<<"$MELODY" | tr '\n' ' ')"

BASS="" STABS=""
for c in "${CHORDS[@]}"; do
  case $c in
    C) r=C2 f=G2 o=C3 ;; Am) r=A1 f=E2 o=A2 ;; F) r=F1 f=C2 o=F2 ;;
    G) r=G1 f=D2 o=G2 ;; Em) r=E2 f=B2 o=E3 ;;
  esac
  BASS+="$r:2 $f:1 $r:1 $o:2 $f:2 "
  STABS+="r:1 $c:1 r:1 $c:1 r:1 $c:1 r:1 $c:1 "
done

echo "  (rendering the music, this takes a little while)"
track m_lead.wav lead "$MELODY"
track m_glock.wav glock "$GLOCK"
track m_bass.wav bass "$BASS"
track m_stab.wav stab "$STABS"

# Drums, one character per eighth: K kick, S snare, h hat, o soft hat.
gen kick.wav "0.2 sine 140/42" fade q 0.002 0.2 0.17
gen sn_n.wav "0.15 whitenoise" highpass 900 lowpass 7000 fade q 0.001 0.15 0.14
gen sn_b.wav "0.09 sine 200/160" fade q 0.001 0.09 0.08
mix sn.wav sn_n.wav 0.8 sn_b.wav 0.7
gen hat.wav "0.045 whitenoise" highpass 7500 fade q 0.001 0.045 0.043
fx hat.wav hats.wav vol 0.45
for d in kick sn hat hats; do fit "$d.wav" "d_$d.wav" 1; done
slot d_rest.wav 1
drum_track() { # OUT PATTERN CHAR=FILE...
  local out=$1 pat=$2 i
  declare -A map=([.]=d_rest.wav)
  shift 2
  while (($#)); do map[${1%%=*}]=${1#*=}; shift; done
  local parts=()
  for ((i = 0; i < ${#pat}; i++)); do parts+=("${map[${pat:i:1}]}"); done
  join "$out" "${parts[@]}"
}
KICKS="" SNARES="" HATS=""
for ((b = 1; b <= BARS; b++)); do
  KICKS+="K...K.K."
  if ((b == BARS)); then SNARES+="..S.S.SS"; else SNARES+="..S...S."; fi
  HATS+="ohohohoh"
done
drum_track m_kick.wav "$KICKS" K=d_kick.wav
drum_track m_snare.wav "$SNARES" S=d_sn.wav
drum_track m_hat.wav "$HATS" h=d_hat.wav o=d_hats.wav

# Stereo: bass and drums in the middle, chords a little left, melody a
# little right.
ST=(-r "$SR" -c 2 -e floating-point -b 32)
pan() { sx "$1" "${ST[@]}" "$2" remix "1v$3" "1v$4"; }
pan m_lead.wav s_lead.wav 0.42 0.58
pan m_glock.wav s_glock.wav 0.6 0.4
pan m_bass.wav s_bass.wav 0.5 0.5
pan m_stab.wav s_stab.wav 0.6 0.4
pan m_kick.wav s_kick.wav 0.5 0.5
pan m_snare.wav s_snare.wav 0.5 0.5
pan m_hat.wav s_hat.wav 0.45 0.55
sx -m -v 0.9 s_lead.wav -v 0.35 s_glock.wav -v 1.1 s_bass.wav -v 0.55 s_stab.wav \
  -v 1.2 s_kick.wav -v 0.5 s_snare.wav -v 0.3 s_hat.wav "${ST[@]}" s_mix.wav
# Room, with two extra seconds for the reverb to ring out; that tail is then
# laid over the head, exactly as it would sound when the track repeats.
sx s_mix.wav "${ST[@]}" s_wet.wav pad 0 2 reverb 25 50 50 highpass 25
sx s_wet.wav "${ST[@]}" s_body.wav trim 0 "${LOOP}s"
sx s_wet.wav "${ST[@]}" s_tail.wav trim "${LOOP}s"
sx -m -v 1 s_body.wav -v 1 s_tail.wav "${ST[@]}" s_loop.wav
sx s_loop.wav -r "$SR" -C 3 "$OUT/background.ogg" norm -3
echo "  background.ogg"

echo "Done."
