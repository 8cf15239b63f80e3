#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those that are missing.
# Quick and silent when everything is already there.
set -euo pipefail

packages=(cmake g++ pkg-config make libgtest-dev libgmock-dev libbenchmark-dev libboost1.81-dev
    nlohmann-json3-dev libssl-dev libpcre2-dev libsdl2-dev libsdl2-ttf-dev zlib1g-dev fonts-dejavu-core)
# The Socket.IO test peer runs on node, and its TLS test makes a certificate with openssl;
# only the test command asks for them.
if [[ "${1:-}" == "--tests" ]]; then
    packages+=(nodejs openssl)
fi
# The other builds (clang, and the fuzz targets with its sanitizer runtime) only for variants.sh.
if [[ "${1:-}" == "--variants" ]]; then
    packages+=(clang libclang-rt-14-dev)
fi

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$package")
    fi
done
# A node that came from elsewhere (with its own npm) serves as well as Debian's.
if [[ " ${missing[*]} " == *" nodejs "* ]] && command -v node >/dev/null && command -v npm >/dev/null; then
    missing=("${missing[@]/nodejs/}")
fi
if [[ " ${missing[*]:-} " == " " || ${#missing[@]} -eq 0 ]]; then
    exit 0
fi
read -r -a missing <<<"${missing[*]}"
[[ ${#missing[@]} -eq 0 ]] && exit 0
if [[ " ${missing[*]} " == *" nodejs "* ]]; then
    missing+=(npm)
fi

sudo=""
[[ $(id -u) -eq 0 ]] || sudo="sudo"
echo "Installing: ${missing[*]}" >&2
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq >/dev/null
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
