#!/usr/bin/env bash
# Checks a Debian package of Tavrenn: the files it installs, its fields, the
# desktop entry, the account file type, the metainfo and the manual pages,
# and lintian's verdict (no errors). Usage: scripts/check-package.sh DEB
set -euo pipefail
deb="$1"
faults=0
fault() { echo "check-package: $*" >&2; faults=$((faults + 1)); }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
dpkg-deb -x "$deb" "$work/root"
contents=$(dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./|/|')

for f in /usr/bin/tavrenn /usr/bin/tvn \
         /usr/share/applications/tavrenn.desktop \
         /usr/share/metainfo/org.quendale.Tavrenn.metainfo.xml \
         /usr/share/mime/packages/tavrenn.xml \
         /usr/share/icons/hicolor/32x32/apps/tavrenn.png \
         /usr/share/icons/hicolor/48x48/apps/tavrenn.png \
         /usr/share/icons/hicolor/32x32@2/apps/tavrenn.png \
         /usr/share/icons/hicolor/48x48@2/apps/tavrenn.png \
         /usr/share/icons/hicolor/scalable/apps/tavrenn.svg \
         /usr/share/man/man1/tavrenn.1.gz /usr/share/man/man1/tvn.1.gz \
         /usr/share/doc/tavrenn/copyright /usr/share/doc/tavrenn/changelog.gz; do
  grep -qx "$f" <<<"$contents" || fault "$f is not in the package"
done
if grep -q '^/usr/local\|/build' <<<"$contents"; then fault "files outside /usr: $(grep '^/usr/local\|/build' <<<"$contents")"; fi

[ "$(dpkg-deb -f "$deb" Package)" = tavrenn ] || fault "the package is not called tavrenn"
[ "$(dpkg-deb -f "$deb" Architecture)" = amd64 ] || fault "the architecture is not amd64"
depends=$(dpkg-deb -f "$deb" Depends)
grep -q 'libqt6widgets6' <<<"$depends" || fault "Depends does not name the Qt libraries: '$depends'"
grep -q 'libc6' <<<"$depends" || fault "Depends was not worked out from the shared libraries: '$depends'"
grep -q 'GPL-3+' "$work/root/usr/share/doc/tavrenn/copyright" || fault "the copyright file does not say GPL-3+"
grep -q '<project_license>GPL-3.0-or-later</project_license>' \
  "$work/root/usr/share/metainfo/org.quendale.Tavrenn.metainfo.xml" || fault "the metainfo does not say GPL-3.0-or-later"

for page in tavrenn tvn; do
  gz="$work/root/usr/share/man/man1/$page.1.gz"
  gzip -t "$gz" || fault "$page.1.gz is no gzip file"
  text=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l -Tutf8 "$gz" 2>"$work/man-$page.err" | col -b) || fault "man cannot show $page.1"
  [ -s "$work/man-$page.err" ] && fault "man warns about $page.1: $(cat "$work/man-$page.err")"
  grep -q "^NAME" <<<"$text" || fault "$page.1 has no NAME section"
  grep -q "$page" <<<"$text" || fault "$page.1 does not name $page"
  grep -q '@TAVRENN_VERSION@' <<<"$text" && fault "$page.1 still holds a placeholder"
done

desktop-file-validate "$work/root/usr/share/applications/tavrenn.desktop" || fault "the desktop entry is not valid"
grep -q '^Exec=tavrenn %f$' "$work/root/usr/share/applications/tavrenn.desktop" || fault "Exec is not 'tavrenn %f'"
grep -q '^MimeType=application/x-tavrenn-account;$' "$work/root/usr/share/applications/tavrenn.desktop" ||
  fault "the desktop entry does not name the account file type"
appstreamcli validate --no-net "$work/root/usr/share/metainfo/org.quendale.Tavrenn.metainfo.xml" >"$work/as.log" 2>&1 ||
  fault "appstreamcli does not accept the metainfo: $(cat "$work/as.log")"

# The account file type as the desktop's MIME database sees it, installed
# into a private data folder: by name, either case, and by the first bytes.
mkdir -p "$work/data/mime/packages" "$work/files"
cp "$work/root/usr/share/mime/packages/tavrenn.xml" "$work/data/mime/packages/"
update-mime-database "$work/data/mime" >/dev/null 2>&1 || fault "update-mime-database refuses the type"
printf '\375\000' >"$work/files/CARD1.TVN"
head -c 126 /dev/zero >>"$work/files/CARD1.TVN"
cp "$work/files/CARD1.TVN" "$work/files/lower.tvn"
cp "$work/files/CARD1.TVN" "$work/files/noextension"
printf 'not an account' >"$work/files/other.txt"
for f in CARD1.TVN lower.tvn noextension other.txt; do
  type=$(XDG_DATA_DIRS="$work/data" XDG_DATA_HOME="$work/none" gio info -a standard::content-type "$work/files/$f" |
         sed -n 's/^ *standard::content-type: //p')
  if [ "$f" = other.txt ]; then
    [ "$type" != application/x-tavrenn-account ] || fault "a text file is taken for an account file"
  else
    [ "$type" = application/x-tavrenn-account ] || fault "$f is not taken for an account file ('$type')"
  fi
done

if command -v lintian >/dev/null; then
  lintian --no-tag-display-limit "$deb" >"$work/lintian.log" 2>&1 || true
  if grep -q '^E:' "$work/lintian.log"; then fault "lintian reports errors:"; grep '^E:' "$work/lintian.log" >&2; fi
  grep '^W:' "$work/lintian.log" || true
else
  echo "check-package: lintian is not installed; its check was left out" >&2
fi

[ "$faults" -eq 0 ] || exit 1
echo "check-package: $deb is complete"
