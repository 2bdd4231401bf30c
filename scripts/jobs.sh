#!/usr/bin/env bash
# How many compile jobs the build runs at once: one per processor, but no more than the memory
# available holds at 1 GiB a job (the largest translation units, with Qt's headers and debug
# information, take about 0.55 GiB to compile; a link or a busy machine takes more). Where the
# memory can't be read, one per processor.
cpus=$(nproc 2>/dev/null || getconf _NPROCESSORS_ONLN 2>/dev/null || echo 2)
if [ -r /proc/meminfo ]; then
  kib=$(awk '/^MemAvailable:/ {print $2}' /proc/meminfo)
  if [ -n "$kib" ]; then
    fit=$((kib / 1048576))
    [ "$fit" -lt 1 ] && fit=1
    [ "$fit" -lt "$cpus" ] && cpus=$fit
  fi
fi
echo "$cpus"
