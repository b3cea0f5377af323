#!/usr/bin/env bash
# Set-up, build and run on Debian 12.
#   tools/dev.sh run    install what is needed, build, start Quillon
#   tools/dev.sh test   install what is needed, build, run every test
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build="${QUILLON_BUILD_DIR:-$here/build}"

sudo_if_needed() { if [ "$(id -u)" = 0 ]; then "$@"; else sudo "$@"; fi; }

install_packages() {
  local pkgs=(g++ cmake ninja-build pkg-config qt6-base-dev libqt6sql6-sqlite libqt6sql6-psql
    libxlsxwriter-dev libzip-dev libgsf-1-dev libdxflib-dev libssl-dev zlib1g-dev libjpeg-dev
    libboost-graph-dev libsqlite3-dev libgtest-dev libgmock-dev libbenchmark-dev postgresql-15 postgresql-client-15
    poppler-utils xvfb xauth fonts-dejavu-core fonts-liberation2 fonts-wqy-microhei openssl)
  if [ "${1:-}" = test ]; then pkgs+=(libfreexl-dev python3-openpyxl python3-xlrd python3-xlwt python3-ezdxf sqlite3 libpq-dev locales desktop-file-utils); fi
  local missing=()
  for p in "${pkgs[@]}"; do dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p"); done
  if [ ${#missing[@]} -gt 0 ]; then
    sudo_if_needed apt-get update -qq
    sudo_if_needed env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
  fi
  # the workbook tests run once more under a locale with a decimal comma
  if [ "${1:-}" = test ] && ! locale -a 2>/dev/null | grep -qix 'de_DE.utf8'; then
    sudo_if_needed localedef -i de_DE -f UTF-8 de_DE.UTF-8
  fi
}

configure_and_build() {
  cmake -S "$here" -B "$build" -G Ninja -DQUILLON_BUILD_TESTS="$1" -DQUILLON_BUILD_BENCH="$1" >/dev/null
  cmake --build "$build" -j"$(nproc)"
}

case "${1:-}" in
  run)
    install_packages run
    configure_and_build OFF
    exec "$build/bin/Quillon" "${@:2}"
    ;;
  test)
    install_packages test
    configure_and_build ON
    cd "$build"
    ctest --output-on-failure -j"$(nproc)" --timeout 1500
    ;;
  *)
    echo "usage: tools/dev.sh run|test" >&2
    exit 2
    ;;
esac
