#!/bin/sh
# Builds this checkout's HEAD and runs its ctest with the Octave of other
# Debian releases, each in a minimal chroot, or with this machine's own.
#
# Usage (as root): tools/octave-versions.sh [--strict] SUITE...
#   SUITE  a Debian suite (trixie, sid, ...): a chroot made by debootstrap
#          --variant=minbase from the mirror of this machine's apt sources,
#          kept in $PAIRHEAP_OCTAVE_VERSIONS_CACHE/SUITE (default
#          /var/cache/pairheap/octave-versions/SUITE) and reused;
#   host   this machine's Octave, without a chroot.
# A chroot is made once and its packages installed once; remove its folder
# to get the suite's current packages.
# Suites run in parallel, each into its own log; one summary line each:
#   octave-versions: trixie  Octave 9.4.0  33 passed, 0 failed, 1 skipped
# and the ctest output of every suite that failed.  A clean clone of HEAD
# is built each time (uncommitted changes are not part of it), by the
# preset dev of CMakePresets.json: warnings as errors, as test.sh builds,
# without the Windows plug-ins.
#
# Exit status: 1 when a build or a test failed in any suite.  A suite whose
# chroot or packages could not be set up (mirror unreachable, sid briefly
# uninstallable) is reported as "could not be set up: REASON" and the others
# go on; that alone is not fatal, so that CI goes on, unless --strict is
# given (then exit 2).
set -eu

cache=${PAIRHEAP_OCTAVE_VERSIONS_CACHE:-/var/cache/pairheap/octave-versions}
# What the build and its tests need there (texinfo: help shows texinfo
# through makeinfo; cmark-gfm: the docs check's test).
packages="octave octave-dev cmake g++ make git ca-certificates libgtest-dev texinfo cmark-gfm"
path=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin
jobs=$(nproc)
self=$0
top=$(cd "$(dirname "$0")/.." && pwd)

say() { printf 'octave-versions: %s\n' "$*"; }

# The Debian mirror of this machine's apt sources (deb822 .sources first,
# then sources.list), leaving out the security archive.
mirror() {
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    awk '
      function flush() {
        if (types ~ /(^| )deb( |$)/ && suites !~ /security/ && uri != "")
          { print uri; found = 1; exit }
        types = ""; suites = ""; uri = ""
      }
      /^[ \t]*$/ { flush(); next }
      tolower($1) == "types:" { $1 = ""; types = $0 }
      tolower($1) == "suites:" { $1 = ""; suites = $0 }
      tolower($1) == "uris:" { uri = $2 }
      END { if (!found) flush() }' "$f"
  done
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] || continue
    awk '$1 == "deb" {
           i = 2
           if ($i ~ /^\[/) { while ($i !~ /\]$/) i++; i++ }
           if ($(i + 1) !~ /security/) { print $i; exit }
         }' "$f"
  done
}

