#!/bin/sh
# The Debian package as a user gets it: made by cpack from the build, its contents and control
# fields read with dpkg-deb, then unpacked with dpkg -x into a folder of its own and run there.
#   check_package.sh CPACK BUILD_DIR VERSION SOURCE_DIR
set -u
cpack=$1 build=$2 version=$3 source=$4

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}
# Stops at once when what follows would only fail with it.
die() {
    echo "FAIL: $*" >&2
    exit 1
}

# --- building it -------------------------------------------------------------------------------
if ! (cd "$build" && "$cpack" -G DEB -B "$work/out") >"$work/cpack.log" 2>&1; then
    cat "$work/cpack.log" >&2
    die "cpack -G DEB failed"
fi
arch=$(dpkg --print-architecture)
deb=$work/out/orma_${version}_${arch}.deb
[ -f "$deb" ] || die "no $(basename "$deb") among: $(ls "$work/out")"

# --- contents ------------------------------------------------------------------------------------
# Every file the package holds, exactly: a test program, a benchmark, a fuzzer, a font file or a
# language file beside the programs shows up as one that does not belong.
dpkg-deb -c "$deb" >"$work/listing" || die "dpkg-deb -c cannot read the package"
awk '$1 !~ /^d/ { print $6 }' "$work/listing" | sort >"$work/files"
sort >"$work/expected" <<LIST
./usr/bin/orma
./usr/bin/orma-tool
./usr/bin/orma-tool-draw
./usr/lib/udev/rules.d/70-orma-durira.rules
./usr/share/applications/orma.desktop
./usr/share/doc/orma/copyright
./usr/share/doc/orma/copyright.fonts-dejavu-core
./usr/share/doc/orma/copyright.fonts-liberation2
./usr/share/icons/hicolor/scalable/apps/orma.svg
./usr/share/man/man1/orma-tool.1.gz
./usr/share/man/man1/orma.1.gz
./usr/share/orma/ORMA.DE
./usr/share/orma/ORMA.EN
./usr/share/orma/QOLAN.FR
./usr/share/orma/QOLAN.IT
./usr/share/orma/QOLAN.SP
LIST
if ! cmp -s "$work/expected" "$work/files"; then
    fail "the package's files differ from the list (- missing, + not to be installed):"
    diff "$work/expected" "$work/files" | sed -n 's/^</  -/p; s/^>/  +/p' >&2
fi
grep -E '(test_|tst_|bench|fuzz|\.(ttf|otf|pfb)$)' "$work/files" >"$work/unwanted" &&
    fail "tests, benchmarks, fuzzers or font files in the package: $(cat "$work/unwanted")"
for program in orma orma-tool orma-tool-draw; do
    grep -qE "^-rwxr-xr-x root/root .* \./usr/bin/$program\$" "$work/listing" ||
        fail "/usr/bin/$program is not an executable of root's"
done

# --- control fields ------------------------------------------------------------------------------
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = orma ] || fail "Package is \"$(field Package)\", not orma"
[ "$(field Version)" = "$version" ] || fail "Version is \"$(field Version)\", not $version"
[ "$(field Architecture)" = "$arch" ] || fail "Architecture is \"$(field Architecture)\""
[ -n "$(field Maintainer)" ] || fail "no Maintainer"
[ -n "$(field Section)" ] || fail "no Section"
[ "$(field Description | wc -l)" -ge 3 ] || fail "Description has no long text"
depends=", $(field Depends),"
for package in libqt6core6 libqt6gui6 libqt6widgets6 libqt6printsupport6 libqt6serialport6 \
    libqt6svg6 libhidapi-hidraw0 qt6-qpa-plugins; do
    case $depends in
    *", $package "* | *", $package,"*) ;;
    *) fail "Depends does not name $package: $(field Depends)" ;;
    esac
done
case ", $(field Recommends)," in
*", qt6-translations-l10n,"*) ;;
*) fail "Recommends does not name qt6-translations-l10n: $(field Recommends)" ;;
esac

# --- unpacked anywhere ---------------------------------------------------------------------------
root=$work/root
dpkg -x "$deb" "$root" || die "dpkg -x failed"
bin=$root/usr/bin
share=$root/usr/share

for f in ORMA.DE ORMA.EN QOLAN.FR QOLAN.SP QOLAN.IT; do
    cmp -s "$source/lang/$f" "$share/orma/$f" || fail "usr/share/orma/$f is not lang/$f"
done
grep -q 'Liberation' "$share/doc/orma/copyright.fonts-liberation2" ||
    fail "copyright.fonts-liberation2 does not speak of the Liberation fonts"
grep -q 'DejaVu' "$share/doc/orma/copyright.fonts-dejavu-core" ||
    fail "copyright.fonts-dejavu-core does not speak of the DejaVu fonts"

