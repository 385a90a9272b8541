#!/bin/sh
# A book changes only through its document: above the ledger (the commands, the windows and
# the batch tool) rows are written inside an edit, the modified mark and the redraws come
# from the document. The compiler keeps the document's state private; this check catches the
# ways around it. Prints each offending line and fails when there is one.
cd "$(dirname "$0")/.."
status=0
offend() {
    echo "$1"
    echo "$2" | sed 's/^/  /'
    status=1
}
# The key layer types into the rows directly (the grid's typing); nothing else does.
found=$(grep -rn -E 'typingRows\(\)|noteTyping\(\)' src/core/app src/ui src/cli | grep -v '^src/core/app/input/ledgerinput.cpp:')
[ -n "$found" ] && offend "Rows written outside an edit (only the ledger's key layer types into them):" "$found"
# The window hears of changes from the document, not from a command.
found=$(grep -rn -E 'onBookReplaced|\.changed *= |const_cast<(vz::)?Book *&>' src/core/app src/ui src/cli)
[ -n "$found" ] && offend "A change told or marked by hand instead of through the document:" "$found"
exit $status
