#!/bin/sh
# check-installed-tree.sh CMAKE BUILD_DIR
# Installs the build into a fresh prefix and runs the installed command-line tool there, with its own
# home and no system data folders, so it can only succeed with what the prefix holds.
set -eu
cmake=$1
build=$(cd "$2" && pwd)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

"$cmake" --install "$build" --prefix "$prefix" >/dev/null

for file in bin/quarrow bin/quarrow-cli \
    lib/quarrow/libquarrow_core.so lib/quarrow/libquarrow_ui.so lib/quarrow/libquarrow_printbase.so \
    lib/quarrow/libFigcaps.so lib/quarrow/libHaulslip.so lib/quarrow/libDunform.so \
    lib/quarrow/libLedgerview.so \
    share/quarrow/sql/sqlite/CreateDataBase.sql share/quarrow/sql/sqlite/CreateTable.sql \
    share/quarrow/sql/postgres/CreateDataBase.sql share/quarrow/sql/postgres/CreateTable.sql \
    share/quarrow/VoraQuarrow.rcc share/quarrow/tmp.qex share/quarrow/sample.qex \
    share/quarrow/translations/quarrow_en.qm share/quarrow/translations/quarrow_documents_en.qm \
    share/applications/quarrow.desktop share/icons/hicolor/scalable/apps/quarrow.svg; do
    [ -f "$prefix/$file" ] || fail "$file is not installed"
done
extra=$(find "$prefix/bin" -type f ! -name quarrow ! -name quarrow-cli)
[ -z "$extra" ] || fail "only the two programs belong in bin/: $extra"
desktop-file-validate "$prefix/share/applications/quarrow.desktop" || fail "invalid desktop entry"

# Every library resolves, and our own ones from the prefix, through the run path alone.
for binary in "$prefix"/bin/* "$prefix"/lib/quarrow/*.so; do
    libraries=$(env -u LD_LIBRARY_PATH ldd "$binary")
    if echo "$libraries" | grep -q "not found"; then
        fail "$binary: $(echo "$libraries" | grep "not found")"
    fi
    strays=$(echo "$libraries" | grep -E 'lib(quarrow_|Figcaps|Haulslip|Dunform|Ledgerview)' |
        grep -Ev "=> $prefix/(bin/\.\./)?lib/quarrow/" || true)
    [ -z "$strays" ] || fail "$binary loads its own libraries from elsewhere: $strays"
done

mkdir -p "$work/home" "$work/run" "$work/no-system-data"
mkdir -m 0700 "$work/runtime"
cd "$work/run"
# LD_DEBUG=files writes every library the tool loads into $work/loaded.<pid>.
cli() {
    env -u LD_LIBRARY_PATH HOME="$work/home" XDG_CONFIG_HOME="$work/home/config" \
        XDG_DATA_HOME="$work/home/data" XDG_DATA_DIRS="$work/no-system-data" \
        XDG_RUNTIME_DIR="$work/runtime" LD_DEBUG=files LD_DEBUG_OUTPUT="$work/loaded" \
        "$prefix/bin/quarrow-cli" "$@"
}

cli --help >help.txt || fail "quarrow-cli --help"
grep -q "import-sample" help.txt || fail "--help does not list the commands"
# a fresh built-in database from the installed scripts, filled from the installed sample file
cli import-sample --yes >/dev/null || fail "import-sample"
cli export all.qex >/dev/null || fail "export (from the installed template)"
cli print notes --user admin --csv notes.csv || fail "print notes"
note=$(grep -o -m 1 '[0-9]\{8\}-[0-9]\{6\}' notes.csv | head -n 1)
[ -n "$note" ] || fail "the sample data hold no notes"
cli print note "$note" --pdf note.pdf || fail "print note (installed print library)"
[ -s note.pdf ] || fail "no PDF written"

grep -q "$prefix/lib/quarrow/libHaulslip.so" "$work"/loaded.* || fail "the print library was not loaded"
if grep -h "$build" "$work"/loaded.* | grep -q .; then
    fail "the installed tool loaded from the build tree: $(grep -h "$build" "$work"/loaded.* | head -n 3)"
fi
echo "installed tree under $prefix works by itself"
