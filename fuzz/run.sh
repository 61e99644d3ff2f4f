#!/usr/bin/env bash
# run.sh FUZZER SECONDS SEEDS WORK: fuzzes for a bounded time from the seed
# corpus; new inputs go to WORK/corpus, a crashing input to WORK/.
set -euo pipefail
fuzzer=$1 seconds=$2 seeds=$3 work=$4
mkdir -p "$work/corpus"
exec "$fuzzer" -max_total_time="$seconds" -max_len=8192 -timeout=10 -rss_limit_mb=2048 \
  -print_final_stats=1 -artifact_prefix="$work/" "$work/corpus" "$seeds"
