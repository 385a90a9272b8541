#!/bin/sh
# Runs a libFuzzer target of a file reader for a number of seconds.
# Usage: ./fuzz                 lists the targets
#        ./fuzz TARGET SECONDS  builds (clang, libFuzzer + ASan) and runs TARGET
set -e
cd "$(dirname "$0")"
if [ $# -lt 2 ]; then
  echo "usage: ./fuzz TARGET SECONDS"
  echo "targets:"
  for f in fuzz/fuzz_*.cpp; do basename "$f" .cpp | sed 's/^/  /'; done
  exit 0
fi
target="$1"; seconds="$2"
scripts/setup-deps.sh clang libclang-rt-14-dev
CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address" \
  -DVZ_FUZZ=ON -DVZ_BUILD_UI=OFF -DVZ_BUILD_BENCH=OFF >/dev/null
cmake --build build/fuzz --target "$target"
mkdir -p "build/fuzz/corpus/$target"
exec "build/fuzz/fuzz/$target" -max_total_time="$seconds" "build/fuzz/corpus/$target" "fuzz/corpus/$target"
