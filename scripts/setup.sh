#!/usr/bin/env bash
# Installs what building and testing need, from Debian's packages. As root it runs apt-get;
# otherwise it prints the command to run and stops.
#   scripts/setup.sh             what building, testing and measuring need
#   scripts/setup.sh --package   that, and what building and checking the Debian package needs
set -euo pipefail

packages=(g++ cmake ninja-build pkg-config libncurses-dev libgtest-dev libbenchmark-dev tmux libcli11-dev nlohmann-json3-dev)
# The outside judges of the command line's GEDCOM and SVG in the tests: Gramps, Perl's Gedcom
# module, xmllint and rsvg-convert.
packages+=(gramps libgedcom-perl libxml2-utils librsvg2-bin)
# The Windows program: cross-built with MinGW-w64 (the posix-thread compiler) and tested under
# Wine (wine64, which Debian puts in /usr/lib/wine).
packages+=(g++-mingw-w64-x86-64-posix wine64)
case ${1:-} in
  "") ;;
  # dpkg-shlibdeps (dpkg-dev) fills in the package's dependencies and needs file(1) to tell
  # the program from the data; lintian is Debian's checker of the package.
  --package) packages+=(dpkg-dev file lintian) ;;
  *) echo "usage: scripts/setup.sh [--package]" >&2; exit 2 ;;
esac

missing=()
for pkg in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$pkg")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

if [[ $(id -u) -eq 0 ]]; then
  echo "setup: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  # Another apt-get on the machine holds the lock for a while: wait for it rather than fail.
  apt-get -o DPkg::Lock::Timeout=600 update -qq
  apt-get -o DPkg::Lock::Timeout=600 install -y -qq "${missing[@]}" >/dev/null
else
  echo "setup: these packages are missing: ${missing[*]}" >&2
  echo "setup: install them with:  sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi
