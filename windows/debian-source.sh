#!/bin/sh
# Fetches and unpacks Debian's source package PACKAGE into FOLDER (emptied first) and prints the
# path of the unpacked tree. The machine's apt configuration is left alone and no root is
# needed: apt reads a private sources list (the source entries of the Debian archives the
# machine installs from) and keeps its package lists in FOLDER.apt.
# Needs dpkg-source (dpkg-dev), which tools/install-dependencies windows installs.
# Usage: debian-source.sh PACKAGE FOLDER
set -eu
package=$1
folder=$(realpath -m "$2")
private=$folder.apt
command -v dpkg-source >/dev/null || {
  echo "debian-source.sh: dpkg-source is missing (tools/install-dependencies windows)" >&2
  exit 1
}

# The private sources: the machine's Debian entries, as source entries.
rm -rf "$private"
mkdir -p "$private/sources.list.d" "$private/lists/partial" "$private/cache/archives/partial"
for f in /etc/apt/sources.list.d/*.sources; do
  [ -e "$f" ] && grep -q 'debian' "$f" || continue
  sed 's/^Types:.*$/Types: deb-src/' "$f" >"$private/sources.list.d/$(basename "$f")"
  echo >>"$private/sources.list.d/$(basename "$f")"
done
: >"$private/sources.list"
for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
  [ -e "$f" ] || continue
  sed -n 's/^deb \(.*debian.*\)$/deb-src \1/p' "$f" >>"$private/sources.list"
done

apt_private() {  # apt-get with the private sources, lists and cache
  apt-get -qq -o Dir::Etc::SourceList="$private/sources.list" \
    -o Dir::Etc::SourceParts="$private/sources.list.d" -o Dir::State::Lists="$private/lists" \
    -o Dir::Cache="$private/cache" -o Dir::Cache::pkgcache= -o Dir::Cache::srcpkgcache= \
    -o Debug::NoLocking=true -o APT::Sandbox::User="$(id -un)" "$@" 2>&1 |
    grep -v '^W: Download is performed unsandboxed' >&2 || true
}
apt_private update

rm -rf "$folder"
mkdir -p "$folder"
fetch() {  # fetch NAME[/RELEASE]
  (cd "$folder" && apt_private source "$1")
  find "$folder" -mindepth 1 -maxdepth 1 -type d | head -n 1
}
tree=$(fetch "$package")
if [ -z "$tree" ]; then
  # An update's source may be missing from a mirror: the release's own version serves as well.
  codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
  [ -z "$codename" ] || tree=$(fetch "$package/$codename")
fi
[ -n "$tree" ] || { echo "debian-source.sh: apt-get source $package gave no source tree" >&2; exit 1; }
echo "$tree"
