#!/bin/sh
# Fails when a C++ file of the checkout is not as clang-format leaves it,
# each by the .clang-format nearest to it (the project's style, and
# Octave's in oct/).  Lists the files that differ; `clang-format -i FILE`
# mends one.
set -eu
cd "$(dirname "$0")/.."
files=$(git ls-files '*.cc' '*.h')
# shellcheck disable=SC2086
if clang-format --dry-run --Werror $files 2>/dev/null; then
  echo "check-format: $(echo "$files" | wc -l) C++ files formatted"
  exit 0
fi
bad=""
for f in $files; do
  clang-format --dry-run --Werror "$f" >/dev/null 2>&1 || bad="$bad $f"
done
echo "check-format: not formatted:$bad" >&2
exit 1
