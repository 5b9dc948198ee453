#!/bin/sh
# Builds the decoder's fuzz target with clang (libFuzzer, AddressSanitizer, UBSan) and runs it.
#   fuzz/fli/run.sh [SECONDS]     fuzz for SECONDS (default 60); new inputs go to build/new
#   fuzz/fli/run.sh --merge       fold build/new into the committed corpus, keeping it minimal
# Findings are written to fuzz/fli/build/ as crash-*, timeout-* or oom-*; each one fixed
# becomes a file in regressions/, which lib_tests decodes.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
out=$here/build
mkdir -p "$out/new"
${CXX:-clang++} -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all \
  -I"$root" "$here/fli_fuzz.cpp" "$root"/lib/fli/decode_chunks.cpp \
  "$root"/lib/fli/fli_decoder.cpp -o "$out/fli_fuzz"
if [ "${1:-}" = "--merge" ]; then
  mkdir -p "$out/merged"
  "$out/fli_fuzz" -merge=1 "$out/merged" "$here/corpus" "$out/new"
  rm -f "$here"/corpus/*
  cp "$out"/merged/* "$here/corpus/"
  rm -rf "$out/merged"
  exit 0
fi
cd "$out"
# Regression inputs join the run once there are any.
set -- "${1:-60}" "$out/new" "$here/corpus"
[ -d "$here/regressions" ] && set -- "$@" "$here/regressions"
seconds=$1
shift
exec "$out/fli_fuzz" -max_total_time="$seconds" -max_len=8192 -timeout=5 -rss_limit_mb=1024 \
  -dict="$here/fli.dict" "$@"
