#!/usr/bin/env bash
# The Windows zip: tests/windows/zip_test.sh ZIPFILE
# Checks that the zip holds exactly mrvn.exe, README.TXT and SAMPLE.MRV at its top, that
# mrvn.exe is one self-contained program (it imports DLLs of Windows itself, nothing else: no DLL
# of ours or of the compiler's beside it), and that README.TXT has CR LF line ends only.
# OBJDUMP names the MinGW-w64 objdump (default x86_64-w64-mingw32-objdump).
set -euo pipefail

[[ $# -eq 1 ]] || { echo "usage: tests/windows/zip_test.sh ZIPFILE" >&2; exit 2; }
zip=$(realpath "$1")
objdump=${OBJDUMP:-x86_64-w64-mingw32-objdump}
fail() { echo "zip_test: $zip: $*" >&2; exit 1; }
[[ -f $zip ]] || fail "no such file"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# What the zip holds: its files and folders, sorted (cmake's tar reads zips too).
listed=$(cd "$work" && cmake -E tar tf "$zip" | LC_ALL=C sort) || fail "not a zip that can be read"
expected=$(printf '%s\n' README.TXT SAMPLE.MRV mrvn.exe | LC_ALL=C sort)
[[ $listed == "$expected" ]] || fail "holds $(echo $listed), not $(echo $expected)"
(cd "$work" && cmake -E tar xf "$zip") || fail "cannot be unpacked"
for f in mrvn.exe SAMPLE.MRV README.TXT; do
  [[ -s $work/$f ]] || fail "$f is empty"
done

# The DLLs that mrvn.exe imports, as the PE import table names them.
imports=$("$objdump" -p "$work/mrvn.exe" | sed -n 's/^[[:space:]]*DLL Name: //p' | LC_ALL=C sort -u) ||
  fail "$objdump cannot read mrvn.exe"
# Only DLLs that every Windows has: KERNEL32 and msvcrt, and ADVAPI32, from which the stack
# protector's library takes the random value of its guard.
for dll in $imports; do
  case $dll in
    KERNEL32.dll | msvcrt.dll | ADVAPI32.dll) ;;
    *) fail "mrvn.exe imports $dll, which is not a DLL of Windows itself" ;;
  esac
done
[[ $imports == *KERNEL32.dll* ]] || fail "mrvn.exe imports $(echo $imports): not a Windows program?"

# Every line of README.TXT ends in CR LF: no LF without its CR, no CR without its LF, and the
# last line ended too.
readme=$work/README.TXT
lf=$(tr -cd '\n' < "$readme" | wc -c)
cr=$(tr -cd '\r' < "$readme" | wc -c)
crlf=$(grep -c $'\r$' "$readme" || true)
[[ $lf -gt 0 && $cr -eq $lf && $crlf -eq $lf ]] || fail "README.TXT has $lf LF, $cr CR and $crlf CR LF line ends"
[[ $(tail -c 2 "$readme" | od -An -c | tr -d ' ') == '\r\n' ]] || fail "README.TXT does not end in CR LF"

echo "zip_test: $zip: ok"
