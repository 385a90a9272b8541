#!/usr/bin/env bash
# Kills 預金への預入 with SIGKILL at random moments and checks what the next start leaves.
#
#   tools/kill-posting.sh [BUILD_DIR] [RUNS]
#
# BUILD_DIR defaults to build/asan of this repository, RUNS to 30. Each run makes a fresh
# data folder (daxilo-cli init), starts a script that deposits 30,000 yen of the monthly
# sample's row 5 into ＡＢＣ銀行普通, kills it after a random delay spread over the time a
# whole run takes, and then starts a reading command (dump), which completes a journal the
# kill left. The folder agrees when
#   - the account's balance in gKouza.txt equals the deposit book's last balance,
#   - the cash book's 預済 line exists exactly when the deposit book holds the posted line,
#     and each at most once,
#   - that balance is the starting balance plus 30,000 for a posted line,
# and it is clean when no ".vz-*" temporary and no journal is left anywhere in it.
# Folders that disagree or are not clean are kept and named; the others are removed.
# Exit status: 0 when every folder agrees and is clean.
set -u

repo=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$repo/build/asan}
runs=${2:-30}
cli=$build/bin/daxilo-cli
[ -x "$cli" ] || { echo "no daxilo-cli in $build/bin (build the daxilo-cli target)" >&2; exit 2; }

account=ＡＢＣ銀行普通
book='令和１(月締用).csv'
work=$(mktemp -d -t kill-posting.XXXXXX)
script=$work/deposit.txt
cat >"$script" <<EOF
account $account
goto 5 1
menu 預金への預入
type 30000
answer OK
key Enter
EOF

now_ms() { date +%s%3N; }

# The account's balance in gKouza.txt: the fourth line after its name.
kouza_balance() {
    iconv -f CP932 -t UTF-8 "$1/gKouza.txt" | tr -d '\r' |
        awk -v name="$account" '$0 == name { at = NR } at && NR == at + 3 { print; exit }'
}

# A fresh data folder with the samples.
fresh() {
    "$cli" --data-folder "$1" init >/dev/null 2>&1
}

# How long a whole run takes (the slowest of three), in milliseconds.
span=0
for i in 1 2 3; do
    d=$work/measure$i
    fresh "$d" || { echo "init failed" >&2; exit 2; }
    t0=$(now_ms)
    "$cli" --data-folder "$d" script "$d/CashBox/$book" "$script" >/dev/null 2>&1
    t=$(($(now_ms) - t0))
    [ "$t" -gt "$span" ] && span=$t
    rm -rf "$d"
done
echo "a whole run takes up to ${span} ms; killing at random moments in 0..${span} ms"

disagree=0
leftovers=0
journals=0
before=0
after=0
finished=0
completed=0
killed_temps=0
for run in $(seq 1 "$runs"); do
    d=$work/run$run
    fresh "$d" || { echo "run $run: init failed" >&2; exit 2; }
    start_balance=$(kouza_balance "$d")
    delay=$((RANDOM % (span + 1)))

    "$cli" --data-folder "$d" script "$d/CashBox/$book" "$script" >/dev/null 2>&1 &
    pid=$!
    sleep "$(printf '%d.%03d' $((delay / 1000)) $((delay % 1000)))"
    if kill -9 "$pid" 2>/dev/null; then
        how="killed at ${delay} ms"
    else
        how="finished before ${delay} ms"
        finished=$((finished + 1))
    fi
    wait "$pid" 2>/dev/null
    killed_temps=$((killed_temps + $(find "$d" -name '.vz-*' | wc -l)))

    # The next start: completes a journal, removes the killed process's temporaries.
    cash=$("$cli" --data-folder "$d" dump "$d/CashBox/$book" 2>"$work/start$run.err")
    cash_ok=$?
    grep -q '前回、書き込みの途中で終了した処理を完了しました' "$work/start$run.err" && completed=$((completed + 1))
    deposit=$("$cli" --data-folder "$d" dump "$d/BankBox/$account.csv" 2>/dev/null)
    deposit_ok=$?

    marked=$(printf '%s\n' "$cash" | awk -F'\t' '$14 == "預済"' | wc -l)
    posted=$(printf '%s\n' "$deposit" | awk -F'\t' -v text="${account}へ預入" '$8 == text && $11 == "30,000"' | wc -l)
    last=$(printf '%s\n' "$deposit" | awk -F'\t' '$1 ~ /^[0-9]+$/ && $2 != "" && $13 != "" { b = $13 } END { gsub(/,/, "", b); print b }')
    balance=$(kouza_balance "$d")

    problems=()
    [ "$cash_ok" -eq 0 ] || problems+=("the cash book does not open")
    [ "$deposit_ok" -eq 0 ] || problems+=("the deposit book does not open")
    [ "$balance" = "$last" ] || problems+=("gKouza.txt says $balance, the deposit book $last")
    [ "$marked" -eq "$posted" ] || problems+=("$marked cash line(s) marked, $posted deposit line(s)")
    [ "$posted" -le 1 ] || problems+=("$posted deposit lines")
    [ "$balance" = "$((start_balance + 30000 * posted))" ] ||
        problems+=("balance $balance after $posted posting(s) from $start_balance")
    [ ${#problems[@]} -eq 0 ] || disagree=$((disagree + 1))
    temps=$(find "$d" -name '.vz-*' | wc -l)
    left=$(find "$d" -name '*.journal' | wc -l)
    leftovers=$((leftovers + temps))
    journals=$((journals + left))
    [ "$temps" -eq 0 ] || problems+=("$temps .vz-* temporaries left")
    [ "$left" -eq 0 ] || problems+=("$left journal(s) left")

    if [ "$posted" -eq 0 ]; then
        state="as before"
        before=$((before + 1))
    else
        state="posted"
        after=$((after + 1))
    fi
    if [ ${#problems[@]} -eq 0 ]; then
        echo "run $run: $how: $state, agrees"
        rm -rf "$d"
    else
        echo "run $run: $how: $state; $(IFS=';'; echo "${problems[*]}") (kept: $d)"
    fi
done

echo "runs: $runs (finished before the kill: $finished); as before: $before, posted: $after;" \
    "completed from a journal at start: $completed"
echo "disagreeing data folders: $disagree"
echo "leftover .vz-* temporaries: $leftovers (the kills left $killed_temps before the start);" \
    "leftover journals: $journals"
if [ "$disagree" -eq 0 ] && [ "$leftovers" -eq 0 ] && [ "$journals" -eq 0 ]; then
    rm -rf "$work"
    exit 0
fi
exit 1
