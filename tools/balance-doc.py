#!/usr/bin/env python3
"""The campaign's balance figures in docs/balance.md and docs/balance.png, from deepfold-cli simulate.

  balance-doc.py run CLI [--data DIR]        simulate every stage with both players, then write the doc
  balance-doc.py write BOT.json TAP.json     write the doc's table and plot from two simulate reports
  balance-doc.py check CLI STAGE...          replay those stages with the doc's seed and attempts and
                                             fail on any row that differs from the doc's

The seed and the attempts are the doc's own (SEED, ATTEMPTS below, and the command the doc shows), so
a rerun of a stage gives its row exactly. Hard stages are the ones LevelTbl.csv marks with a
"// Stage N: hard." line. Only the text between the doc's figure markers is rewritten."""
import json
import os
import re
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DOC = os.path.join(ROOT, "docs", "balance.md")
PLOT = os.path.join(ROOT, "docs", "balance.png")
LEVELS = os.path.join(ROOT, "data", "tables", "LevelTbl.csv")
SEED = 2026
ATTEMPTS = 500
PLAYERS = ("bot", "tap-mines")
BEGIN, END = "<!-- figures begin -->", "<!-- figures end -->"
HEADER = ("| Stage | Board | Goals | Bot wins | Bot stars | Bot score | Tap-mines wins | Tap-mines stars "
          "| Tap-mines score |\n|---|---|---|---|---|---|---|---|---|")


def levels(path=LEVELS):
    """Stage -> its LevelTbl row as a dict, and the set of stages marked hard."""
    rows, hard, header = {}, set(), None
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\n")
            mark = re.match(r"//\s*Stage (\d+): hard\b", line)
            if mark:
                hard.add(int(mark.group(1)))
            if line.startswith("//") or not line.strip():
                continue
            cells = line.split(",")
            if header is None:
                header = cells
            elif cells[0].strip().isdigit() and int(cells[0]) != 0:
                rows[int(cells[0])] = dict(zip(header, cells))
    return rows, hard


def simulate(cli, stages, player, out, data=None):
    # The jobs change no figure, only the wall time.
    words = [cli, "simulate", "--stages", stages, "--attempts", str(ATTEMPTS), "--seed", str(SEED),
             "--player", player, "--jobs", "4", "--out", out]
    if data:
        words += ["--data", data]
    subprocess.run(words, check=True, stderr=subprocess.DEVNULL)
    with open(out, encoding="utf-8") as f:
        return json.load(f)


def by_stage(report):
    return {s["stage"]: s for s in report["stages"]}


def mean_stars(s):
    return sum(i * n for i, n in enumerate(s["stars"])) / s["attempts"]


def share(s):
    return s["wins"] / s["attempts"]


def board(level):
    size = f'{level["X"]}×{level["Y"]}'
    return f'{size} endless' if int(level["YMax"]) == 0 else f'{size}, {level["YMax"]} deep'


def goals(level):
    parts = [f'{level[k]} {w if int(level[k]) > 1 else w[:-1]}' for k, w in (("Gem", "gems"), ("Mine", "mines"))
             if int(level[k]) > 0]
    if int(level["Score"]) > 0:
        parts.append(f'{int(level["Score"]):,} points')
    return ", ".join(parts)


def row(stage, level, hard, bot, tap):
    name = f"**{stage}** (hard)" if stage in hard else str(stage)
    cells = [name, board(level), goals(level)]
    for s in (bot, tap):
        cells += [f"{100 * share(s):.1f} %", f"{mean_stars(s):.2f}", f'{s["scoreMean"]:,.0f}']
    return "| " + " | ".join(cells) + " |"


def rows(bot_report, tap_report):
    lv, hard = levels()
    bot, tap = by_stage(bot_report), by_stage(tap_report)
    return {s: row(s, lv[s], hard, bot[s], tap[s]) for s in sorted(bot) if s in tap and s in lv}


def findings(bot_report, tap_report):
    """The rules the campaign keeps, as lines for the doc; each names the stages that break it."""
    _, hard = levels()
    bot, tap = by_stage(bot_report), by_stage(tap_report)
    low = [s for s in bot if share(bot[s]) < 0.05]
    high = [s for s in bot if s > 10 and share(bot[s]) > 0.95]
    pays = [s for s in bot if s in tap and (tap[s]["scoreMean"] > bot[s]["scoreMean"] or
                                            mean_stars(tap[s]) > mean_stars(bot[s]))]
    names = lambda stages: ", ".join(map(str, sorted(stages))) or "none"
    return [f"- Stages the bot wins in under 5 % of attempts: {names(low)}.",
            f"- Stages after 10 it wins in over 95 %: {names(high)}.",
            f"- Stages where tapping mines gives a higher mean score or more stars than avoiding them: "
            f"{names(pays)}.",
            f"- Marked hard stages: {names(hard)}."]


