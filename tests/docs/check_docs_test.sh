#!/bin/sh
# tools/check-docs.sh on a fixture of known faults: it must print exactly
# these, and fail.  The fixture's files are Markdown named .txt, so that the
# check of the repository's own Markdown files passes over them.
# Each case: its name, and the fault the check prints for it.
set -eu
cd "$(dirname "$0")"
cases='a row of three cells under a header of two
faults.txt:10: table row of 3 cells under a header of 2
a link to a missing file
faults.txt:19: link to a missing file: missing.txt
a link to a heading the target lacks
faults.txt:20: link to a missing anchor: target.txt#no-such-heading
an asterisk between numbers, outside a code span
faults.txt:26: an asterisk between digits makes an emphasis: put the figure in a code span
texinfo markup left in a help text
faults.txt:33: texinfo markup left in a help text: @var{
a quote run into a word in a help text
faults.txt:34: a quote run into a word in a help text (@var next to @code: write @code{@var{q}.name})
quotes around quotes in a help text
faults.txt:35: quotes around quotes in a help text (@code around a string: write @qcode)'
expected=$(printf '%s\n' "$cases" | sed -n 'n;p')
status=0
got=$(sh ../../tools/check-docs.sh faults.txt target.txt 2>/dev/null) || status=$?
fail=0
printf '%s\n' "$cases" | while read -r name && read -r line; do
  if printf '%s\n' "$got" | grep -qxF "$line"; then
    echo "check_docs_test: $name: found"
  else
    echo "check_docs_test: $name: not found ($line)"
  fi
done
if [ "$status" -ne 1 ]; then
  echo "check_docs_test: the check exited $status, not 1" >&2
  fail=1
fi
if [ "$got" != "$expected" ]; then
  echo "check_docs_test: the check printed:" >&2
  printf '%s\n' "$got" >&2
  echo "check_docs_test: instead of:" >&2
  printf '%s\n' "$expected" >&2
  fail=1
fi
exit $fail
