#!/bin/sh
# Writes the manual page of daxilo-cli from the text of its --help, so the two always agree.
# Usage: scripts/help-to-man.sh PATH/TO/daxilo-cli OUT.1
# The help text is a line "NAME - summary", the usage lines, then sections "name:" whose
# lines are indented by two spaces, either "ITEM - text" or a paragraph of plain text.
set -e
cli=$1
out=$2
version=$("$cli" --version)
"$cli" --help | awk -v version="$version" '
function roff(s) {
    gsub(/\\/, "\\e", s)
    gsub(/-/, "\\-", s)
    if (s ~ /^[.\047]/)
        s = "\\&" s
    return s
}
NR == 1 {
    print ".TH DAXILO\\-CLI 1 \"\" \"vozirOD " version "\" \"User Commands\""
    print ".SH NAME"
    print roff($0)
    next
}
/^usage: / {
    print ".SH SYNOPSIS"
    print ".nf"
    sub(/^usage: /, "")
    print roff($0)
    synopsis = 1
    next
}
synopsis && /^       / {
    sub(/^ +/, "")
    print roff($0)
    next
}
/^[a-z]+:$/ {
    if (synopsis)
        print ".fi"
    synopsis = 0
    name = toupper(substr($0, 1, length($0) - 1))
    print ".SH " name
    next
}
/^  / {
    line = substr($0, 3)
    at = index(line, " - ")
    if (at > 0) {
        print ".TP"
        print ".B " roff(substr(line, 1, at - 1))
        print roff(substr(line, at + 3))
    } else {
        print ".PP"
        print roff(line)
    }
    next
}
{
    print "daxilo-cli --help: unexpected line: " $0 > "/dev/stderr"
    exit 1
}
' > "$out.tmp"
mv "$out.tmp" "$out"
