#!/usr/bin/env bash
# Builds the fuzz targets with clang and libFuzzer under AddressSanitizer
# and runs each for the given number of seconds on its corpus. Installs
# clang and libFuzzer when they are missing. UndefinedBehaviorSanitizer is
# left out here, as its checks slow the fuzzing down by half; the
# sanitizer build of the tests replays every corpus under it.
# Usage: tools/fuzz/run.sh [seconds] [target...]   (default 60, all targets)
# Environment: FUZZ_BUILD (build folder, default build-fuzz), FUZZ_JOBS
# (fuzzing processes per target, default 1; they share the corpus folder,
# and a finding ends only the process that made it).
set -euo pipefail
cd "$(dirname "$0")/../.."

seconds=${1:-60}
shift || true
targets=("$@")
((${#targets[@]})) || targets=(stxged cogged arbged dialogue index_value gedmodern identify)
build=$(realpath -m "${FUZZ_BUILD:-build-fuzz}")
repo=$(pwd)
jobs=${FUZZ_JOBS:-1}

if ! command -v clang++ >/dev/null 2>&1 || ! compgen -G "/usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-*.a" >/dev/null; then
  tools/install-deps.sh clang libclang-rt-14-dev
fi

generator=()
command -v ninja >/dev/null 2>&1 && generator=(-G Ninja)
cmake -S . -B "$build" "${generator[@]}" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DGEDCONV_FUZZ=ON -DGEDCONV_TESTS=OFF -DGEDCONV_WERROR=ON \
  -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address -fno-omit-frame-pointer"
cmake --build "$build" -j "$(nproc)" --target "${targets[@]/#/fuzz_}"

# The longest inputs worth trying: a card file of a few dozen cards, a
# small Arbolix set, a screenful of typed lines. Longer seeds (the card
# files whose marriage tables fill up, over 100 KB) stand in
# corpus/replay_only, which only the corpus tests replay: fuzzing from them
# would fill the corpus with inputs of their size.
declare -A max_len=([stxged]=16384 [cogged]=16384 [arbged]=16384 [dialogue]=2048 [index_value]=2048
  [gedmodern]=16384 [identify]=16384)

status=0
for target in "${targets[@]}"; do
  # New inputs go to the build folder; the corpus in the repository is read.
  work="$build/corpus/$target"
  findings="$build/findings"
  mkdir -p "$work" "$findings"
  parallel=()
  ((jobs > 1)) && parallel=(-jobs="$jobs" -workers="$jobs")
  before=$(find "$findings" -name "$target-*" | wc -l)
  echo "=== fuzzing $target for ${seconds}s"
  # From the build folder, where libFuzzer may leave its logs.
  (cd "$build" && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
    "$build/tools/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -max_len="${max_len[$target]}" -print_final_stats=1 "${parallel[@]}" \
    -artifact_prefix="$findings/$target-" "$work" "$repo/tools/fuzz/corpus/$target") || status=1
  # The other processes go on after a finding; the finding's input tells.
  if (($(find "$findings" -name "$target-*" | wc -l) > before)); then status=1; fi
done
if ((status)); then
  echo "fuzzing found a fault; the input is in $build/findings" >&2
fi
exit "$status"
