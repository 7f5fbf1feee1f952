#!/usr/bin/env python3
"""Writes the tutorial assets under assets/tutorials/ from their sources in assets/tutorials/src/.

A source holds one tutorial: its id, then a [conditions] and a [commands] section, one stored
condition or command per line in the text form of spacetowers-script (blank lines and lines
beginning with # are skipped):

    id first_upgrade
    [conditions]
    TutorialIdCondition tutorial=@Tutorial_FirstUpgrade comp=1
    [commands]
    HighlightUICmd interfaceId="upgrade_1"

The file NAME.txt becomes the asset assets/tutorials/NAME.json. Every line is encoded by
spacetowers-script, so a line it cannot read stops the run with its file and line. Lines that
make editor ids (jumps, waits) must name their internalId, so the output does not change from
run to run. --check compares with the files on disk and writes nothing.
"""

import argparse
import json
import subprocess
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
DEFAULT_TOOL = ROOT / "build" / "release" / "tools" / "script" / "spacetowers-script"


class SourceError(Exception):
    pass


def parse_source(path):
    """The id and the (line number, text) pairs of both sections."""
    tutorial_id = None
    sections = {"conditions": [], "commands": []}
    current = None
    for number, raw in enumerate(path.read_text(encoding="utf-8").splitlines(), start=1):
        line = raw.strip()
        if not line or line.startswith("#"):
            continue
        if line.startswith("id "):
            tutorial_id = line[3:].strip()
        elif line in ("[conditions]", "[commands]"):
            current = line[1:-1]
        elif current is None:
            raise SourceError(f"{path}:{number}: a line before [conditions] or [commands]")
        else:
            sections[current].append((number, line))
    if not tutorial_id:
        raise SourceError(f"{path}: no id line")
    return tutorial_id, sections


def encode(tool, path, lines):
    """The stored entries ({"data", "dataObjects"}) of the lines, in order."""
    if not lines:
        return []
    result = subprocess.run([str(tool), "encode"], input="\n".join(text for _, text in lines) + "\n",
                            capture_output=True, text=True, encoding="utf-8")
    if result.returncode != 0:
        # The tool names lines of its own input; map them back to the source's.
        messages = []
        for message in result.stderr.strip().splitlines():
            prefix = "spacetowers-script: line "
            if message.startswith(prefix):
                number, _, rest = message[len(prefix):].partition(":")
                messages.append(f"{path}:{lines[int(number) - 1][0]}:{rest}")
            else:
                messages.append(f"{path}: {message}")
        raise SourceError("\n".join(messages))
    entries = []
    for output in result.stdout.splitlines():
        data, *references = output.split(" ")
        objects = []
        for reference in references:
            text = reference[1:]
            objects.append(json.loads(text) if text.startswith('"') else text)
        entries.append({"data": data, "dataObjects": objects})
    if len(entries) != len(lines):
        raise SourceError(f"{path}: {len(lines)} lines gave {len(entries)} blobs")
    return entries


def tutorial_asset(tool, path):
    tutorial_id, sections = parse_source(path)
    return {
        "id": tutorial_id,
        "conditions": {"conditions": encode(tool, path, sections["conditions"])},
        "commands": {"commands": encode(tool, path, sections["commands"])},
    }


def as_text(asset):
    return json.dumps(asset, indent=2, ensure_ascii=False) + "\n"


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--assets", type=Path, default=ROOT / "assets")
    parser.add_argument("--tool", type=Path, default=DEFAULT_TOOL, help="the spacetowers-script executable")
    parser.add_argument("--check", action="store_true", help="compare with the files on disk, write nothing")
    args = parser.parse_args()
    if not args.tool.exists():
        print(f"no spacetowers-script at {args.tool}; build it or pass --tool", file=sys.stderr)
        return 2

    folder = args.assets / "tutorials"
    stale = []
    try:
        for source in sorted((folder / "src").glob("*.txt")):
            relative = f"tutorials/{source.stem}.json"
            text = as_text(tutorial_asset(args.tool, source))
            path = args.assets / relative
            if args.check:
                if not path.exists() or path.read_text(encoding="utf-8") != text:
                    stale.append(relative)
                continue
            path.write_text(text, encoding="utf-8")
    except SourceError as error:
        print(error, file=sys.stderr)
        return 2
    if stale:
        print("out of date: " + ", ".join(stale), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
