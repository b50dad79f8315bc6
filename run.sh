#!/usr/bin/env bash
# Sets everything up and starts HaltBox: installs what the machine lacks, builds, and runs the
# program with any switches given here (for example ./run.sh /m /ns).
set -euo pipefail
cd "$(dirname "$0")"
./scripts/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHALTBOX_TEST_HOOKS=OFF >/dev/null
cmake --build build -j"$(nproc)" --target haltbox haltbox-reg
exec ./build/haltbox "$@"