# ---- one suite: run as its own process, so that its traps are its own ----
if [ "${1:-}" = --one ]; then
  suite=$2
  logdir=$3
  log=$logdir/$suite.log
  result=$logdir/$suite.result
  mounted=""
  step=""
  : >"$log"
  cleanup() {
    # Octave finishes a system () call before it heeds TERM.
    if [ -n "$step" ] && kill -TERM "-$step" 2>/dev/null; then
      sleep 2
      kill -KILL "-$step" 2>/dev/null || true
    fi
    # Reverse order of mounting; lazy when a process still holds one.
    for m in $mounted; do
      umount "$m" 2>/dev/null || umount -l "$m" 2>/dev/null || true
    done
  }
  trap cleanup EXIT
  trap 'exit 130' INT TERM HUP
  # run COMMAND...: one step in a session of its own (its process group id
  # is its pid), so that an interrupted run can end exactly what it started.
  out=$log
  run() {
    setsid "$@" >>"$out" 2>&1 </dev/null &
    step=$!
    rc=0
    wait "$step" || rc=$?
    step=""
    return "$rc"
  }
  finish() {  # finish STATUS VERSION PASSED FAILED REASON [SKIPPED]
    printf '%s\n' "$@" >"$result"
    exit 0
  }
  elapsed() { echo $(($(date +%s) - t0)); }
  # The last error apt or debootstrap wrote, for the summary line.
  why() { grep -E '^(E|W): ' "$log" | tail -n 1 | cut -c 1-200; }
  t0=$(date +%s)

  if [ "$suite" = host ]; then
    dir=$cache/host
    root=""
    mkdir -p "$dir"
    exec 9>"$dir.lock"
    flock 9
    inside() { run env -i HOME="$dir" PATH="$path" LANG=C.UTF-8 "$@"; }
    command -v octave-cli >/dev/null 2>&1 ||
      finish setup "" "" "" "octave-cli not installed (tools/deps.sh)"
  else
    dir=$cache/$suite
    root=$dir/root
    mkdir -p "$dir"
    # One run at a time per chroot; other suites go on.
    exec 9>"$dir.lock"
    flock 9
    inside() {
      run chroot "$root" /usr/bin/env -i HOME=/root PATH="$path" \
        LANG=C.UTF-8 DEBIAN_FRONTEND=noninteractive "$@"
    }
    want="$packages"
    # What a killed run left mounted (the lock says no run uses it now):
    # gone before anything is mounted again or removed.
    awk -v r="$root/" 'index($2 "/", r) == 1 { print $2 }' /proc/mounts |
      sort -r | while read -r m; do umount -l "$m"; done
    if [ ! -f "$dir/debootstrap.done" ]; then
      # A half-made chroot from an interrupted run; rm stays on its file
      # system all the same.
      rm -rf --one-file-system "$root" "$dir/packages.done"
      uri=$(mirror | head -n 1)
      [ -n "$uri" ] ||
        finish setup "" "" "" "no Debian mirror in this machine's apt sources"
      echo "== debootstrap $suite from $uri" >>"$log"
      run debootstrap --variant=minbase "$suite" "$root" "$uri" ||
        finish setup "" "" "" "debootstrap $suite $uri: $(why) (log: $log)"
      touch "$dir/debootstrap.done"
    fi
    mount -t proc proc "$root/proc"
    mounted="$root/proc $mounted"
    mount --bind /dev "$root/dev"
    mounted="$root/dev $mounted"
    if [ "$(cat "$dir/packages.done" 2>/dev/null)" != "$want" ]; then
      # sid's Release file can be past its Valid-Until on a mirror that
      # lags; the signature is still checked.
      echo "== apt-get install $want" >>"$log"
      # shellcheck disable=SC2086
      { inside apt-get -q -o Acquire::Check-Valid-Until=false update &&
        inside apt-get -q -y --no-install-recommends install $want &&
        inside apt-get clean; } ||
        finish setup "" "" "" "apt-get: $(why) (log: $log)"
      echo "$want" >"$dir/packages.done"
    fi
    echo "== set up in $(elapsed) s" >>"$log"
  fi

  # Paths are the same inside the chroot and below $root outside it.
  mkdir -p "$root$dir"
  inside sh -c "octave-cli --version >'$dir/octave-version'" ||
    finish setup "" "" "" "octave-cli does not start (log: $log)"
  version=$(sed -n '1s/.*version *//p' "$root$dir/octave-version")
  src=$dir/src
  build=$dir/build
  rm -rf --one-file-system "$root$src" "$root$build"
  mkdir -p "$(dirname "$root$src")"
  commit=$(git -C "$top" rev-parse HEAD)
  echo "== clone $top at $commit" >>"$log"
  run git clone -q --no-checkout "$top" "$root$src" &&
    run git -C "$root$src" checkout -q --detach "$commit" ||
    finish setup "$version" "" "" "git clone of $top failed (log: $log)"
  echo "== build" >>"$log"
  inside sh -c "cd '$src' && cmake --preset dev -B '$build'" &&
    inside cmake --build "$build" -j "$jobs" ||
    finish build "$version" "" "" "the build failed (log: $log)"
  echo "== built in $(elapsed) s; ctest" >>"$log"
  ctest_log=$logdir/$suite.ctest.log
  # ctest's own exit status says no more than its summary line.
  out=$ctest_log
  inside sh -c "cd '$build' && ctest --output-on-failure -j $jobs" || true
  out=$log
  cat "$ctest_log" >>"$log"
  echo "== done in $(elapsed) s" >>"$log"
  total=$(sed -n 's/.* tests failed out of \([0-9][0-9]*\)$/\1/p' "$ctest_log")
  failed=$(sed -n 's/.*, \([0-9][0-9]*\) tests failed out of .*/\1/p' \
    "$ctest_log")
  skipped=$(grep -c ' (Skipped)$' "$ctest_log" || true)
  if [ -z "$total" ] || [ -z "$failed" ]; then
    finish build "$version" "" "" "ctest gave no summary (log: $log)"
  fi
  finish tested "$version" $((total - failed - skipped)) "$failed" \
    "$(elapsed)" "$skipped"
