#!/usr/bin/env bash
# Runs a libFuzzer target on its corpus and on a fixed series of mutations of it, as a test: the same inputs on every
# run, and nothing that it finds is written into the tree.
#   replay.sh PROGRAM CORPUS
set -euo pipefail
program=$1
corpus=$2
name=$(basename "$program")
dictionary=("$(dirname "$0")"/*/"${name#fuzz_}.dict")
[[ -f ${dictionary[0]} ]] && options=(-dict="${dictionary[0]}") || options=()
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# Every input once, and a hundred mutations for each, as many as the replayer of the other builds runs.
runs=$((100 * ($(find "$corpus" -type f | wc -l) + 2)))
"$program" -seed=1 -runs="$runs" -timeout=60 -rss_limit_mb=4096 -artifact_prefix="$scratch/" "${options[@]}" \
    "$scratch" "$corpus"
