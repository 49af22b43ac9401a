#!/usr/bin/env bash
# Benchmarks QO-Vorbel4: builds the Release plug-in and the two benchmark programs into build/
# (or $QO_BUILD_DIR), times every DSP core and engine in process and the whole plug-in through
# the test host's loading road, prints the tables and writes them all to one CSV file under
# build/bench/ for comparison between runs. Arguments go to qo_bench, e.g.
#   bash tools/bench/run.sh --compare /usr/lib/lv2/fil4.lv2#stereo --seconds 10
# Without --compare, x42's stereo equaliser is the comparison when it is installed.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="${QO_BUILD_DIR:-$root/build}"

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release > /dev/null
cmake --build "$build" --parallel "$(nproc)" --target QOVorbel4_VST3 qo_bench qo_bench_cores

args=("$@")
if [[ " ${args[*]-} " != *" --compare "* && -d /usr/lib/lv2/fil4.lv2 ]]; then
    args+=(--compare "/usr/lib/lv2/fil4.lv2#stereo")
fi

mkdir -p "$build/bench"
csv="$build/bench/bench-$(date +%Y%m%d-%H%M%S).csv"
"$build/tools/bench/qo_bench_cores" --csv "$csv"
# JUCE's LV2 host reloads every bundle per load; lilv's notes about that are noise here.
"$build/tools/bench/qo_bench_artefacts/Release/qo_bench" \
    "$build/QOVorbel4_artefacts/Release/VST3/QO-Vorbel4.vst3" --csv "$csv" "${args[@]}" \
    2> >(grep -v "Reloading plugin" >&2)
echo
echo "CSV: $csv"
