#!/usr/bin/env bash
# Installs the game's Debian package into a minimal Debian 12 root, letting
# apt resolve what the package names, and runs it there: a window on an X
# server outside the root (so the root holds only what the package pulls
# in), an offscreen screenshot (EGL) and one through OpenGL ES.
#   InstallInDebian.sh FOLDER-WITH-THE-DEB WORK-FOLDER [BUILT-SNIPER]
# Given the game as built, the root's screenshot must be the built game's:
# the same fonts and icons found from the system's font packages.
# The bare root is made once by mmdebstrap and kept, with apt's downloads,
# in $SNIPER_TEST_CACHE (default ~/.cache/sniper-tests), outside the clone.
# Exit status 77 (skipped) when mmdebstrap, root or the mirror is missing.
set -euo pipefail
deb="$(realpath "$(ls "$1"/*.deb | head -1)")"
work="$2"
built="${3:-}"
cache="${SNIPER_TEST_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/sniper-tests}"
skip() { echo "skipped: $*"; exit 77; }

command -v mmdebstrap >/dev/null || skip "mmdebstrap is not installed (apt-get install mmdebstrap)"
[ "$(id -u)" -eq 0 ] || skip "installing into a root and chroot need root"
command -v Xvfb >/dev/null || skip "Xvfb is not installed"

mkdir -p "$cache/archives/partial"
base="$cache/bookworm-apt.tar"
# mmdebstrap picks its output's format from the name, and the name it writes
# to first is not *.tar: the format is said. A folder an older run left
# there instead of the tar goes.
[ -d "$base" ] && rm -rf "$base"
if [ ! -s "$base" ]; then
  echo "making the Debian 12 root once: $base"
  mmdebstrap --variant=apt --format=tar --skip=cleanup/apt/lists bookworm "$base.$$" >"$cache/mmdebstrap.log" 2>&1 ||
    { tail -5 "$cache/mmdebstrap.log"; rm -rf "$base.$$"; skip "mmdebstrap cannot reach the Debian mirror"; }
  mv "$base.$$" "$base"
fi

rm -rf "$work"
mkdir -p "$work/root"
root="$(realpath "$work/root")"
mounts=()
xvfb=""
unmount_all() {
  for ((i = ${#mounts[@]} - 1; i >= 0; i--)); do umount "${mounts[i]}" 2>/dev/null || umount -l "${mounts[i]}" || true; done
  mounts=()
}
cleanup() {
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
  unmount_all
  rm -rf "$root"
}
trap cleanup EXIT
bind() { mkdir -p "$root/$2"; mount --bind "$1" "$root/$2"; mounts+=("$root/$2"); }
mount_all() {
  mount -t proc proc "$root/proc"
  mounts+=("$root/proc")
  bind /dev dev
  bind "$cache/archives" var/cache/apt/archives
}
in_root() { chroot "$root" env -i PATH=/usr/games:/usr/bin:/bin:/usr/sbin:/sbin HOME=/tmp LANG=C.UTF-8 "$@"; }
install() {
  in_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q -o Dpkg::Options::=--force-unsafe-io /tmp/sniper.deb
}

# A root that already holds what this package's fields pull in is kept
# too, so apt has only the package itself to install on later runs.
key="$(dpkg-deb -f "$deb" Depends Recommends | sha256sum | cut -c1-16)"
ready="$cache/bookworm-sniper-needs-$key.tar"
if [ -s "$ready" ]; then tar -C "$root" -xf "$ready"; else tar -C "$root" -xf "$base"; fi
cp /etc/resolv.conf "$root/etc/resolv.conf"
cp "$deb" "$root/tmp/sniper.deb"
mount_all
if ! install >"$work/apt.log" 2>&1; then
  # The kept lists may be older than the mirror.
  in_root apt-get update -q >>"$work/apt.log" 2>&1 || { tail -5 "$work/apt.log"; skip "apt cannot reach the Debian mirror"; }
  install >>"$work/apt.log" 2>&1 || { tail -20 "$work/apt.log"; echo "apt-get install of the package failed"; exit 1; }
fi
if [ ! -s "$ready" ]; then
  in_root dpkg -r sniper >>"$work/apt.log" 2>&1
  unmount_all
  rm -f "$cache"/bookworm-sniper-needs-*.tar  # only the newest fields' root is kept
  tar -C "$root" -cf "$ready.$$" . && mv "$ready.$$" "$ready"
  mount_all
  install >>"$work/apt.log" 2>&1 || { tail -20 "$work/apt.log"; echo "apt-get install of the package failed"; exit 1; }
fi

# An X server outside the root; the game reaches it through the socket.
display=$((100 + RANDOM % 800))
while [ -e "/tmp/.X11-unix/X$display" ]; do display=$((100 + RANDOM % 800)); done
Xvfb ":$display" -screen 0 1280x720x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
for _ in $(seq 100); do [ -S "/tmp/.X11-unix/X$display" ] && break; sleep 0.05; done
bind /tmp/.X11-unix tmp/.X11-unix

fail() { echo "$1"; cat "$work/$2"; exit 1; }
run() {
  local name="$1"
  shift
  in_root env SDL_AUDIODRIVER=dummy "$@" >"$work/$name.out" 2>"$work/$name.err" || fail "sniper failed in the root: $*" "$name.err"
  ! grep -qE "headless|cannot|Failed loading" "$work/$name.err" || fail "sniper in the root did not draw: $*" "$name.err"
}
run window env DISPLAY=":$display" sniper --max-frames 20 --profile /tmp/window.db
run screenshot env SDL_VIDEODRIVER=offscreen sniper --screenshot /tmp/shot.png --frames 3 --width 320 --height 180 --profile /tmp/shot.db
run es env SDL_VIDEODRIVER=offscreen sniper --gl es --screenshot /tmp/es.png --frames 3 --width 320 --height 180 --profile /tmp/es.db
for shot in shot es; do
  [ "$(head -c 8 "$root/tmp/$shot.png" | od -An -tx1 | tr -d ' \n')" = "89504e470d0a1a0a" ] ||
    { echo "no PNG from the $shot screenshot in the root"; exit 1; }
  cp "$root/tmp/$shot.png" "$work/$shot.png"
done
if [ -n "$built" ] && command -v compare >/dev/null; then
  SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=offscreen "$built" --screenshot "$work/built.png" --frames 3 --width 320 \
    --height 180 --profile "$work/built.db" 2>"$work/built.err" || fail "the built game took no screenshot" built.err
  # 0 pixels differ when written; without fonts-font-awesome 211 do.
  differ="$(compare -metric AE -fuzz 10% "$work/built.png" "$work/shot.png" null: 2>&1 || true)"
  [ "${differ%%.*}" -le 20 ] 2>/dev/null ||
    { echo "the installed game draws otherwise than the built one: $differ pixels differ"; exit 1; }
fi
echo "installed with apt into Debian 12; a window, an offscreen and an ES screenshot"
