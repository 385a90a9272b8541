#!/bin/sh
# Installs the build into a temporary prefix and runs the programs from there, far from the
# build folder: the batch tool started through PATH must find its samples, the window its
# data and icon; the menu entry, metainfo, MIME type and manual page must be valid.
# Usage: tst_install.sh BUILD_DIR
set -u
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 || {
    cat "$work/install.log" >&2
    echo "FAIL: cmake --install" >&2
    exit 1
}

id=org.vozirod.daxilo
for f in bin/daxilo-cli share/vozirod/help/index.html share/vozirod/samples/Readme.txt \
    share/applications/$id.desktop share/metainfo/$id.metainfo.xml share/mime/packages/$id.xml \
    share/icons/hicolor/scalable/apps/$id.svg share/icons/hicolor/48x48/apps/$id.png \
    share/icons/hicolor/256x256/apps/$id.png share/man/man1/daxilo-cli.1 share/doc/vozirod/copyright; do
    [ -s "$prefix/$f" ] || fail "not installed: $f"
done

# The batch tool through PATH from an unrelated folder: argv[0] is a bare name then.
mkdir "$work/elsewhere"
cd "$work/elsewhere" || exit 1
export PATH="$prefix/bin:/usr/bin:/bin"
version=$(daxilo-cli --version) || fail "daxilo-cli --version"
[ -n "$version" ] || fail "daxilo-cli --version printed nothing"
data=$work/data
daxilo-cli --data-folder "$data" init >"$work/init.out" 2>"$work/init.err" || fail "init: $(cat "$work/init.err")"
[ "$(cat "$work/init.out")" = "$data" ] || fail "init printed '$(cat "$work/init.out")', not the data folder"
book="$data/CashBox/令和１(年締用).csv"
[ -f "$book" ] || fail "init installed no sample book (samples not found from the installed prefix)"
cmp -s "$book" "$prefix/share/vozirod/samples/令和１(年締用).csv" || fail "the sample book differs from the installed one"
daxilo-cli --data-folder "$data" dump "$book" >"$work/dump.out" 2>"$work/dump.err" || fail "dump: $(cat "$work/dump.err")"
grep -q "前年度繰越" "$work/dump.out" || fail "dump shows no carry row of the sample book"
# The old-calendar table of the date picker.
daxilo-cli day 2000-05-01 | grep -q "旧3/27 大安" || fail "day shows no old date: the calendar table is missing"

# Commands that do not print start with the core library and the C++ runtime only; printing
# is handed to the rendering executable in libexec, found from daxilo-cli's own place.
ldd "$prefix/bin/daxilo-cli" | grep -q 'libQt' && fail "daxilo-cli links Qt: $(ldd "$prefix/bin/daxilo-cli" | grep libQt)"
LD_DEBUG=libs daxilo-cli --data-folder "$data" dump "$book" 2>&1 >/dev/null | grep -q 'libQt' &&
    fail "dump loaded Qt"
if [ -x "$build/bin/daxilo-cli-print" ]; then
    [ -x "$prefix/libexec/vozirod/daxilo-cli-print" ] || fail "daxilo-cli-print not installed in libexec/vozirod"
    ASAN_OPTIONS=detect_leaks=0 daxilo-cli --data-folder "$data" print-test "$work/sheet.pdf" >"$work/print.out" 2>&1 ||
        fail "print-test: $(cat "$work/print.out")"
    [ "$(head -c 4 "$work/sheet.pdf" 2>/dev/null)" = "%PDF" ] || fail "print-test wrote no PDF"
    daxilo-cli --help | grep -q '^  print BOOK' || fail "--help lists no print command"
fi

# The window from the prefix with a book argument, as the file manager starts it.
if [ -x "$build/bin/daxilo" ]; then
    [ -x "$prefix/bin/daxilo" ] || fail "daxilo not installed"
    QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0 VZ_SCREENSHOT="$work/shot.png" \
        timeout 120 daxilo --data-folder "$data" "$book" >"$work/gui.log" 2>&1 || fail "daxilo: $(cat "$work/gui.log")"
    [ -s "$work/shot.png" ] || fail "daxilo started from the prefix showed no window"
fi

# The menu entry: valid, starting an installed program with the file, naming an installed icon.
desktop=$prefix/share/applications/$id.desktop
desktop-file-validate "$desktop" || fail "desktop-file-validate"
exec_line=$(sed -n 's/^Exec=//p' "$desktop")
[ -x "$prefix/bin/${exec_line%% *}" ] || fail "Exec=$exec_line names no installed program"
case "$exec_line" in *%f* | *%F*) ;; *) fail "Exec=$exec_line passes no file" ;; esac
icon=$(sed -n 's/^Icon=//p' "$desktop")
[ -f "$prefix/share/icons/hicolor/scalable/apps/$icon.svg" ] || fail "Icon=$icon is not installed"
mime=$(sed -n 's/^MimeType=\([^;]*\);.*/\1/p' "$desktop")
grep -q "type=\"$mime\"" "$prefix/share/mime/packages/$id.xml" || fail "MimeType=$mime is not defined"

# The metainfo: valid, naming the menu entry and this version.
metainfo=$prefix/share/metainfo/$id.metainfo.xml
appstreamcli validate --no-net "$metainfo" >"$work/as.log" 2>&1 || fail "appstreamcli: $(cat "$work/as.log")"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" || fail "metainfo launches no $id.desktop"
grep -q "<release version=\"$version\"" "$metainfo" || fail "metainfo has no release $version"
grep -q "<project_license>GPL-3.0-or-later</project_license>" "$metainfo" || fail "metainfo names no licence"
grep -q "^License: GPL-3.0-or-later" "$prefix/share/doc/vozirod/copyright" || fail "copyright names no licence"

# The MIME type: a book is told from other CSV files by its title row.
mkdir -p "$work/mime/mime/packages"
cp /usr/share/mime/packages/freedesktop.org.xml "$prefix/share/mime/packages/$id.xml" "$work/mime/mime/packages/"
update-mime-database "$work/mime/mime" >/dev/null 2>&1 || fail "update-mime-database"
printf 'name,amount\r\nA,1\r\n' >"$work/other.csv"
cp "$book" "$work/book.csv"
for case in "book.csv application/x-vozirod-book" "other.csv text/csv"; do
    file=${case% *}
    want=${case#* }
    got=$(XDG_DATA_HOME="$work/none" XDG_DATA_DIRS="$work/mime" gio info -a standard::content-type "$work/$file" |
        sed -n 's/.*standard::content-type: //p')
    [ "$got" = "$want" ] || fail "$file is $got, not $want"
done

# The manual page formats without warnings and lists the commands of --help.
groff -k -man -Tutf8 -ww -z "$prefix/share/man/man1/daxilo-cli.1" >"$work/groff.log" 2>&1
[ -s "$work/groff.log" ] && fail "groff: $(cat "$work/groff.log")"
sed -n 's/^\.B \([^ ]*\).*/\1/p' "$prefix/share/man/man1/daxilo-cli.1" | sed 's/\\-/-/g' >"$work/man-items"
for name in $(daxilo-cli --help | sed -n 's/^  \([a-z-]*\) .*/\1/p' | grep -v '^--'); do
    grep -qx -- "$name" "$work/man-items" || fail "manual page lacks $name"
done

[ "$failures" = 0 ] || exit 1
echo "installed tree OK ($version)"
