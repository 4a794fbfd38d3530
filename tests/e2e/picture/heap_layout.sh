#!/usr/bin/env bash
# Draws the same frame of a sixteen-seat match twice: the second time with the heap laid out otherwise (no per-thread
# cache, large blocks from the heap and not fresh pages) and every block filled with a pattern when it is handed out
# and when it is freed. Fails unless the two pictures are the same, byte for byte: a difference is a read of memory
# never written or already freed, or an order taken from addresses.
#
#     heap_layout.sh FRAME_BENCH
set -u
readonly bench=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

draw() {
    local name=$1
    shift
    if ! env "$@" ALSOFT_DRIVERS=null "$bench" --seconds 0.05 --picture "$work/$name.png" >"$work/$name.log" 2>&1; then
        cat "$work/$name.log"
        echo "The $name frame was not drawn"
        exit 1
    fi
}

draw plain
draw shuffled MALLOC_PERTURB_=165 GLIBC_TUNABLES=glibc.malloc.tcache_count=0:glibc.malloc.mmap_threshold=33554432
if ! cmp -s "$work/plain.png" "$work/shuffled.png"; then
    echo "The frame drawn on another layout of the heap differs from the first"
    exit 1
fi
