#!/usr/bin/env bash
# Writes the seed corpora of the update helper's fuzz targets into <folder>/vcdiff, zstd and
# tar, made with the tools whose formats the helper reads (xdelta3, zstd, GNU tar).
set -euo pipefail
out="${1:-seeds}"
work="$(mktemp -d "${TMPDIR:-/tmp}/tindrel-seeds-XXXXXX")"
trap 'rm -rf "$work"' EXIT
mkdir -p "$out/vcdiff" "$out/zstd" "$out/tar"

# VCDIFF: patches from the fuzz target's fixed old archive to changed versions of it.
seq 1 20000 >"$work/old"
{ seq 1 5000; printf 'inserted line\n'; seq 5000 20000; } >"$work/inserted"
{ seq 15000 20000; seq 1 9000; } >"$work/moved"
{ seq 1 20000; head -c 4000 /dev/zero; } >"$work/run"
{ seq 1 3 60000; } >"$work/sparse"
i=0
for target in inserted moved run sparse; do
  for flags in "" "-S none" "-n" "-A" "-W 16384" "-9" "-0 -S none -n -A"; do
    # shellcheck disable=SC2086
    xdelta3 -e -f $flags -s "$work/old" "$work/$target" "$out/vcdiff/seed_$i"
    i=$((i + 1))
  done
done

# zstd: packages of one or several frames, with and without sizes and checksums, a skippable
# frame before the data, and one of a skippable frame only.
head -c 20000 /dev/urandom >"$work/random"
seq 1 50000 >"$work/text"
i=0
for input in text random; do
  for flags in "-1" "-19" "--no-check" "--no-content-size" "-3 --long=24"; do
    # shellcheck disable=SC2086
    zstd -q -f $flags -c "$work/$input" >"$out/zstd/seed_$i"
    i=$((i + 1))
  done
done
cat "$out/zstd/seed_0" "$out/zstd/seed_1" >"$out/zstd/seed_$i"
i=$((i + 1))
printf '\x50\x2a\x4d\x18\x04\x00\x00\x00meta' >"$out/zstd/seed_$i"
cat "$out/zstd/seed_$i" "$out/zstd/seed_0" >"$out/zstd/seed_$((i + 1))"

# tar: installation archives in each format GNU tar writes, with folders, symbolic and hard
# links and names longer than the header holds.
tree="$work/folivox-4.2.0"
mkdir -p "$tree/lib" "$tree/share/$(printf 'd%.0s' {1..120})"
printf 'program\n' >"$tree/folivox"
chmod 0755 "$tree/folivox"
printf 'library\n' >"$tree/lib/libcore.so.1"
ln -s libcore.so.1 "$tree/lib/libcore.so"
ln -s ../lib/libcore.so.1 "$tree/share/core"
ln "$tree/folivox" "$tree/folivox-hard"
printf 'long\n' >"$tree/share/$(printf 'd%.0s' {1..120})/$(printf 'n%.0s' {1..110})"
i=0
for format in gnu posix ustar oldgnu; do
  tar --format=$format -cf "$out/tar/seed_$i" -C "$work" folivox-4.2.0 2>/dev/null ||
    tar --format=$format -cf "$out/tar/seed_$i" -C "$work" folivox-4.2.0/folivox \
      folivox-4.2.0/lib
  i=$((i + 1))
done
