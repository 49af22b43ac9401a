#!/usr/bin/env bash
# Redraws the README's pictures from the demo: docs/demo-editor.png (the editor with the demo
# state loaded) and docs/demo-spectrogram.png. Builds the VST3 and the host tool in the build
# folder first (keeping its options); the editor is shown on a virtual display when there is none.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${QO_BUILD_DIR:-$root/build}"

[ -f "$build/CMakeCache.txt" ] || cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQO_UNITY_BUILD=ON
cmake --build "$build" --parallel "$(nproc)" --target QOVorbel4_VST3 qo_host

out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
# A home of its own, so that no stored window size of the user's reaches the picture.
export HOME="$out"
demo=("$build/tools/host/qo_host_artefacts/Release/qo_host" demo
      "$build/QOVorbel4_artefacts/Release/VST3/QO-Vorbel4.vst3" --out-dir "$out")
if [ -z "${DISPLAY:-}" ]; then
    xvfb-run -a -s "-screen 0 1600x1000x24" "${demo[@]}"
else
    "${demo[@]}"
fi

mkdir -p "$root/docs"
cp "$out/demo-editor.png" "$out/demo-spectrogram.png" "$root/docs/"
echo "Updated $root/docs/demo-editor.png and $root/docs/demo-spectrogram.png"
