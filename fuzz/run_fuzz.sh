#!/usr/bin/env bash
# Builds a fuzz target with clang and runs it: the save file reader unless
# another target is named (csv_reader: the design table reader; face_query:
# the score server's query reader).
#   fuzz/run_fuzz.sh <seconds> [build-dir] [target]
# New inputs the fuzzer finds go to <build-dir>/corpus, not into the repo;
# a crash leaves its input in <build-dir> and makes the script fail.
set -euo pipefail
seconds=${1:?usage: run_fuzz.sh <seconds> [build-dir] [target]}
target=${3:-save_reader}
target=${target#fuzz_}
case $target in
  save_reader) dict=save.dict; seeds=save ;;
  csv_reader) dict=csv.dict; seeds=csv ;;
  face_query) dict=face.dict; seeds=face ;;
  *) echo "run_fuzz.sh: no fuzz target named $target" >&2; exit 2 ;;
esac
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
cmake --build "$build" --target "fuzz_$target"
cd "$build"
"./fuzz_$target" -max_total_time="$seconds" -print_final_stats=1 \
  -dict="$here/$dict" -max_len=4096 "$build/corpus" "$here/corpus/$seeds"
