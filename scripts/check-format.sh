#!/usr/bin/env bash
# Fails when a C or C++ file of the project does not follow .clang-format, and names each one.
# With --fix, formats them in place instead. Then checks what formatting cannot fix: no include
# points up a floor (check_includes.py), every connect() has a context object (check_connects.py),
# and no fuzzer finding lies loose in the tree (check_stray_files.py).
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files '*.c' '*.cpp' '*.h')
if [ "${1:-}" = "--fix" ]; then
  clang-format -i "${files[@]}"
  files=()
fi
rules=0
for check in check_includes.py check_connects.py check_stray_files.py; do
  python3 "scripts/$check" || rules=1
done
if [ ${#files[@]} -eq 0 ]; then
  exit $rules
fi
bad=()
for f in "${files[@]}"; do
  if ! clang-format --dry-run --Werror "$f" >/dev/null 2>&1; then
    bad+=("$f")
  fi
done
if [ ${#bad[@]} -ne 0 ]; then
  echo "These files do not follow .clang-format (scripts/check-format.sh --fix formats them):"
  printf '  %s\n' "${bad[@]}"
  exit 1
fi
echo "Formatting: every file follows .clang-format."
exit $rules
