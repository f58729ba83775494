#!/bin/sh
# Builds everything into build/ (the preset ci of CMakePresets.json:
# warnings are errors, the Windows plug-ins included) and runs every test.
# After ctest's own summary, one line says what was skipped and why
# ("skipped: nothing", or each reason with its tests), and the last line
# is the plain count, "tests: N passed, N failed, N skipped"; the exit
# status is non-zero when a test failed.  A test is skipped where this
# machine lacks what it needs (the build says so at configure time, and in
# CI that is an error but for a machine that runs no 32-bit program).
set -eu
cd "$(dirname "$0")"
cmake --preset ci
cmake --build --preset ci -j "$(nproc)"
cd build
out=Testing/test.sh.out
mkdir -p Testing
rm -f Testing/test.sh.rc
status=0
# The presets are read from the source folder.
{ (cd .. && ctest --preset ci -j "$(nproc)") || echo $? >Testing/test.sh.rc; } |
  tee "$out"
if [ -f Testing/test.sh.rc ]; then
  status=$(cat Testing/test.sh.rc)
  rm -f Testing/test.sh.rc
fi

summary=$(sed -n 's/.* tests passed, \([0-9]*\) tests failed out of \([0-9]*\)$/\1 \2/p' "$out")
if [ -z "$summary" ]; then
  echo "test.sh: ctest gave no summary (exit $status)" >&2
  exit 1
fi
set -- $summary
failed=$1
total=$2
# The skipped tests ctest lists, each with the reason its output gives: its
# line "skipped: REASON", else its last line.  Tests of one reason share a
# group: "skipped: REASON: name, name; REASON: name".
skips=$(sed -n 's/^[[:space:]]*[0-9]* - \(.*\) (\(Skipped\|Disabled\))$/\1/p' "$out")
skipped=$(printf '%s' "$skips" | grep -c . || true)
if [ "$skipped" -eq 0 ]; then
  echo "skipped: nothing"
else
  printf '%s\n' "$skips" | awk '
    NR == FNR { want[$0] = 1; next }
    /^[0-9]+\/[0-9]+ Test: / { name = $0; sub(/^[^:]*: /, "", name); out = 0; next }
    !(name in want) { next }
    $0 == "Output:" { out = 1; getline; last = ""; next }
    out && $0 == "<end of output>" {
      out = 0
      if (!(name in why)) why[name] = (last == "" ? "no reason given" : last)
      r = why[name]
      if (r in names) names[r] = names[r] ", " name
      else { reasons[++m] = r; names[r] = name }
      next
    }
    out && /^skipped: / && !(name in why) { why[name] = substr($0, 10) }
    out && NF { last = $0 }
    END {
      line = "skipped: "
      for (j = 1; j <= m; j++)
        line = line (j > 1 ? "; " : "") reasons[j] ": " names[reasons[j]]
      print line
    }' - Testing/Temporary/LastTest.log
fi
echo "tests: $((total - failed - skipped)) passed, $failed failed, $skipped skipped"
if [ "$status" -ne 0 ] || [ "$failed" -ne 0 ]; then
  exit 1
fi
