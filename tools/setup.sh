#!/usr/bin/env bash
# Installs what a fresh Debian machine lacks, builds QO-Vorbel4 (Release) and then either
#   demo: builds the plug-in's formats and the host tool only, installs the VST3 and LV2 bundles
#         into ~/.vst3 and ~/.lv2 and plays the demo through the plug-in, or
#   test: builds everything and runs every test.
set -euo pipefail

mode="${1:-demo}"
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${QO_BUILD_DIR:-$root/build}"
jobs="$(nproc)"
# The plain and the sanitizer configuration both have to stay in the compiler cache.
export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-12G}"

# What our build includes or links, and what the tests run. JUCE's web view, curl, FLAC and
# Vorbis are switched off (cmake/QoPlugin.cmake) and its OpenGL module is not used; Debian's
# juce-modules-source still depends on their development packages, so apt installs those with it.
packages=(
    build-essential cmake ninja-build pkg-config ccache      # compiler, build, JUCE's pkg-config look-ups
    juce-modules-source libgtest-dev                          # JUCE 7 with its CMake support; GoogleTest
    libasound2-dev libfreetype-dev libpng-dev libjpeg-dev     # ALSA (Standalone), fonts, images
    libx11-dev libxext-dev libxinerama-dev libxrandr-dev libxcursor-dev  # JUCE's X11 windowing
    libxtst-dev                                               # the host tool's pointer (XTEST)
    xvfb xauth imagemagick fonts-dejavu-core                  # editor tests and the demo's editor picture
)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
    sudo_cmd=""
    [ "$(id -u)" -eq 0 ] || sudo_cmd="sudo"
    $sudo_cmd apt-get update -q
    DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# A build folder the demo creates compiles our sources in unity batches, a sixth of the build
# steps; the test sources need the plain build, so test switches such a folder back.
case "$mode" in
    demo)
        options=()
        [ -f "$build/CMakeCache.txt" ] || options=(-DQO_UNITY_BUILD=ON)
        targets=(--target QOVorbel4_All qo_host)
        ;;
    test)
        options=(-DQO_UNITY_BUILD=OFF)
        targets=()
        ;;
    *)
        echo "usage: tools/setup.sh [demo|test]" >&2
        exit 2
        ;;
esac
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release "${options[@]}"
cmake --build "$build" --parallel "$jobs" "${targets[@]}"

artefacts="$build/QOVorbel4_artefacts/Release"
host="$build/tools/host/qo_host_artefacts/Release/qo_host"

case "$mode" in
    demo)
        mkdir -p "$HOME/.vst3" "$HOME/.lv2"
        rm -rf "$HOME/.vst3/QO-Vorbel4.vst3" "$HOME/.lv2/QO-Vorbel4.lv2"
        cp -r "$artefacts/VST3/QO-Vorbel4.vst3" "$HOME/.vst3/"
        cp -r "$artefacts/LV2/QO-Vorbel4.lv2" "$HOME/.lv2/"
        echo "Installed $HOME/.vst3/QO-Vorbel4.vst3 and $HOME/.lv2/QO-Vorbel4.lv2"
        demo=("$host" demo "$HOME/.vst3/QO-Vorbel4.vst3" --out-dir "$build/demo")
        # Without a display the editor is shown on a virtual one, for its picture.
        if [ -z "${DISPLAY:-}" ] && command -v xvfb-run > /dev/null; then
            xvfb-run -a -s "-screen 0 1600x1000x24" "${demo[@]}"
        else
            "${demo[@]}"
        fi
        ;;
    test)
        # The hosted editor scenarios drive a real X pointer and read the screen back; on a loaded
        # machine one can miss its moment, so a failed test runs once more before it counts.
        ctest --test-dir "$build" --parallel "$jobs" --output-on-failure --repeat until-pass:2

        # The unit-test areas once more, built with AddressSanitizer and UndefinedBehaviorSanitizer
        # in a second build dir (the host tests need the plug-in bundles and stay out). It
        # compiles JUCE and our code again, at -O1 with line tables only, for about 1.2 times
        # the plain build's compile time. By default it runs when the stage above took at most
        # 20 minutes (a warm compiler cache or enough cores), so that both fit well within CI's
        # 90; QO_SANITIZE_TESTS=1 always runs it, QO_SANITIZE_TESTS=0 never.
        sanitize="${QO_SANITIZE_TESTS:-auto}"
        if [ "$sanitize" = auto ]; then
            if ((SECONDS <= 20 * 60)); then sanitize=1; else sanitize=0; fi
            echo "Install, build and tests took $((SECONDS / 60)) min: sanitizer pass $([ "$sanitize" = 1 ] && echo runs || echo "skipped (QO_SANITIZE_TESTS=1 forces it)")."
        fi
        if [ "$sanitize" = 1 ]; then
            sanitized="${build}-sanitize"
            flags="-O1 -g1 -DNDEBUG"
            cmake -S "$root" -B "$sanitized" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQO_SANITIZE=ON \
                "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=$flags" "-DCMAKE_C_FLAGS_RELWITHDEBINFO=$flags"
            # The gallery draws every widget family, so it runs here as well.
            mapfile -t unit_tests < <(ninja -C "$sanitized" -t targets all | sed -n 's/^\(qo_tests_[a-z]*\):.*/\1/p' | sort -u)
            cmake --build "$sanitized" --parallel "$jobs" --target "${unit_tests[@]}" qo_gallery
            ctest --test-dir "$sanitized" --parallel "$jobs" --output-on-failure --label-exclude host
        fi
        ;;
esac
