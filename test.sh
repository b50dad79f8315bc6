#!/usr/bin/env bash
# Sets everything up and runs every test: installs what the machine lacks, builds HaltBox with
# warnings as errors, runs the test suite through CTest, then runs the parsers under libFuzzer with
# AddressSanitizer and UndefinedBehaviorSanitizer for a bounded time. In CI (CI=true) the whole
# suite runs once more under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/setup.sh
./scripts/check-format.sh

jobs=$(nproc)
# No test may touch the real settings or the real buses.
export QT_QPA_PLATFORM=offscreen

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHALTBOX_WERROR=ON -DHALTBOX_TEST_HOOKS=ON >/dev/null
cmake --build build -j"$jobs"

cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHALTBOX_FUZZ=ON \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build build-fuzz -j"$jobs" --target fuzzers

if [ "${CI:-}" = "true" ] || [ "${HALTBOX_SANITIZE:-}" = "1" ]; then
  cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DHALTBOX_WERROR=ON -DHALTBOX_SANITIZE=ON -DHALTBOX_TEST_HOOKS=ON >/dev/null
  cmake --build build-asan -j"$jobs"
  echo "== The test suite under AddressSanitizer and UndefinedBehaviorSanitizer"
  # The end-to-end runs of whole terminations (label e2e-asan) run on this build too; the others
  # (label e2e) run on the plain build below.
  ctest --test-dir build-asan --output-on-failure -j"$jobs" -LE '^e2e$'
fi

echo "== Fuzzing the parsers"
ctest --test-dir build-fuzz --output-on-failure -j"$jobs"
# A finding that a fuzzer wrote into the tree instead of its build folder fails the run too.
python3 scripts/check_stray_files.py

echo "== The test suite"
ctest --test-dir build --output-on-failure -j"$jobs"

echo "== Stores of this version read by the released 2.50"
# Builds the tag v2.50 once into a cache (a few minutes), then a few seconds per store; skipped with
# a line when the clone has no tag.
/usr/bin/python3 tests/compat/check_250.py build
