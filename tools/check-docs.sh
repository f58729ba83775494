#!/bin/sh
# Fails when a Markdown file does not render as written: a table row whose
# cells are not as many as its header's (GitHub pads or drops cells without
# a word), an unescaped | in a code span of a table row (it splits the cell
# all the same), a relative link or image to a missing file, or to a
# heading anchor the target does not have, an emphasis opened or closed by
# an asterisk between digits (3*10^7 ... 3*10^7 renders as 3<em>10^7 ...
# 3</em>10^7), or texinfo that makeinfo left garbled in a help text (a
# ```text block, as the reference shows help): markup such as @var{ left
# in, a quote run into a word from @var{q}@code{.Count} (Q'.Count'), or
# quotes around quotes from @code{"..."}.  Prints each fault as
# FILE:LINE: what.
# Usage: sh tools/check-docs.sh [FILE...]; without files, every Markdown
# file of the checkout (git ls-files '*.md').  Anchors are checked in links
# to the files checked.
#
# cmark-gfm (GitHub's own renderer) gives each table row, heading and link
# with its source line.  A row's cells are counted on its source line: the
# unescaped | outside code spans, less a leading and a trailing one.
# Anchors are GitHub's heading slugs: the heading's text in lower case,
# every character dropped but letters, digits, spaces, - and _, each space
# a -, and a slug met before numbered (-1, -2, ...).
set -eu
if [ $# -eq 0 ]; then
  cd "$(dirname "$0")/.."
  # shellcheck disable=SC2046
  set -- $(git ls-files '*.md')
fi
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# Each file's rendering as cmark's XML, one node a line, after a line
# "@file FILE" that says whose it is.
for f in "$@"; do
  echo "@file $f"
  cmark-gfm -e table -e autolink --sourcepos -t xml "$f"
done >"$tmp/xml"

# One program over the renderings, twice: the first pass takes every
# file's anchors, the second finds the faults, reading source lines from
# the files themselves.
printf '%s\n' "$@" >"$tmp/files"
LC_ALL=C awk -v files="$tmp/files" '
function unxml(s) {
  gsub(/&lt;/, "<", s); gsub(/&gt;/, ">", s); gsub(/&quot;/, "\"", s)
  gsub(/&#39;/, "'\''", s); gsub(/&amp;/, "\\&", s)
  return s
}
function slug(s,   out, i, c) {
  s = tolower(s)
  out = ""
  for (i = 1; i <= length(s); i++) {
    c = substr(s, i, 1)
    if (c ~ /[a-z0-9_-]/ || c > "\177") out = out c
    else if (c == " ") out = out "-"
  }
  return out
}
function fault(line, what) { print file ":" line ": " what; bad = 1 }
function attr(name,   v) {
  if (!match($0, " " name "=\"[^\"]*\"")) return ""
  v = substr($0, RSTART + length(name) + 3, RLENGTH - length(name) - 4)
  return unxml(v)
}
# Whether the delimiter of D asterisks at POS ("LINE:COL", moved by SHIFT
# columns to its first asterisk) has a digit on each side.
function between_digits(pos, shift, d,   line, col, s) {
  line = pos + 0
  col = substr(pos, index(pos, ":") + 1) + shift
  s = source(line)
  return substr(s, col, 1) == "*" && substr(s, col - 1, 1) ~ /[0-9]/ &&
    substr(s, col + d, 1) ~ /[0-9]/
}
function start_line(   p) { p = attr("sourcepos"); sub(/:.*/, "", p); return p + 0 }
# A link is placed on the line of its destination, where its source ends
# (cmark gives a link that spans lines no sound start).
function end_line(   p) { p = attr("sourcepos"); sub(/.*-/, "", p); sub(/:.*/, "", p); return p + 0 }
# The cells of a table row as written; sets pipe_in_code when an unescaped
# | stands inside a code span.
function cells(s,   n, i, c, run, open, j) {
  sub(/^[ \t]+/, "", s); sub(/[ \t]+$/, "", s)
  if (substr(s, 1, 1) == "|") s = substr(s, 2)
  n = 1; open = 0; pipe_in_code = 0
  for (i = 1; i <= length(s); i++) {
    c = substr(s, i, 1)
    if (c == "\\") { i++; continue }
    if (c == "`") {
      for (j = i; substr(s, j, 1) == "`"; j++) ;
      run = j - i
      if (open == 0) open = run
      else if (open == run) open = 0
      i = j - 1
      continue
    }
    if (c == "|") {
      if (open) pipe_in_code = 1
      else if (i < length(s)) n++
    }
  }
  return n
}
function source(line,   l, k) {
  if (!(file SUBSEP line in src)) {
    k = 0
    while ((getline l < file) > 0) src[file, ++k] = l
    close(file)
  }
  return src[file, line]
}
function normal(path,   parts, n, i, out, stack, m) {
  n = split(path, parts, "/")
  m = 0
  for (i = 1; i <= n; i++) {
    if (parts[i] == "" || parts[i] == ".") continue
    if (parts[i] == ".." && m > 0 && stack[m] != "..") { m--; continue }
    stack[++m] = parts[i]
  }
  out = substr(path, 1, 1) == "/" ? "/" : ""
  for (i = 1; i <= m; i++) out = out (i > 1 ? "/" : "") stack[i]
  return out == "" ? "." : out
}
function check_link(line, dest,   path, anchor, p, target, q) {
  if (dest ~ /^[A-Za-z][A-Za-z0-9+.-]*:/ || dest ~ /^\/\//) return
  anchor = ""
  if ((p = index(dest, "#")) > 0) { anchor = substr(dest, p + 1); dest = substr(dest, 1, p - 1) }
  gsub(/%20/, " ", dest)
  if (dest == "") target = file
  else {
    target = normal(dest ~ /^\// ? substr(dest, 2) : dir dest)
    q = target
    gsub(/'\''/, "'\''\\'\'''\''", q)
    if (system("test -e '\''" q "'\''") != 0) {
      fault(line, "link to a missing file: " dest)
      return
    }
  }
  if (anchor != "" && (target in checked) && !((target, anchor) in anchor_of))
    fault(line, "link to a missing anchor: " (dest == "" ? "" : dest) "#" anchor)
}
BEGIN { while ((getline l < files) > 0) checked[normal(l)] = 1 }
# The first pass: the anchors, the slugs GitHub makes of the headings.
FNR == NR && /^@file / { file = normal(substr($0, 7)); split("", seen); next }
FNR == NR && /<heading / { inh = 1; text = ""; next }
FNR == NR && inh && /<\/heading>/ {
  s = slug(text)
  a = s
  if (s in seen) a = s "-" seen[s]
  seen[s]++
  anchor_of[file, a] = 1
  inh = 0
  next
}
FNR == NR && inh && /<softbreak|<linebreak/ { text = text " " }
FNR == NR && inh && match($0, /xml:space="preserve">.*<\/(text|code)>$/) {
  t = substr($0, RSTART + 21, RLENGTH - 21)
  sub(/<\/(text|code)>$/, "", t)
  text = text unxml(t)
}
FNR == NR { next }
# The second pass: the faults.
/^@file / {
  file = substr($0, 7)
  dir = file
  if (!sub(/[^\/]*$/, "", dir)) dir = ""
  next
}
/<table_header / {
  line = start_line()
  header = cells(source(line))
  next
}
/<table_row / {
  line = start_line()
  n = cells(source(line))
  if (n != header) fault(line, "table row of " n " cells under a header of " header)
  if (pipe_in_code) fault(line, "a | in a code span splits the cell: write \\|")
  next
}
/<(link|image) / { check_link(end_line(), attr("destination")) }
# An emphasis whose opening or closing asterisks stand between digits: the
# writer meant a product.  cmark gives the columns of both delimiters.
/<(emph|strong) / {
  p = attr("sourcepos")
  d = /<strong / ? 2 : 1
  split(p, ends, "-")
  if (between_digits(ends[1], 0, d) || between_digits(ends[2], 1 - d, d))
    fault(start_line(), "an asterisk between digits makes an emphasis: put the figure in a code span")
  next
}
/<code_block / && attr("info") == "text" {
  p = attr("sourcepos")
  split(p, ends, "-")
  for (line = ends[1] + 1; line < ends[2] + 0; line++) {
    s = source(line)
    if (match(s, /@[a-z]+\{/))
      fault(line, "texinfo markup left in a help text: " substr(s, RSTART, RLENGTH))
    if (s ~ /[A-Za-z0-9]'\''\.[A-Za-z]/)
      fault(line, "a quote run into a word in a help text (@var next to @code: write @code{@var{q}.name})")
    if (s ~ /'\''"|"'\''/)
      fault(line, "quotes around quotes in a help text (@code around a string: write @qcode)")
  }
  next
}
END { exit bad }
' "$tmp/xml" "$tmp/xml" >"$tmp/faults" || true
if [ -s "$tmp/faults" ]; then
  cat "$tmp/faults"
  echo "check-docs: $(wc -l <"$tmp/faults") faults in the Markdown files" >&2
  exit 1
fi
echo "check-docs: $# Markdown files render as written"
