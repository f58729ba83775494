#!/bin/sh
# Fails when a function a user can call has no help, or when docs/reference
# is not what tools/make_reference.m makes from the help texts: it makes the
# pages anew into a temporary folder, from the .oct folder OCT_DIR of a
# build, and compares.  The pages name the Octave release that made them;
# another release shows some help otherwise (a property's, a method's), so
# there the pages are made, which checks every help, but not compared
# (exit 77, a skip for ctest).
# Usage: sh tools/check-reference.sh OCT_DIR [OCTAVE_CLI]
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
oct_dir=$1
octave=${2:-octave-cli}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
"$octave" --no-history -q "$root/tools/make_reference.m" "$oct_dir" "$tmp"
release() {  # release FILE: the Octave release an index page names
  sed -n 's/.* as `help` shows it in Octave \([0-9][0-9.]*[0-9]\)\..*/\1/p' "$1"
}
made=$(release "$tmp/README.md")
committed=$(release "$root/docs/reference/README.md")
if [ "$made" != "$committed" ]; then
  echo "check-reference: every function has help; docs/reference is Octave" \
    "$committed's, this is $made: not compared"
  exit 77
fi
if diff -ru "$root/docs/reference" "$tmp"; then
  echo "check-reference: docs/reference is what the help texts make"
  exit 0
fi
echo "check-reference: docs/reference differs from the help texts; make it" \
  "anew: octave-cli --no-history -q tools/make_reference.m build/oct" \
  "docs/reference" >&2
exit 1
