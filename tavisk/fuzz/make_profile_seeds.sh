#!/usr/bin/env bash
# Writes the seed corpus of the device-profile fuzzer into the folder given (default: seeds/).
set -euo pipefail
out="${1:-seeds}"
mkdir -p "$out"
i=0
seed() {
  printf '%s' "$1" >"$out/seed_$i"
  i=$((i + 1))
}
for layer in j e; do
  seed "$layer"'{"virtual_resolution_enabled": true, "rules": [{"area_eq": 2073600, "resolutions": [[3840, 2160], [2592, 1944]]}]}'
  seed "$layer"'{"virtual_resolution_enabled": true, "rules": [{"area_gt": 100, "area_lt": 9000000, "match_vid": ["0c45"], "match_pid": ["6366", "00AB"], "exclude_pid": ["0001"], "exclude_vid": []}]}'
  seed "$layer"'{"virtual_resolution_enabled": true, "rules": [{"resolutions": [[1280], 5, [640, 480, 1], [800.5, 600]]}, {}]}'
  seed "$layer"'{"virtual_resolution_enabled": false, "rules": {"x": 1}}'
  seed "$layer"'{"rules": [{"area_eq": -1, "resolutions": [[1, 100000], [0, 200000]]}]}'
done
# A raw file: the header alone (magic "TVDF", version 1, plain length 0, an IV).
printf 'fFDVT\x01\x00\x00\x00\x00\x00\x00\x00abcdefghijklmnop' >"$out/seed_$i"
