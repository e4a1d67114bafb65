#!/usr/bin/env bash
# Installs what is missing, builds Quarn, writes the demo world into build/demo with the data
# writer and starts the program there, on the demo world, with the test shard as its local
# server for as long as the program runs.
#
# build/demo is the program's run folder: the demo world's data files, its xml/Maps.xml, the
# program's textures, links to the scripts of this folder and to the message catalogues that the
# build makes, and an xml/config.xml made from this folder's one with MULPATH pointing at the
# demo world, the demo's start position and the test shard on 127.0.0.1 as the server.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ -z "${DISPLAY:-}" ]; then
  echo "run.sh: Quarn opens a window, and there is no X display (DISPLAY is not set)." >&2
  echo "run.sh: the tests need none: scripts/test.sh" >&2
  exit 1
fi

scripts/install-deps.sh
scripts/build.sh normal

project=$PWD
run=$project/build/demo
mkdir -p "$run/xml"
start=$(./build/quarn-datawriter demo "$run")
./build/quarn-datawriter textures "$run"
ln -sfn "$project/script" "$run/script"
ln -sfn "$project/build/lang" "$run/lang"

# "start at X,Y" is the data writer's last word on the demo world.
read -r startx starty <<<"$(sed -n 's/.*start at \([0-9]*\),\([0-9]*\).*/\1 \2/p' <<<"$start")"
sed -e "s|<MULPATH>[^<]*</MULPATH>|<MULPATH>$run/</MULPATH>|" \
    -e "s|<STARTX>[^<]*</STARTX>|<STARTX>$startx</STARTX>|" \
    -e "s|<STARTY>[^<]*</STARTY>|<STARTY>$starty</STARTY>|" \
    -e "s|<SERVER>[^<]*</SERVER>|<SERVER>127.0.0.1</SERVER>|" \
    xml/config.xml > "$run/xml/config.xml"

cd "$run"
"$project/build/quarn-testshard" > testshard.log 2>&1 &
shard=$!
trap 'kill "$shard" 2>/dev/null || true; wait "$shard" 2>/dev/null || true' EXIT
status=0
"$project/build/quarn" "$@" || status=$?
exit "$status"
