#!/bin/sh
# Runs COMMAND as on a machine whose kernel runs no 32-bit program, to see
# what the build and the tests do there; the product is not touched.  As
# root, in a private mount namespace (unshare -m), the 32-bit programs
# that wine's 32-bit side starts from (Debian's loader /usr/lib/wine/wine
# and its preloader, the dynamic linker /lib/ld-linux.so.2) are covered by
# a copy of an ELF file whose machine field names no machine, which exec
# refuses with ENOEXEC, "Exec format error", as such a kernel refuses a
# 32-bit program.
#
# Usage (as root): tools/without-32bit.sh COMMAND [ARGUMENT...]
#   e.g. tools/without-32bit.sh ./test.sh   (from a fresh clone)
set -eu
if [ $# -eq 0 ]; then
  echo "usage: tools/without-32bit.sh COMMAND [ARGUMENT...]" >&2
  exit 2
fi
if [ "$1" != --inside ]; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "without-32bit: run as root (mounts need it)" >&2
    exit 2
  fi
  exec unshare --mount --propagation private sh "$0" --inside "$@"
fi
shift
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
# e_machine, the two bytes at offset 18 of the ELF header: 0xffff.
cp /bin/true "$dir/no-machine"
printf '\377\377' | dd of="$dir/no-machine" bs=1 seek=18 conv=notrunc 2>/dev/null
chmod 755 "$dir/no-machine"
for f in /usr/lib/wine/wine /usr/lib/wine/wine-preloader /lib/ld-linux.so.2; do
  if [ -e "$f" ]; then
    mount --bind "$dir/no-machine" "$f"
    echo "without-32bit: $f now fails: $(LC_ALL=C sh -c 'exec "$0" --version' "$f" 2>&1 | tail -n 1)"
  fi
done
status=0
"$@" || status=$?
exit "$status"
