#!/bin/sh
# Builds the Debian package with cpack, for a maintainer other than the
# default, holds it to lintian (no hardening tag either, in a hardened
# build), checks its control file and changelog, unpacks it into a scratch
# root with dpkg -x, looks for both manual pages, and scores one class with
# the unpacked binary, keys from a file and the transcript to a file.
#   sh package.sh SOURCE_DIR BINARY_DIR
set -eu
build_dir=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

fail() {
  echo "package: $*" >&2
  exit 1
}

for tool in cpack lintian dpkg-deb dpkg-shlibdeps; do
  command -v "$tool" >/dev/null || fail "$tool is missing (tools/test installs it)"
done

maintainer="Package Tester <tester@example.net>"
cpack --config "$build_dir/CPackConfig.cmake" -B "$scratch/out" -D "CPACK_DEBIAN_PACKAGE_MAINTAINER=$maintainer" \
  >"$scratch/cpack.log" 2>&1 ||
  { cat "$scratch/cpack.log" >&2; fail "cpack failed"; }
set -- "$scratch"/out/placings_*.deb
[ $# -eq 1 ] && [ -f "$1" ] || fail "cpack made no single placings_*.deb"
deb=$1

# Errors and warnings fail; the informational tags are shown for the record.
# (lintian's note about running as root goes to stderr and is dropped.)
if ! lintian --fail-on error,warning --display-info "$deb" >"$scratch/lintian.out" 2>/dev/null; then
  cat "$scratch/lintian.out" >&2
  fail "lintian finds errors or warnings"
fi
cat "$scratch/lintian.out"

# A build with the hardening on and optimised (fortify needs optimisation)
# is what the package is made from; the sanitizer builds turn it off.
cache=$build_dir/CMakeCache.txt
if grep -qx 'PLACINGS_HARDENING:BOOL=ON' "$cache" && ! grep -qx 'CMAKE_BUILD_TYPE:STRING=Debug' "$cache"; then
  if grep ' hardening-' "$scratch/lintian.out" >&2; then
    fail "lintian -I finds the binaries not hardened"
  fi
else
  echo "package: not a hardened build, the hardening tags are not checked"
fi

# The dependencies come from the binary, not from a list kept by hand.
depends=$(dpkg-deb -f "$deb" Depends)
case $depends in
  *libc6*) ;;
  *) fail "Depends ($depends) does not name the C library the binary needs" ;;
esac

dpkg -x "$deb" "$scratch/root"
program=$scratch/root/usr/bin/placings
[ -x "$program" ] || fail "the package holds no usr/bin/placings"
for page in man1/placings.1.gz fr/man1/placings.1.gz; do
  [ -f "$scratch/root/usr/share/man/$page" ] || fail "the package holds no usr/share/man/$page"
done

# The maintainer given to the build signs the latest changelog entry as well;
# the earlier entries keep their own.
[ "$(dpkg-deb -f "$deb" Maintainer)" = "$maintainer" ] ||
  fail "the control file's Maintainer is $(dpkg-deb -f "$deb" Maintainer), not $maintainer"
trailers=$(gzip -dc "$scratch/root/usr/share/doc/placings/changelog.gz" | grep '^ -- ' | sed 's/^ -- \(.*>\)  .*/\1/')
[ "$(echo "$trailers" | head -n 1)" = "$maintainer" ] ||
  fail "the latest changelog entry is signed $(echo "$trailers" | head -n 1), not $maintainer"
if echo "$trailers" | sed 1d | grep -qxF "$maintainer"; then
  fail "an earlier changelog entry is signed by the maintainer of this build"
fi

# Four subjects, scale 50, coefficients 3, 2 and 1 (first gap first), the
# minimum accepted, official placing A B C D, then two answers: B A D C
# reverses A-B (3) and C-D (1); A A C D names A twice, which counts at its
# lower place, and leaves out B, which counts below the last place.
printf '%s\n' 4 50 3 2 1 O A B C D B A D C O A A C D N >"$scratch/keys"
run() {
  status=0
  "$program" <"$scratch/keys" >"$scratch/transcript" 2>"$scratch/stderr" || status=$?
  [ "$status" -eq 0 ] || fail "the unpacked binary exited with status $status"
  [ ! -s "$scratch/stderr" ] || { cat "$scratch/stderr" >&2; fail "the unpacked binary wrote to stderr"; }
}
run
if grep -q "$(printf '\033')" "$scratch/transcript"; then
  fail "the transcript holds escape sequences although the output is a file"
fi

# The lines that matter, in this order; a number text ends in a blank, which
# a transcript may leave out at the end of a line.
tr -d '\r' <"$scratch/transcript" | awk '
  BEGIN {
    expected[1] = "^ 30 est la valeur minimale( |$)"
    expected[2] = "la reponse est:  46( |$)"
    expected[3] = "la resultat ramene sur 100 point est:  92( |$)"
    expected[4] = "la reponse est:  45( |$)"
    expected[5] = "la resultat ramene sur 100 point est:  90( |$)"
    expected[6] = "^ MERCI A LA PROCHAINE( |$)"
    count = 6
    next_line = 1
  }
  next_line <= count && $0 ~ expected[next_line] { next_line++ }
  END {
    if (next_line <= count) {
      print "package: the transcript lacks a line matching /" expected[next_line] "/" > "/dev/stderr"
      exit 1
    }
  }' || { cat "$scratch/transcript" >&2; fail "the piped class was not scored as expected"; }

# The binary's version is the package's.
version=$(dpkg-deb -f "$deb" Version)
status=0
"$program" --version </dev/null >"$scratch/version" 2>&1 || status=$?
[ "$status" -eq 0 ] && [ "$(cat "$scratch/version")" = "placings $version" ] ||
  fail "placings --version exited with status $status and printed \"$(head -n 1 "$scratch/version")\"...," \
    "not placings $version"

# An argument it does not take is refused before any key is read.
status=0
"$program" -x <"$scratch/keys" >"$scratch/transcript" 2>"$scratch/stderr" || status=$?
[ "$status" -eq 2 ] || fail "an unknown argument gave status $status, not 2"
[ ! -s "$scratch/transcript" ] || fail "an unknown argument still wrote to standard output"
