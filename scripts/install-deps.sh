#!/usr/bin/env bash
# Brings the Debian packages that building, running and testing Quarn need onto this machine,
# installing only those that are missing.
set -euo pipefail

packages=(
  cmake g++ make pkg-config
  libsdl1.2-dev libsdl-image1.2-dev libsdl-mixer1.2-dev libsdl-net1.2-dev libsdl-ttf2.0-dev libsmpeg-dev
  libgl-dev libglu1-mesa-dev libtinyxml-dev libpng-dev libjpeg-dev
  # SDL_mixer plays MIDI through FluidSynth, which needs a General MIDI sound font that
  # libsdl-mixer1.2 only recommends; the data writer encodes its Ogg Vorbis music itself.
  timgm6mb-soundfont libvorbis-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth libgl1-mesa-dri libx11-dev
  # The pointer tests move the pointer and press its buttons through the X server's XTest extension.
  libxtst-dev
  fonts-dejavu-core gettext lua5.4
  # The locale tests make a locale with a decimal comma from the definitions this package holds.
  locales
  # clang only recommends its sanitizer and libFuzzer runtimes, which the fuzz targets link.
  clang libclang-rt-dev
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
