#!/usr/bin/env bash
# Installs what the build, the tests, the checkers and the fuzzers need, when it is missing.
# Sourced by run.sh and test.sh; quiet and quick when everything is there.
brenmoor_packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev qt6-translations-l10n
  zlib1g-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev clang-tidy-14 clang-format-14
  ofx python3 python3-ofxparse
  zip unzip locales
  libcpp-httplib-dev openssl libssl-dev
  libfreexl-dev python3-openpyxl python3-xlwt
  fonts-dejavu-core
)

brenmoor_missing_packages() {
  local p
  for p in "${brenmoor_packages[@]}"; do
    dpkg-query -W -f='${Status}\n' "$p" 2>/dev/null | grep -q '^install ok installed$' || echo "$p"
  done
}

brenmoor_setup() {
  local missing
  missing=$(brenmoor_missing_packages)
  [ -z "$missing" ] && return 0
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  echo "Installing: $(echo $missing)" >&2
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq >/dev/null
  # shellcheck disable=SC2086
  $sudo apt-get install -y -qq --no-install-recommends $missing >/dev/null
}
