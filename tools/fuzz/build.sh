#!/usr/bin/env bash
# Builds the data loaders' fuzz targets with clang's libFuzzer, AddressSanitizer and UBSan.
#
#   tools/fuzz/build.sh [BUILD_DIR] [OUT_DIR]      (defaults: build, build-fuzz)
#   build-fuzz/fuzz_stages -max_total_time=300 build-fuzz/corpus/stages
#
# The loader under test and the reader it uses are compiled here, instrumented; the rest of the
# game comes from BUILD_DIR's libraries (a normal `make test` build), so that must exist.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
out="${2:-$root/build-fuzz}"
mkdir -p "$out"

flags=(-std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined
       -I"$root/src" -I"$root/tools/fuzz")
archives=("$build"/libgame.a "$build"/libengine_*.a)
libs=($(pkg-config --libs sdl2 SDL2_ttf SDL2_mixer epoxy sqlite3 libcurl libcrypto) -lfmt -lpthread)

target() {
    local name="$1"; shift
    echo "building $out/$name"
    clang++ "${flags[@]}" "$root/tools/fuzz/$name.cpp" "$@" \
        -Wl,--start-group "${archives[@]}" -Wl,--end-group "${libs[@]}" -o "$out/$name"
}

reader="$root/src/engine/platform/JsonFile.cpp"
target fuzz_json_file "$reader"
target fuzz_settings "$root/src/engine/platform/Settings.cpp" "$reader"
target fuzz_stages "$root/src/scene/StageLoader.cpp" "$root/src/scene/JsonFieldReader.cpp" "$reader"
target fuzz_fluid "$root/src/fluid/FluidConfig.cpp" "$reader"
target fuzz_animator "$root/src/engine/anim/AnimatorController.cpp" "$root/src/engine/anim/Animator.cpp" "$reader"

# Seeds: the game's own files, each a good start for the fuzzer's mutations.
for corpus in json_file settings stages fluid animator; do mkdir -p "$out/corpus/$corpus"; done
cp "$root"/assets/*.json "$out/corpus/json_file/"
cp "$root/assets/settings.json" "$out/corpus/settings/"
cp "$root/assets/stages.json" "$out/corpus/stages/"
cp "$root/assets/fluid.json" "$out/corpus/fluid/"
cp "$root"/assets/anim/*.json "$out/corpus/animator/"
echo "run e.g.: $out/fuzz_stages -max_total_time=300 $out/corpus/stages"
