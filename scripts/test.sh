#!/usr/bin/env bash
# Installs what is missing, builds the game and runs every test: once as
# built for play, and once more built by clang under AddressSanitizer and
# UndefinedBehaviorSanitizer, which also fuzzes the compressed-data reader
# for a bounded time ($VENDRAK_FUZZ_SECONDS, 60 by default).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VENDRAK_BUILD:-$root/build}
asan=${VENDRAK_ASAN_BUILD:-$build/asan}
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
ctest --test-dir "$build" --no-tests=error --output-on-failure -j "$(nproc)" --timeout 300

# Qt and the system libraries keep some memory until exit: not our leaks.
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$root/scripts/lsan.supp}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}
if [ -x /usr/lib/llvm-14/bin/llvm-symbolizer ]; then
  export ASAN_SYMBOLIZER_PATH=${ASAN_SYMBOLIZER_PATH:-/usr/lib/llvm-14/bin/llvm-symbolizer}
fi
sanitize="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
cmake -S "$root" -B "$asan" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  "-DCMAKE_CXX_FLAGS=$sanitize" -DVENDRAK_BENCH=OFF \
  -DVENDRAK_FUZZ_SECONDS="${VENDRAK_FUZZ_SECONDS:-60}" >/dev/null
cmake --build "$asan" -j "$(nproc)"
ctest --test-dir "$asan" --no-tests=error --output-on-failure -j "$(nproc)" --timeout 300