# The menu entry starts the program in the PATH and shows the icon the package brings.
desktop=$share/applications/orma.desktop
grep -qx 'Exec=orma' "$desktop" || fail "the desktop entry does not start orma"
grep -qx 'Icon=orma' "$desktop" || fail "the desktop entry does not name the icon orma"
for key in Name GenericName Comment 'GenericName\[de\]' 'Comment\[de\]'; do
    grep -q "^$key=." "$desktop" || fail "the desktop entry has no $key"
done
if command -v desktop-file-validate >/dev/null 2>&1; then
    desktop-file-validate "$desktop" || fail "desktop-file-validate finds fault with the entry"
fi
if command -v man >/dev/null 2>&1; then
    for page in orma orma-tool; do
        warnings=$(MANWIDTH=80 man --warnings -l "$share/man/man1/$page.1.gz" 2>&1 >/dev/null)
        [ -z "$warnings" ] || fail "man -l $page.1.gz warns: $warnings"
        MANWIDTH=80 man -l "$share/man/man1/$page.1.gz" 2>/dev/null | grep -q "^NAME" ||
            fail "man -l $page.1.gz shows no NAME section"
    done
fi

# The programs run from the unpacked tree, with no display.
run() {
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$@" >"$work/stdout" 2>"$work/stderr"
    code=$?
}
run "$bin/orma" --version
[ "$code" -eq 0 ] || fail "orma --version: exit code $code; $(cat "$work/stderr")"
[ "$(cat "$work/stdout")" = "ORMA $version" ] ||
    fail "orma --version prints \"$(cat "$work/stdout")\", not \"ORMA $version\""

# A recording of three seconds as ORMA writes it in German (CR LF).
recording=$work/aufnahme.txt
{
    printf 'Titel       :\tMagnetische Flussdichte B in nT\r\n'
    printf 'Beginn      :\t13.12.2025 10:11:12\r\n'
    printf 'Dauer       :\t00:00:03\r\n'
    printf 'Bearbeiter  :\tMeier\r\n'
    printf 'Ort         :\tHalle 3\r\n'
    printf 'Kommentar   :\tTrafo Nord\r\n'
    printf -- '-------------\r\n'
    printf 'Messbereich\t2000 nT\r\n'
    printf 'Messfilter\tBP 16.7 Hz\r\n'
    printf -- '-------------\r\n'
    printf '%18s\r\n' ''
    printf 'Letzter Index  : 2 \r\n'
    printf 'Diagrammbreite : 60 \r\n'
    printf '%18s\r\n' ''
    printf 'Uhrzeit       Ersatz [nT]   X [nT]        Y [nT]        Z [nT]\r\n'
    printf '%-14s%-14s%-14s%-14s%s\r\n' 10:11:12 ' 1000 ' '-500 ' ' 0 ' ' 0 '
    printf '%-14s%-14s%-14s%-14s%s\r\n' 10:11:13 ' 1002 ' '-497 ' ' 2 ' '-1 '
    printf '%-14s%-14s%-14s%-14s%s\r\n' 10:11:14 ' 1007 ' '-494 ' ' 4 ' '-2 '
} >"$recording"

run "$bin/orma-tool" recording-info "$recording"
[ "$code" -eq 0 ] || fail "orma-tool recording-info: exit code $code; $(cat "$work/stderr")"
for line in 'Start:       13.12.2025 10:11:12' 'Location:    Halle 3' 'Range:       2000 nT' \
    'Samples:     3 (10:11:12 to 10:11:14)' 'E [nT]          1000        1007        1003.0'; do
    grep -qxF "$line" "$work/stdout" || fail "recording-info does not print \"$line\""
done
[ -s "$work/stderr" ] && fail "recording-info writes to the error output: $(cat "$work/stderr")"

run "$bin/orma-tool" recording-info "$work/missing.txt"
[ "$code" -eq 1 ] || fail "recording-info of a missing file: exit code $code, not 1"
grep -q 'missing.txt' "$work/stderr" || fail "recording-info does not name the missing file"

# The report is drawn by orma-tool-draw beside the tool, in English: from texts that lie only in
# usr/share/orma, none beside the programs.
run "$bin/orma-tool" report "$recording" --language en -o "$work/report.pdf"
[ "$code" -eq 0 ] || fail "orma-tool report --language en: exit code $code; $(cat "$work/stderr")"
[ -s "$work/report.pdf" ] || fail "orma-tool report wrote no PDF"
if command -v pdftotext >/dev/null 2>&1 && [ -s "$work/report.pdf" ]; then
    pdftotext "$work/report.pdf" "$work/report.txt"
    grep -q 'Building biology survey' "$work/report.txt" || fail "the report is not in English"
fi

[ "$failures" -eq 0 ] || exit 1
echo "orma_${version}_${arch}.deb: contents, control fields and the unpacked programs are right"
