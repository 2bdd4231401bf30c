# Sourced by the cross-platform scripts: installing Debian packages, as root or through sudo,
# one apt run at a time when ZEL_APT_LOCK names a lock file (several builds on one machine).

zel_as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"
  elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then sudo -n "$@"
  else
    echo "Needs root: $*" >&2
    return 1
  fi
}

zel_apt() {
  if [ -n "${ZEL_APT_LOCK:-}" ]; then
    zel_as_root env DEBIAN_FRONTEND=noninteractive flock "$ZEL_APT_LOCK" "$@"
  else
    zel_as_root env DEBIAN_FRONTEND=noninteractive "$@"
  fi
}

zel_apt_updated=0
zel_apt_update() {
  [ "$zel_apt_updated" = 1 ] && return 0
  zel_apt apt-get update -qq || true
  zel_apt_updated=1
}

# Installs the packages (name or name:arch) that are not installed yet.
zel_apt_install() {
  local missing=() p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  zel_apt_update
  zel_apt apt-get install -y --no-install-recommends "${missing[@]}"
}

# Adds a foreign architecture (arm64, i386) to dpkg once.
zel_add_arch() {
  local arch="$1"
  if ! dpkg --print-foreign-architectures | grep -qx "$arch"; then
    zel_apt dpkg --add-architecture "$arch"
    zel_apt_updated=0
  fi
}

# Lists source packages beside the binary ones: a deb-src entry for each deb entry of the system's
# own Debian sources, in a file of its own.
zel_enable_deb_src() {
  local list=/etc/apt/sources.list.d/zel-deb-src.sources src
  if grep -rqsE '^(Types:.*deb-src|deb-src )' /etc/apt/sources.list /etc/apt/sources.list.d/; then
    return 0
  fi
  src=/etc/apt/sources.list.d/debian.sources
  if [ -f "$src" ]; then
    sed -e 's/^Types:.*/Types: deb-src/' "$src" | zel_as_root tee "$list" >/dev/null
  elif [ -f /etc/apt/sources.list ]; then
    grep -E '^deb ' /etc/apt/sources.list | sed -e 's/^deb /deb-src /' \
      | zel_as_root tee /etc/apt/sources.list.d/zel-deb-src.list >/dev/null
  fi
  zel_apt_updated=0
}