def plot(bot_report, tap_report, path):
    _, hard = levels()
    bot, tap = by_stage(bot_report), by_stage(tap_report)
    with tempfile.NamedTemporaryFile("w", suffix=".dat", delete=False) as data:
        for s in sorted(bot):
            st = bot[s]["stars"]
            two = (st[2] + st[3]) / bot[s]["attempts"]
            data.write(f"{s} {100 * share(bot[s]):.2f} {100 * share(tap[s]):.2f} {100 * two:.2f} "
                       f"{100 if s in hard else 0}\n")
    first, last = min(bot), max(bot)
    script = f"""set terminal pngcairo size 1280,560 font "DejaVu Sans,11"
set output "{path}"
set title "Wins per stage, {ATTEMPTS} attempts each (seed {SEED})"
set xlabel "stage"; set ylabel "share of attempts (%)"
set xrange [{first}-0.5:{last}+0.5]; set yrange [0:100]; set ytics 10; set grid ytics
set xtics 5; set key outside right top
set style fill transparent solid 0.15 noborder; set boxwidth 0.9
plot "{data.name}" using 1:5 with boxes lc rgb "#d62728" title "marked hard", \\
     5 with lines dt 2 lc rgb "#888888" title "5 %", \\
     95 with lines dt 2 lc rgb "#bbbbbb" title "95 %", \\
     "{data.name}" using 1:2 with linespoints pt 7 ps 0.7 lw 2 lc rgb "#1f77b4" title "bot: wins", \\
     "{data.name}" using 1:4 with lines lw 1 lc rgb "#2ca02c" title "bot: 2 stars or more", \\
     "{data.name}" using 1:3 with linespoints pt 6 ps 0.6 lc rgb "#ff7f0e" title "tap-mines: wins"
"""
    try:
        subprocess.run(["gnuplot"], input=script, text=True, check=True)
    finally:
        os.unlink(data.name)


def write(bot_report, tap_report):
    with open(DOC, encoding="utf-8") as f:
        doc = f.read()
    head, rest = doc.split(BEGIN, 1)
    _, tail = rest.split(END, 1)
    body = "\n".join([HEADER, *rows(bot_report, tap_report).values(), "", *findings(bot_report, tap_report)])
    with open(DOC, "w", encoding="utf-8") as f:
        f.write(f"{head}{BEGIN}\n{body}\n{END}{tail}")
    plot(bot_report, tap_report, PLOT)


def doc_rows():
    with open(DOC, encoding="utf-8") as f:
        table = f.read().split(BEGIN, 1)[1].split(END, 1)[0]
    found = {}
    for line in table.splitlines():
        m = re.match(r"\| \**(\d+)\**", line)
        if m:
            found[int(m.group(1))] = line
    return found


def check(cli, stages):
    documented = doc_rows()
    with tempfile.TemporaryDirectory() as tmp:
        reports = []
        for player in PLAYERS:
            merged = {"seed": SEED, "stages": []}
            for stage in stages:
                out = os.path.join(tmp, f"{player}-{stage}.json")
                merged["stages"] += simulate(cli, str(stage), player, out)["stages"]
            reports.append(merged)
    fresh = rows(*reports)
    bad = 0
    for stage in stages:
        if fresh.get(stage) != documented.get(stage):
            bad += 1
            print(f"stage {stage}: the doc says\n  {documented.get(stage)}\nbut a rerun gives\n  {fresh.get(stage)}")
    if bad:
        print(f"docs/balance.md is out of date: rerun tools/balance-doc.py run {cli}")
    return 1 if bad else 0


def main(argv):
    if len(argv) >= 2 and argv[0] == "run":
        data = argv[argv.index("--data") + 1] if "--data" in argv else None
        out = os.path.join(ROOT, "build", "balance")
        os.makedirs(out, exist_ok=True)
        lv, _ = levels()
        stages = f"1-{max(lv)}"
        reports = [simulate(argv[1], stages, p, os.path.join(out, f"{p}.json"), data) for p in PLAYERS]
        write(*reports)
        print("\n".join(findings(*reports)))
        return 0
    if len(argv) == 3 and argv[0] == "write":
        reports = []
        for path in argv[1:]:
            with open(path, encoding="utf-8") as f:
                reports.append(json.load(f))
        write(*reports)
        return 0
    if len(argv) >= 3 and argv[0] == "check":
        return check(argv[1], [int(s) for s in argv[2:]])
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
