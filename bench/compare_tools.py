#!/usr/bin/env python3
"""The batch tool against the programs a user could read the same data with, in one run on
one machine: CPU time (user + system) of whole processes, the median of interleaved runs,
and the peak memory of dump (with GNU time).

    bench/compare_tools.py BUILD_DIR [--runs N] [--keep DIR]

The books come from tools/make_big_book.py (9,999 lines; 9,980 for the subject sort, which
needs room for its subtotal rows; 10 for the start-up), the journal of the same
transactions for ledger and hledger. A program that is not installed is left out.
"""
import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
MAKE_BOOK = os.path.join(HERE, "..", "tools", "make_big_book.py")


def run_once(argv, cwd):
    """(CPU seconds, peak resident kB, standard output) of one run."""
    with tempfile.TemporaryFile() as out:
        proc = subprocess.Popen(argv, cwd=cwd, stdout=out, stderr=subprocess.DEVNULL)
        _, status, usage = os.wait4(proc.pid, 0)
        proc.returncode = os.waitstatus_to_exitcode(status)
        if proc.returncode != 0:
            sys.exit("failed (%d): %s" % (proc.returncode, " ".join(argv)))
        out.seek(0)
        return usage.ru_utime + usage.ru_stime, usage.ru_maxrss, out.read()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build")
    parser.add_argument("--runs", type=int, default=11)
    parser.add_argument("--keep", help="write the books here and leave them")
    args = parser.parse_args()
    cli = os.path.abspath(os.path.join(args.build, "bin", "daxilo-cli"))
    work = args.keep or tempfile.mkdtemp(prefix="vz-compare-")
    os.makedirs(work, exist_ok=True)
    try:
        for name, extra in (("big.csv", ["--journal", os.path.join(work, "big.journal")]),
                            ("sort.csv", ["--lines", "9980"]),
                            ("small.csv", ["--lines", "10"])):
            subprocess.run([sys.executable, MAKE_BOOK, os.path.join(work, name)] + extra, check=True)
        with open(os.path.join(work, "plain.txt"), "w", encoding="utf-8") as f:
            f.write("dump\n")
        with open(os.path.join(work, "sort.txt"), "w", encoding="utf-8") as f:
            f.write("menu 科目別並べ替え\ndump\n")
        data = os.path.join(work, "data")
        subprocess.run([cli, "--data-folder", data, "init"], check=True, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL)
        c = [cli, "--data-folder", data]
        commands = {
            "daxilo-cli --version": [cli, "--version"],
            "dump (10 lines)": c + ["dump", "small.csv"],
            "dump": c + ["dump", "big.csv"],
            "iconv": ["iconv", "-f", "CP932", "-t", "UTF-8", "big.csv"],
            "ledger register": ["ledger", "-f", "big.journal", "register"],
            "table": c + ["table", "big.csv"],
            "ledger balance": ["ledger", "-f", "big.journal", "balance"],
            "hledger balance": ["hledger", "-f", "big.journal", "balance"],
            "script dump (9,980)": c + ["script", "sort.csv", "plain.txt"],
            "script sort+dump (9,980)": c + ["script", "sort.csv", "sort.txt"],
        }
        commands = {k: v for k, v in commands.items() if shutil.which(v[0])}
        times = {k: [] for k in commands}
        for _ in range(args.runs):
            for name, argv in commands.items():
                times[name].append(run_once(argv, work)[0])
        med = {k: statistics.median(v) * 1000 for k, v in times.items()}
        print("%-26s %10s" % ("command", "CPU ms"))
        for name in commands:
            print("%-26s %10.2f" % (name, med[name]))

        print_runs = max(1, args.runs // 4)
        print_times = []
        pages = 0
        for _ in range(print_runs):
            t, _, out = run_once(c + ["print", "big.csv", "big.pdf"], work)
            print_times.append(t)
            pages = int(out.decode().rsplit(":", 1)[1].split()[0])
        print_cpu = statistics.median(print_times)
        print("%-26s %10.2f   %d pages, %.0f pages per CPU second" %
              ("print (9,999 lines)", print_cpu * 1000, pages, pages / print_cpu))

        def ratio(a, b):
            return "%.1f" % (med[a] / med[b]) if a in med and b in med else "n/a"
        print()
        print("--version: %.2f ms; dump of 10 lines: %.2f ms (under 3)" % (med["daxilo-cli --version"],
                                                                         med["dump (10 lines)"]))
        print("ledger register / dump: %s (at least 60)" % ratio("ledger register", "dump"))
        print("dump / iconv: %s (at most 3)" % ratio("dump", "iconv"))
        print("ledger balance / table: %s (at least 5)" % ratio("ledger balance", "table"))
        print("hledger balance / table: %s (at least 30)" % ratio("hledger balance", "table"))
        print("subject sort adds: %.2f ms (under 5)" % (med["script sort+dump (9,980)"] - med["script dump (9,980)"]))
        print("print: %.0f pages per CPU second (at least 1,000)" % (pages / print_cpu))
        # A child's peak memory counts the copy of this script it was forked from; GNU time
        # forks from a small process.
        if shutil.which("/usr/bin/time"):
            run_once(["/usr/bin/time", "-f", "%M", "-o", "dump.rss"] + commands["dump"], work)
            with open(os.path.join(work, "dump.rss")) as f:
                kb = int(f.read().split()[-1])
            print("dump peak memory: %.1f MiB (under 30)" % (kb / 1024))
        else:
            print("dump peak memory: not measured (GNU time is not installed)")
    finally:
        if not args.keep:
            shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
