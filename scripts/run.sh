#!/bin/sh
# Installs what is needed, builds the viewer and starts it on the sample picture.
set -eu
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh build/release -DCMAKE_BUILD_TYPE=Release
exec build/release/bin/bildax "$PWD/samples/beispiel.jpg"
