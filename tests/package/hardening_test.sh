#!/usr/bin/env bash
# The Debian package's programs are built hardened, as Debian's own are: lintian gives no
# hardening tag (it gives them as information, which does not fail it), and each program is
# linked with full RELRO (BIND_NOW), guards its stack and calls the checked (fortified)
# functions.
#   tests/package/hardening_test.sh dist/grunzel_VERSION_ARCH.deb
set -u
deb=$(realpath "$1")
. "$(dirname "$0")/../support/check.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
lintian --display-info "$deb" >"$work/lintian.txt" 2>&1
check "lintian: no hardening tag" bash -c "! grep 'hardening-' '$work/lintian.txt'"
dpkg-deb -x "$deb" "$work/tree"
for program in Grunzel aaplay grunzel-sim; do
  elf=$work/tree/usr/lib/grunzel/$program
  check "$program: BIND_NOW" bash -c "readelf -d '$elf' | grep -q 'BIND_NOW'"
  check "$program: RELRO" bash -c "readelf -lW '$elf' | grep -q 'GNU_RELRO'"
  check "$program: stack protector" bash -c "readelf --dyn-syms -W '$elf' | grep -q '__stack_chk_fail'"
  check "$program: fortified calls" bash -c "readelf --dyn-syms -W '$elf' | grep -q '_chk@'"
done
exit $failed
