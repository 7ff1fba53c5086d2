#!/usr/bin/env bash
# Builds a fuzz target with clang and runs it: the save file reader by
# default, or fuzz_face_query (the score server's query reader).
#   fuzz/run_fuzz.sh <seconds> [build-dir] [target]
# New inputs the fuzzer finds go to <build-dir>/corpus, not into the repo;
# a crash leaves its input in <build-dir> and makes the script fail.
set -euo pipefail
seconds=${1:?usage: run_fuzz.sh <seconds> [build-dir]}
here=$(cd "$(dirname "$0")" && pwd)
build=${2:-$here/../build/fuzz}
mkdir -p "$build/corpus"
build=$(cd "$build" && pwd)
compiler=$(command -v clang++-14 || command -v clang++ || true)
if [[ -z $compiler ]]; then
  echo "run_fuzz.sh: clang++ is not installed (scripts/install-deps.sh installs it)" >&2
  exit 1
fi
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER="$compiler" >/dev/null
target=${3:-fuzz_save_reader}
case $target in
  fuzz_save_reader) seeds=save ;;
  fuzz_face_query) seeds=face ;;
  *) echo "run_fuzz.sh: unknown target $target" >&2; exit 2 ;;
esac
cmake --build "$build" --target "$target"
cd "$build"
./"$target" -max_total_time="$seconds" -print_final_stats=1 \
  -dict="$here/$seeds.dict" -max_len=4096 "$build/corpus" "$here/corpus/$seeds"
