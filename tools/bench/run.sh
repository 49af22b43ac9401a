#!/usr/bin/env bash
# Benchmarks QO-Vorbel4: builds the Release plug-in and the two benchmark programs into build/
# (or $QO_BUILD_DIR; $QO_BENCH_JOBS parallel jobs, all cores by default), times every DSP core and engine in process and the whole plug-in through
# the test host's loading road, prints the tables and writes them all to one CSV file under
# build/bench/ for comparison between runs. Other plug-ins are set against ours side by side in
# one program, taking turns on the same input. Arguments go to qo_bench, e.g.
#   bash tools/bench/run.sh --compare /usr/lib/lv2/fil4.lv2#stereo --seconds 10
# Without --compare, x42's stereo equaliser is the comparison when it is installed.
#   bash tools/bench/run.sh --readme [--install-peers]
# also sets each of our units, alone in the plug-in, against its nearest peer from Debian's packages
# (those installed; --install-peers installs them first) and writes the table into README.md's
# benchmark section.
set -euo pipefail

# Debian's packages of the peers, and each peer (bundle#choice) with the unit it is set against,
# then the parameters (by name, in their own units) set away from the peer's defaults.
# fomp's Moog low-pass filters, the nearest peers of the ladder unit, are left out: JUCE's LV2 host
# leaves their CV ports unconnected and they crash on the first block.
peerPackages=(calf-plugins lsp-plugins-lv2 x42-plugins dragonfly-reverb-lv2 rubberband-lv2 swh-lv2 fomp)
peers=(
    "/usr/lib/lv2/calf.lv2#plugins/Filter=Filter_SvfEngine"
    "/usr/lib/lv2/calf.lv2#plugins/Flanger=QoFlangerEngine"
    "/usr/lib/lv2/calf.lv2#plugins/Phaser=QoPhaserEngine"
    "/usr/lib/lv2/calf.lv2#plugins/MultiChorus=QoChorusEngine"
    "/usr/lib/lv2/DragonflyPlateReverb.lv2=QoReverbEngine"
    "/usr/lib/lv2/calf.lv2#plugins/Compressor=QoCompEngine"
    "/usr/lib/lv2/lsp-plugins.lv2#lv2/compressor_stereo=QoCompEngine"
    "/usr/lib/lv2/calf.lv2#plugins/Gate=QoGateEngine"
    "/usr/lib/lv2/lsp-plugins.lv2#lv2/gate_stereo=QoGateEngine"
    "/usr/lib/lv2/calf.lv2#plugins/VintageDelay=QoSmpDlEngine"
    "/usr/lib/lv2/calf.lv2#plugins/Saturator=QoOdDistEngine"
    "/usr/lib/lv2/calf.lv2#plugins/Crusher=QoLofiEngine"
    "/usr/lib/lv2/calf.lv2#plugins/Limiter=QoLimiterEngine"
    "/usr/lib/lv2/calf.lv2#plugins/HaasEnhancer=QoHaasEngine"
    "/usr/lib/lv2/calf.lv2#plugins/Pulsator=QoTrePanEngine"
    "/usr/lib/lv2/fil4.lv2#stereo=Qo3BandEqEngine"
    "/usr/lib/lv2/calf.lv2#plugins/XOver3Band=Filter_XoverEngine"
    "/usr/lib/lv2/fomp.lv2#triple_chorus=QoTriChorusEngine"
    "/usr/lib/lv2/plate-swh.lv2=QoReverbEngine"
    "/usr/lib/lv2/tape_delay-swh.lv2=QoMTapDlEngine|Tap 2 level (dB):0|Tap 3 level (dB):0|Tap 4 level (dB):0"
    "/usr/lib/lv2/bode_shifter-swh.lv2=QoFreqShifterEngine|Frequency shift:500"
    "/usr/lib/lv2/ringmod-swh.lv2#ringmod_1i1o1l=QoRingModEngine|Modulation depth (0=none, 1=AM, 2=RM):2"
    "/usr/lib/lv2/rubberband.lv2#rubberband#stereo=QoPchShifterEngine|Semitones:5"
)

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="${QO_BUILD_DIR:-$root/build}"

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release > /dev/null
cmake --build "$build" --parallel "${QO_BENCH_JOBS:-$(nproc)}" --target QOVorbel4_VST3 qo_bench qo_bench_cores

args=()
coreArgs=()
readme=0
while (( $# )); do
    case "$1" in
        --readme) readme=1 ;;
        --install-peers) apt-get update -qq && apt-get install -y --no-install-recommends "${peerPackages[@]}" ;;
        --seconds) coreArgs+=(--seconds "$2"); args+=("$1" "$2"); shift ;;
        *) args+=("$1") ;;
    esac
    shift
done
if [[ " ${args[*]-} " != *" --compare "* && -d /usr/lib/lv2/fil4.lv2 ]]; then
    args+=(--compare "/usr/lib/lv2/fil4.lv2#stereo")
fi

mkdir -p "$build/bench"
csv="$build/bench/bench-$(date +%Y%m%d-%H%M%S).csv"
"$build/tools/bench/qo_bench_cores" --csv "$csv" "${coreArgs[@]}"
if (( readme )); then
    for peer in "${peers[@]}"; do
        [[ -e "${peer%%[#=]*}" ]] && args+=(--peer "$peer")
    done
    args+=(--cores-csv "$csv" --readme "$root/README.md")
fi
# JUCE's LV2 host reloads every bundle per load; lilv's notes about that are noise here.
"$build/tools/bench/qo_bench_artefacts/Release/qo_bench" \
    "$build/QOVorbel4_artefacts/Release/VST3/QO-Vorbel4.vst3" --csv "$csv" "${args[@]}" \
    2> >(grep -v "Reloading plugin" >&2)
echo
echo "CSV: $csv"
