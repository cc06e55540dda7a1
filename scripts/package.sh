#!/usr/bin/env bash
# Builds the Debian package with CPack in a build tree (build/ by default, shared with the
# other commands) and has Debian's checker judge it:
#   scripts/package.sh [DIR]
# It fails when lintian reports any error or warning (see its output: every tag is shown, the
# informational and pedantic ones too), when the package's changelog is not for the package's
# version, or when the program that the package or `cmake --install --strip` installs is not
# stripped. The set-up installs what it needs (dpkg-dev, file, lintian).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=$root/${1:-build}
fail() { echo "package: $*" >&2; exit 1; }

bash "$root/scripts/setup.sh" --package
# What the package holds (CPack installs from the tree, it does not build it).
bash "$root/scripts/build.sh" "${1:-build}" -- mrvn mrvn_sample mrvn_documents
rm -f "$dir"/mrvn_*.deb
(cd "$dir" && cpack -G DEB >/dev/null)
debs=("$dir"/mrvn_*.deb)
[[ ${#debs[@]} == 1 && -f ${debs[0]} ]] || fail "cpack made no package"
deb=${debs[0]}
echo "package: $deb"

# lintian on the package, every tag shown. An error or a warning fails, and so does a missing
# hardening flag, which this lintian reports as information only. The other informational tags
# that it gives this package are not faults of it: .comment (binary-has-unneeded-section) is
# the compiler's version string, from the C library's start files too, which CPack's plain
# strip keeps; and spelling-error-in-binary finds words in the program's machine code (eight
# bytes of a text loaded at once, and the instruction's next byte), not in its texts.
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
status=0
lintian --fail-on error,warning --display-info --pedantic "$deb" >"$tmp/lintian" 2>&1 || status=$?
grep -v '^running with root privileges' "$tmp/lintian" || true
[[ $status == 0 ]] || fail "lintian found errors or warnings"
! grep -E '^[EWI]: [^ ]+ hardening-' "$tmp/lintian" >/dev/null || fail "lintian finds the program not hardened"

dpkg-deb -x "$deb" "$tmp/deb"
version=$(dpkg-deb -f "$deb" Version)
zcat "$tmp/deb/usr/share/doc/mrvn/changelog.gz" >"$tmp/changelog"
[[ $(dpkg-parsechangelog -l "$tmp/changelog" -S Version) == "$version" ]] ||
  fail "the changelog's latest entry is not for version $version"
[[ $("$tmp/deb/usr/bin/mrvn" --version) == "mrvn $version" ]] || fail "the packaged program is not version $version"

cmake --install "$dir" --prefix "$tmp/stripped" --strip >/dev/null
for program in "$tmp/deb/usr/bin/mrvn" "$tmp/stripped/bin/mrvn"; do
  file -b "$program" | grep -q ', stripped' || fail "${program#"$tmp"/} is not stripped: $(file -b "$program")"
done
echo "package: lintian accepts $(basename "$deb"); its programs are stripped"
