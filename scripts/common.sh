# Shared by scripts/run and scripts/test: installs what the build needs from
# Debian's packages when it is missing.
set -euo pipefail

PQ_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
PQ_PACKAGES=(cmake ninja-build g++ qt6-base-dev qt6-image-formats-plugins libgtest-dev libbenchmark-dev
             libgl-dev libhwy-dev libpng-dev libtiff-dev libdeflate-dev zlib1g-dev fonts-dejavu-core fonts-liberation2 ccache lld)

pq_install_packages() {
    local missing=()
    for p in "${PQ_PACKAGES[@]}" "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    echo "Installing: ${missing[*]}"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# The compiler cache sees paths relative to the checkout, so a fresh clone
# reuses earlier objects; precompiled headers need the sloppiness below.
export CCACHE_BASEDIR="$PQ_ROOT"
export CCACHE_NOHASHDIR=1
export CCACHE_SLOPPINESS="pch_defines,time_macros,include_file_mtime,include_file_ctime"
export CCACHE_INODECACHE=true
