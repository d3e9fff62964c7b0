#!/usr/bin/env bash
# Installs the build into a throw-away prefix and checks the tree a desktop expects:
# the three programs, the desktop entry, the badge in every hicolor size, the AppStream
# metadata with the rendered screenshot, and the server's systemd unit. Then runs the
# standard validators on the installed files; exits 77 (skipped) when one is missing.
#   install_test.sh BUILD_DIR VERSION
set -u
build=$1
version=$2
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
fail=0
problem() { echo "FAIL: $*"; fail=1; }

if ! cmake --install "$build" --prefix "$prefix" >"$prefix.log" 2>&1; then
    cat "$prefix.log"; rm -f "$prefix.log"
    echo "FAIL: cmake --install failed"; exit 1
fi
rm -f "$prefix.log"

app=com.nemlark.quorvy
for f in bin/quorvy bin/quorvy-tools bin/quorvy-server; do
    [ -x "$prefix/$f" ] || problem "$f is not installed as a program"
done
desktop="$prefix/share/applications/$app.desktop"
metainfo="$prefix/share/metainfo/$app.metainfo.xml"
[ -f "$desktop" ] || problem "no desktop entry"
[ -f "$metainfo" ] || problem "no AppStream metadata"
[ -f "$prefix/share/icons/hicolor/scalable/apps/$app.svg" ] || problem "no scalable icon"
for size in 16 22 24 32 48 64 128 256 512; do
    png="$prefix/share/icons/hicolor/${size}x${size}/apps/$app.png"
    if [ ! -f "$png" ]; then problem "no ${size}px icon"; continue; fi
    # The PNG header holds the width and height as big-endian numbers at bytes 16 and 20.
    dims=$(od -An -j16 -N8 -tu1 "$png" | awk '{print $3*256+$4 "x" $7*256+$8}')
    [ "$dims" = "${size}x${size}" ] || problem "the ${size}px icon is $dims"
done
shot="$prefix/share/quorvy/screenshots/home.png"
if [ -f "$shot" ]; then
    dims=$(od -An -j16 -N8 -tu1 "$shot" | awk '{print $3*256+$4 "x" $7*256+$8}')
    [ "$dims" = "1280x900" ] || problem "the home screenshot is $dims, not 1280x900"
else
    problem "no home screenshot"
fi
grep -q "^Name=Quorvy$" "$desktop" 2>/dev/null || problem "the desktop entry is not named Quorvy"
grep -q "^Icon=$app$" "$desktop" 2>/dev/null || problem "the desktop entry does not name the badge"
grep -q "^Categories=Game;" "$desktop" 2>/dev/null || problem "the desktop entry is not in the games category"
grep -q "<release version=\"$version\"" "$metainfo" 2>/dev/null || problem "the metadata does not name release $version"
got=$("$prefix/bin/quorvy" --version 2>/dev/null)
[ "$got" = "Quorvy $version" ] || problem "quorvy --version says '$got', not 'Quorvy $version'"

unit="$prefix/lib/systemd/system/quorvy-server.service"
if [ -f "$unit" ]; then
    grep -q "^ExecStart=$prefix/bin/quorvy-server " "$unit" || problem "the unit does not start the installed server"
    for want in "^User=quorvy$" "^NoNewPrivileges=yes$" "^Restart=on-failure$" "^StateDirectory=quorvy$" \
                "^EnvironmentFile=-/etc/quorvy/server.env$"; do
        grep -q "$want" "$unit" || problem "the unit lacks $want"
    done
else
    problem "no systemd unit for the server"
fi
[ -f "$prefix/share/quorvy-server/server.env.example" ] || problem "no settings template for the server"

missing=""
if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$desktop" || problem "desktop-file-validate refused the desktop entry"
else
    missing="$missing desktop-file-validate"
fi
if command -v appstreamcli >/dev/null; then
    appstreamcli validate --no-net "$metainfo" || problem "appstreamcli refused the metadata"
else
    missing="$missing appstreamcli"
fi
if command -v systemd-analyze >/dev/null; then
    # verify checks the unit's syntax and that the program it starts exists.
    out=$(SYSTEMD_LOG_LEVEL=warning systemd-analyze verify "$unit" 2>&1 | grep -v -i -E "network-online|multi-user|Failed to prepare filename|User and group|proc" || true)
    [ -z "$out" ] || problem "systemd-analyze verify: $out"
else
    missing="$missing systemd-analyze"
fi

[ $fail -eq 0 ] || exit 1
if [ -n "$missing" ]; then
    echo "The install tree is right; skipped (not installed):$missing"
    exit 77
fi
echo "The install tree is right and the validators pass"
