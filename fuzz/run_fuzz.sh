#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs them.
#   fuzz/run_fuzz.sh <seconds> [build-dir] [target...]
# Targets: save_reader level_loader protocol preferences (all when none is
# named), csv_reader (the design table reader) and face_query (the score
# server's query reader); each runs for <seconds> in turn; 0 only builds. Each starts from its
# seeds (the shipped level files for the level loader) and keeps what it
# finds in <build-dir>/corpus/<target>, never in the repo; a crash leaves its
# input in <build-dir> and makes the script fail.
set -euo pipefail
seconds=${1:?usage: run_fuzz.sh <seconds> [build-dir] [target...]}
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)
build=${2:-$root/build/fuzz}
shift $(( $# >= 2 ? 2 : 1 ))
targets=("${@#fuzz_}")
[[ ${#targets[@]} -eq 0 ]] && targets=(save_reader level_loader protocol preferences)
mkdir -p "$build"
build=$(cd "$build" && pwd)
compiler=$(command -v clang++-14 || command -v clang++ || true)
if [[ -z $compiler ]]; then
  echo "run_fuzz.sh: clang++ is not installed (scripts/install-deps.sh installs it)" >&2
  exit 1
fi
# Two runs may share a build folder (the tests run the targets side by side):
# one builds at a time.
exec 9>"$build/.build-lock"
flock 9
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER="$compiler" >/dev/null
cmake --build "$build" --target $(printf 'fuzz_%s ' "${targets[@]}")
flock -u 9
[[ $seconds -eq 0 ]] && exit 0

cd "$build"
for target in "${targets[@]}"; do
  case $target in
    save_reader) seeds=("$here/corpus/save"); dict=save.dict; max_len=4096 ;;
    level_loader) seeds=("$root/assets/Levels" "$root/tests/level/fixtures"); dict=level.dict; max_len=65536 ;;
    protocol) seeds=("$here/corpus/protocol"); dict=protocol.dict; max_len=65536 ;;
    preferences) seeds=("$here/corpus/prefs"); dict=prefs.dict; max_len=8192 ;;
    csv_reader) seeds=("$here/corpus/csv"); dict=csv.dict; max_len=4096 ;;
    face_query) seeds=("$here/corpus/face"); dict=face.dict; max_len=4096 ;;
    *) echo "run_fuzz.sh: no fuzz target '$target'" >&2; exit 2 ;;
  esac
  mkdir -p "corpus/$target"
  echo "== fuzz_$target for ${seconds}s"
  "./fuzz_$target" -max_total_time="$seconds" -print_final_stats=1 -timeout=30 -rss_limit_mb=4096 \
    -dict="$here/$dict" -max_len="$max_len" "corpus/$target" "${seeds[@]}"
done
