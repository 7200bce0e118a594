#!/usr/bin/env bash
# Installs the Debian packages that building, testing and playing Deepfold need.
# Safe to run again: only packages that are missing are installed.
set -euo pipefail

packages=(
  g++ cmake ninja-build make pkg-config
  python3                           # the layers check (tools/check-layers.py)
  clang libclang-rt-14-dev          # fuzzers and clang's sanitizer runtimes
  nlohmann-json3-dev
  libsqlite3-dev libssl-dev openssl   # preference store, secure storage (openssl reads what it wrote)
  libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libsdl2-mixer-dev       # window, input and sound
  libsdl2-ttf-dev libsdl2-image-dev libfontconfig-dev   # drawing: text, pictures, font lookup
  fonts-dejavu-core fonts-nanum       # Latin, Cyrillic and Korean glyphs
  fonts-noto-cjk                      # Japanese and Chinese glyphs
  xvfb xauth                          # the window test runs on a virtual X display
  libcurl4-openssl-dev                # downloads of the web file cache
  libgif-dev libpng-dev libjpeg-dev   # promotion pictures: animated GIFs and still PNG or JPEG
  gnuplot-nox                         # simulate --plot draws its balance chart with it
  libmimalloc-dev                     # deepfold-cli's allocator: simulate's many engines on many threads
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
