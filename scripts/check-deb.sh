#!/usr/bin/env bash
# Builds the Debian package (`make deb`) and installs it into a clean Debian 12 system made with
# debootstrap, where apt brings every dependency from Debian; then runs the installed programs there.
# Exits non-zero on any failure. Not part of `make test`: the first run downloads a base system, which
# is kept as a tarball (QUARROW_CHROOT_CACHE, default /var/tmp/quarrow-chroot-cache) for later runs.
# Needs root: debootstrap, chroot and mounting /proc do.
set -euo pipefail

if [ "$(id -u)" -ne 0 ]; then
    echo "check-deb.sh needs root (debootstrap, chroot, mount); run it with sudo." >&2
    exit 1
fi

source_dir=$(cd "$(dirname "$0")/.." && pwd)
deb_build=${DEB_BUILD_DIR:-$source_dir/build-deb}
cache=${QUARROW_CHROOT_CACHE:-/var/tmp/quarrow-chroot-cache}
mirror=${DEBIAN_MIRROR:-http://deb.debian.org/debian}
security_mirror=${DEBIAN_SECURITY_MIRROR:-http://deb.debian.org/debian-security}

step() { printf '\n== %s\n' "$*"; }

# what building the package needs comes with scripts/install-deps.sh (through `make deb`)
if ! dpkg-query -W -f='${Status}' debootstrap 2>/dev/null | grep -q "install ok installed"; then
    step "installing debootstrap"
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq debootstrap
fi

step "package"
rm -f "$deb_build"/quarrow_*.deb
make -C "$source_dir" deb DEB_BUILD_DIR="$deb_build"
debs=("$deb_build"/quarrow_*.deb)
[ -f "${debs[0]}" ] || { echo "no package was built" >&2; exit 1; }
deb=${debs[0]}
dpkg-deb --field "$deb" Package Version Architecture Installed-Size Depends
ls -l "$deb"

root=$(mktemp -d /var/tmp/quarrow-chroot.XXXXXX)
cleanup() {
    for m in "$root/dev/pts" "$root/dev" "$root/proc"; do
        mountpoint -q "$m" && umount "$m"
    done
    rm -rf --one-file-system "$root"
}
trap cleanup EXIT

step "clean Debian 12 system in $root"
base=$cache/bookworm-minbase.tar.gz
if [ ! -f "$base" ]; then
    mkdir -p "$cache"
    debootstrap --variant=minbase bookworm "$root" "$mirror"
    tar -C "$root" -czf "$base.part" . && mv "$base.part" "$base"
else
    echo "from $base"
    tar -C "$root" -xzf "$base"
fi
chmod 0755 "$root" # apt's download user must reach the lists below it
cat >"$root/etc/apt/sources.list" <<EOF
deb $mirror bookworm main
deb $mirror bookworm-updates main
deb $security_mirror bookworm-security main
EOF
cp /etc/resolv.conf "$root/etc/resolv.conf"
mount -t proc proc "$root/proc"
mount --bind /dev "$root/dev"
mount --bind /dev/pts "$root/dev/pts"
in_root() { chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 "$@"; }

step "apt-get install ./$(basename "$deb")"
install -m 0644 "$deb" "$root/tmp/"
in_root apt-get update -qq
in_root sh -c "cd /tmp && DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends \
    ./$(basename "$deb")" | tail -n 5

step "installed files"
for file in /usr/bin/quarrow /usr/bin/quarrow-cli /usr/share/applications/quarrow.desktop \
    /usr/share/icons/hicolor/scalable/apps/quarrow.svg /usr/share/quarrow/VoraQuarrow.rcc \
    /usr/share/quarrow/sample.qex /usr/share/quarrow/tmp.qex /usr/share/quarrow/sql/sqlite/CreateTable.sql \
    /usr/share/quarrow/translations/quarrow_en.qm /usr/lib/quarrow/libHaulslip.so; do
    [ -f "$root$file" ] || { echo "missing: $file" >&2; exit 1; }
    echo "ok $file"
done
for file in "$root"/usr/bin/quarrow "$root"/usr/bin/quarrow-cli "$root"/usr/lib/quarrow/*.so; do
    if in_root ldd "${file#"$root"}" | grep "not found"; then
        echo "unresolved libraries in ${file#"$root"}" >&2
        exit 1
    fi
done
echo "ldd: every library of the programs and of /usr/lib/quarrow resolves"

step "running the installed programs (a fresh home, the built-in database)"
in_home() {
    in_root env HOME=/tmp/home XDG_RUNTIME_DIR=/tmp/home/runtime QT_QPA_PLATFORM=offscreen \
        sh -c "mkdir -p /tmp/home/out && mkdir -p -m 0700 /tmp/home/runtime && cd /tmp/home/out && $1"
}
in_home "quarrow-cli --help >help.txt && head -n 4 help.txt"
in_home "quarrow-cli import-sample --yes"
in_home "quarrow-cli export all.qex && ls -l all.qex"
in_home "quarrow-cli print notes --user admin --csv notes.csv && wc -l notes.csv"
note=$(grep -o -m 1 '[0-9]\{8\}-[0-9]\{6\}' "$root/tmp/home/out/notes.csv" | head -n 1)
in_home "quarrow-cli print note $note --pdf note.pdf && ls -l note.pdf"
in_home "quarrow-cli print stats 2026 12 --pdf stats.pdf && ls -l stats.pdf"
# the windowed program: starts, binds its print libraries, opens the login and ends after its first paint
in_home "QUARROW_QUIT_AFTER_FIRST_PAINT=1 quarrow && echo 'quarrow: login shown, ended'"

step "package check passed: $(basename "$deb")"
