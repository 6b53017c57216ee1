#!/usr/bin/env bash
# Checks that a built Longshot installs and runs away from its source and build folders:
#
#   bash scripts/check-install.sh BUILD_DIR     (scripts/test.sh passes build/release)
#
# 1. cmake --install into a staging folder; the game binary holds no path into the source
#    assets or the build folder, and the installed game runs headless from another working
#    folder with a fresh home, keeping its progress in the user's data folder and writing nothing
#    into the install; validate-assets finds every scene's and template's resources in the
#    installed asset folder alone.
# 2. desktop-file-validate on the desktop entry, appstreamcli validate --no-net on the AppStream
#    data, and the icon the entry names exists in every size.
# 3. scripts/package.sh builds the .deb; dpkg -x unpacks it in a throw-away root, where the game
#    runs the same way, and also windowed under Xvfb as the desktop entry starts it.
# Builds nothing itself; prints the seconds it took and the package's sizes.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:?usage: check-install.sh BUILD_DIR}
build=$(realpath "$build")
source_root=$PWD
started=$SECONDS
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "check-install: $*" >&2; exit 1; }

# Runs <prefix>/bin/longshot headless from an unrelated folder with a home of its own.
run_installed() {   # run_installed <prefix> <label>
  local prefix=$1 label=$2 home="$scratch/home-$2" log="$scratch/$2.log"
  mkdir -p "$home" "$scratch/elsewhere"
  touch "$scratch/before-$label"
  (cd "$scratch/elsewhere" && env -u XDG_DATA_HOME -u LONGSHOT_DATA_DIR HOME="$home" \
     "$prefix/bin/longshot" --headless --frames 300) >"$log" 2>&1 ||
    { cat "$log" >&2; fail "$label: the installed game failed"; }
  if grep -E "[0-9] (warning|error|critical) " "$log" >&2; then fail "$label: the installed game logged the problems above"; fi
  # Every scene and template, with each resource it names, is in the installed tree alone.
  "$build/tools/validate-assets/validate-assets" "$prefix/share/longshot" >"$scratch/$label-validate.log" 2>&1 ||
    { cat "$scratch/$label-validate.log" >&2; fail "$label: the installed assets are incomplete"; }
  [ -f "$home/.local/share/longshot/store.db" ] || fail "$label: no progress in $home/.local/share/longshot"
  local written
  written=$(find "$prefix" -newer "$scratch/before-$label" -type f)
  [ -z "$written" ] || fail "$label: the game wrote into its install: $written"
}

# Starts the game as the desktop entry does (its Exec line, found on PATH), windowed, for a few frames.
run_from_desktop_entry() {   # run_from_desktop_entry <prefix> <label>
  local prefix=$1 label=$2 entry exec_line
  entry=$(ls "$prefix"/share/applications/*.desktop)
  exec_line=$(sed -n 's/^Exec=//p' "$entry")
  (cd "$scratch/elsewhere" && PATH="$prefix/bin:$PATH" HOME="$scratch/home-$label" \
     xvfb-run -a -s "-screen 0 1280x2048x24" $exec_line --frames 30) >"$scratch/$label-window.log" 2>&1 ||
    { cat "$scratch/$label-window.log" >&2; fail "$label: '$exec_line' from the desktop entry failed"; }
}

echo "-- cmake --install into a staging folder"
stage="$scratch/stage"
cmake --install "$build" --prefix "$stage" >/dev/null
if strings -a "$stage/bin/longshot" | grep -F -e "$source_root/assets" -e "$build"; then
  fail "the installed game holds the paths above into the source or build tree"
fi
run_installed "$stage" staged

echo "-- desktop entry, AppStream data and icon"
desktop-file-validate "$stage"/share/applications/*.desktop
appstreamcli validate --no-net "$stage"/share/metainfo/*.metainfo.xml >/dev/null ||
  { appstreamcli validate --no-net "$stage"/share/metainfo/*.metainfo.xml; fail "AppStream data invalid"; }
icon=$(sed -n 's/^Icon=//p' "$stage"/share/applications/*.desktop)
for size in 16 24 32 48 64 128 256 512; do
  [ -s "$stage/share/icons/hicolor/${size}x${size}/apps/$icon.png" ] || fail "no ${size}x${size} icon '$icon'"
done

echo "-- Debian package, unpacked in a throw-away root"
bash scripts/package.sh "$build" >"$scratch/package-script.log" 2>&1 || { cat "$scratch/package-script.log" >&2; fail "package.sh failed"; }
debs=("$build"/package/*.deb)
deb=${debs[0]}
for needed in libsdl2-2.0-0 libsdl2-ttf-2.0-0 libsdl2-mixer-2.0-0; do
  dpkg-deb -f "$deb" Depends | grep -q "$needed" || fail "the package's dependencies lack $needed: $(dpkg-deb -f "$deb" Depends)"
done
dpkg-deb -f "$deb" Recommends | grep -q libdw1 || fail "the package does not recommend libdw1 (readable crash traces)"
dpkg -x "$deb" "$scratch/root"
run_installed "$scratch/root/usr" package
run_from_desktop_entry "$scratch/root/usr" package

echo "-- install checks passed in $((SECONDS - started)) s; $(tail -n 1 "$scratch/package-script.log")"
