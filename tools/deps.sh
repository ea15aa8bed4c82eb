#!/usr/bin/env bash
# Installs what the build, the program and the tests need, when something is missing.
set -euo pipefail
packages=(cmake ninja-build g++ ccache lld pkg-config
  qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite libqt6sql6-odbc libqt6opengl6-dev
  libsqlite3-dev unixodbc-dev unixodbc odbcinst libsqliteodbc tdsodbc libxlsxwriter-dev unzip
  fonts-liberation fonts-dejavu-core libgl-dev nodejs)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# Debian's npm, unless the installed nodejs brings its own.
command -v npm >/dev/null || missing+=(npm)
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}" >&2
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
fi

# The T-SQL grammar that the statement check runs (tools/tsqlcheck), at the versions its
# package-lock.json pins; installed again whenever the lock file changes.
tsqlcheck="$(cd "$(dirname "$0")" && pwd)/tsqlcheck"
if [ ! -f "$tsqlcheck/node_modules/.package-lock.json" ] \
   || [ "$tsqlcheck/package-lock.json" -nt "$tsqlcheck/node_modules/.package-lock.json" ]; then
  echo "Installing the T-SQL grammar (npm ci)" >&2
  (cd "$tsqlcheck" && npm ci --no-audit --no-fund --loglevel=error >&2)
fi