fi

# ---- the suites, in parallel ----
strict=0
if [ "${1:-}" = --strict ]; then strict=1; shift; fi
if [ $# -eq 0 ]; then
  echo "usage: tools/octave-versions.sh [--strict] SUITE... (trixie, sid, host)" >&2
  exit 2
fi
if [ "$(id -u)" -ne 0 ]; then
  echo "octave-versions: run as root (debootstrap and chroot need it)" >&2
  exit 2
fi
for s in "$@"; do
  case $s in
  host) ;;
  *[!a-z0-9-]* | "") echo "octave-versions: not a suite name: $s" >&2; exit 2 ;;
  *) command -v debootstrap >/dev/null ||
       { echo "octave-versions: debootstrap not installed (tools/deps.sh)" >&2
         exit 2; } ;;
  esac
done
mkdir -p "$cache"
logdir=$(mktemp -d "${TMPDIR:-/tmp}/octave-versions.XXXXXX")
say "logs in $logdir"
pids=""
for s in "$@"; do
  say "$s  in $cache/$s"
  sh "$self" --one "$s" "$logdir" &
  pids="$pids $!"
done
trap 'kill -TERM $pids 2>/dev/null; wait; say interrupted; exit 130' INT TERM HUP
for p in $pids; do wait "$p" || true; done
trap - INT TERM HUP

status=0
for s in "$@"; do
  r=$logdir/$s.result
  if [ ! -f "$r" ]; then
    say "$s  could not be set up: the run ended early (log: $logdir/$s.log)"
    [ "$strict" -eq 0 ] || [ "$status" -ne 0 ] || status=2
    continue
  fi
  { read -r kind; read -r version; read -r passed; read -r failed
    read -r reason; read -r skipped || skipped=0; } <"$r"
  case $kind in
  setup)
    say "$s  could not be set up: $reason"
    if [ "$strict" -eq 1 ] && [ "$status" -eq 0 ]; then status=2; fi
    ;;
  build)
    say "$s  Octave $version  $reason"
    status=1
    ;;
  tested)
    say "$s  Octave $version  $passed passed, $failed failed, $skipped skipped  ($reason s)"
    if [ "$failed" -ne 0 ]; then status=1; fi
    ;;
  esac
done
# What failed, as ctest showed it; the whole log stays in $logdir.
for s in "$@"; do
  r=$logdir/$s.result
  [ -f "$r" ] || continue
  kind=$(sed -n 1p "$r")
  failed=$(sed -n 4p "$r")
  if [ "$kind" = tested ] && [ "$failed" != 0 ]; then
    echo
    say "$s  ctest output ($logdir/$s.ctest.log):"
    grep -v -E '^ *[0-9]+/[0-9]+ Test +#[0-9]+: .* Passed |^ +Start +[0-9]+: ' \
      "$logdir/$s.ctest.log"
  elif [ "$kind" = build ]; then
    echo
    say "$s  last lines of $logdir/$s.log:"
    tail -n 40 "$logdir/$s.log"
  fi
done
exit "$status"
