#!/usr/bin/env bash
# Checks what a player gets: `check-install.sh BUILD VERSION install` installs the build into a
# scratch prefix, `... package` builds the Debian package and unpacks it into a scratch root. Either
# way the tree must hold the game, its assets, menu entry, icons and licence (and nothing of the
# tests or tools), and the game must run from it, finding its assets from its own place.
set -euo pipefail
build=$1 version=$2 how=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "check-install: $*" >&2; exit 1; }

case "$how" in
  install)
    cmake --install "$build" --prefix "$work/root/usr" >"$work/install.log" 2>&1 || { cat "$work/install.log" >&2; fail "the install failed"; }
    files=$(cd "$work/root" && find . \( -type f -o -type l \) | sort)
    ;;
  package)
    cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/deb" >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log" >&2; fail "cpack failed"; }
    deb="$work/deb/orvane_${version}_$(dpkg --print-architecture).deb"
    [ -f "$deb" ] || fail "no package $deb"
    [ "$(dpkg-deb -f "$deb" Package)" = orvane ] || fail "the package is not called orvane"
    [ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "the package's version is not $version"
    depends=$(dpkg-deb -f "$deb" Depends)
    names=$(tr ',' '\n' <<<"$depends" | sed 's/^ *//; s/ .*//')
    for lib in libc6 libstdc++6 libsdl2-2.0-0 libsdl2-image-2.0-0 libsdl2-mixer-2.0-0 libsdl2-ttf-2.0-0 libbox2d2 libpugixml1v5; do
      grep -qxF "$lib" <<<"$names" || fail "the package does not depend on $lib: $depends"
    done
    files=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $6}' | sort)
    dpkg -x "$deb" "$work/root"
    ;;
  *) fail "say install or package, not $how" ;;
esac

for f in ./usr/bin/orvane ./usr/share/applications/orvane.desktop ./usr/share/doc/orvane/copyright \
         ./usr/share/orvane/fonts/DejaVuSans.ttf ./usr/share/orvane/fonts/LICENSE.txt \
         ./usr/share/orvane/prefabs/Player.json ./usr/share/orvane/rooms/000.tmx ./usr/share/orvane/Sounds/PrinceWalk.wav \
         ./usr/share/orvane/icons/orvane_128.png; do
  grep -qxF "$f" <<<"$files" || fail "$f is missing"
done
for size in 16 24 32 48 64 128 256; do
  grep -qxF "./usr/share/icons/hicolor/${size}x${size}/apps/orvane.png" <<<"$files" || fail "no icon of ${size}x${size}"
done
stray=$(grep -vE '^\./usr/(bin/orvane|share/(orvane|applications|icons/hicolor|doc/orvane)/)' <<<"$files" || true)
[ -z "$stray" ] || fail "files that do not belong to the game: $stray"
desktop-file-validate "$work/root/usr/share/applications/orvane.desktop" || fail "the menu entry is not valid"

game="$work/root/usr/bin/orvane"
[ "$("$game" --version)" = "orvane $version" ] || fail "--version says \"$("$game" --version)\""
# From another folder, so that nothing is found by being at hand.
(cd "$work" && "$game" --headless --frames 10 --data-dir "$work/data" --dump-state "$work/state.json") ||
  fail "the game does not run from the tree"
grep -q '"frames": 10' "$work/state.json" || fail "the game ran, but not ten frames"
echo "check-install: the $how tree is complete and the game runs from it"
