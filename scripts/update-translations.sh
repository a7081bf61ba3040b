#!/usr/bin/env bash
# Refreshes the English catalogues from the sources: new texts arrive unfinished, texts no longer in the
# sources are dropped, and no line numbers are kept, so a change shows only the texts that changed.
# The interface and the printed documents have a catalogue each, as their languages are set apart.
set -euo pipefail
cd "$(dirname "$0")/.."

lupdate=/usr/lib/qt6/bin/lupdate
[ -x "$lupdate" ] || lupdate=$(command -v lupdate)
options=(-no-obsolete -locations none -no-ui-lines -source-language zh_CN -target-language en)

"$lupdate" "${options[@]}" app common cli print/base print/report -ts translations/quarrow_en.ts
"$lupdate" "${options[@]}" print/haulslip print/dunform print/ledgerview print/aging \
    -ts translations/quarrow_documents_en.ts
