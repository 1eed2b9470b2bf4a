#!/usr/bin/env bash
# Installs the Debian 12 packages listed in scripts/packages.txt that are missing,
# then fetches the DALI tool's fonts (see the block at the end).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
mapfile -t wanted < <(grep -v -E '^\s*(#|$)' "$here/packages.txt")
missing=()
for p in "${wanted[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: all ${#wanted[@]} packages present"
else
  echo "install-deps: installing ${#missing[@]} packages: ${missing[*]}"
  $sudo apt-get update -qq
  $sudo apt-get install -y --no-install-recommends "${missing[@]}"
fi

# --- Fonts of the DALI tool -------------------------------------------------
# Poppins (OFL-1.1) and Ubuntu Mono (UFL-1.0) come from npm packages at pinned
# versions. Each archive is fetched with `npm pack` (no install scripts run)
# and must match its recorded SHA-256 digest before it is unpacked into
# .deps/fonts/<folder>; the build takes the font files and licences from
# there (gearwick/qml/GearwickTheme). A folder whose stamp names the same
# package and digest is kept, so a re-run fetches nothing.
gw_fonts_dir="$here/../.deps/fonts"
gw_font_packages=(
  # package@version                     digest of the archive (SHA-256)                                   folder
  "@expo-google-fonts/poppins@0.4.1     de5ee7515fec3f68ce73aea4ceec8dee1d51434a3791bcdf1b994e76385a3c89  poppins"
  "@expo-google-fonts/ubuntu-mono@0.4.1 07482e39c22e9041711b6c5717f6afffe8ddffcc0649e0f5fff781a13e17a9d6  ubuntu-mono"
)
mkdir -p "$gw_fonts_dir"
rm -rf "$gw_fonts_dir"/.fetch.*
gw_fonts_dir="$(cd "$gw_fonts_dir" && pwd)"
for gw_entry in "${gw_font_packages[@]}"; do
  read -r gw_package gw_digest gw_folder <<<"$gw_entry"
  gw_stamp="$gw_package $gw_digest"
  if [ -f "$gw_fonts_dir/$gw_folder/.fetched" ] && [ "$(cat "$gw_fonts_dir/$gw_folder/.fetched")" = "$gw_stamp" ]; then
    echo "install-deps: font package $gw_package present"
    continue
  fi
  if ! command -v npm >/dev/null 2>&1; then
    echo "install-deps: installing npm to fetch the DALI tool's fonts"
    $sudo apt-get update -qq
    $sudo apt-get install -y --no-install-recommends npm
  fi
  gw_tmp="$(mktemp -d "$gw_fonts_dir/.fetch.XXXXXX")"
  echo "install-deps: fetching font package $gw_package"
  # A cache of its own: the fetch needs no home folder and leaves none.
  (cd "$gw_tmp" && npm_config_update_notifier=false \
    npm pack --silent --ignore-scripts --cache "$gw_fonts_dir/.npm-cache" "$gw_package" >/dev/null)
  gw_archives=("$gw_tmp"/*.tgz)
  if [ ${#gw_archives[@]} -ne 1 ] || [ ! -f "${gw_archives[0]}" ]; then
    echo "install-deps: npm pack gave no single archive for $gw_package" >&2
    rm -rf "$gw_tmp"
    exit 1
  fi
  gw_got="$(sha256sum "${gw_archives[0]}" | cut -d' ' -f1)"
  if [ "$gw_got" != "$gw_digest" ]; then
    echo "install-deps: $gw_package has SHA-256 $gw_got, expected $gw_digest; not used" >&2
    rm -rf "$gw_tmp"
    exit 1
  fi
  mkdir "$gw_tmp/unpacked"
  tar -xzf "${gw_archives[0]}" -C "$gw_tmp/unpacked" --no-same-owner --no-same-permissions
  printf '%s\n' "$gw_stamp" >"$gw_tmp/unpacked/package/.fetched"
  rm -rf "$gw_fonts_dir/$gw_folder"
  mv "$gw_tmp/unpacked/package" "$gw_fonts_dir/$gw_folder"
  rm -rf "$gw_tmp"
done
