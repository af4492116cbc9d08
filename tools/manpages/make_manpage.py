#!/usr/bin/env python3
"""Writes a program's manual page (gzip-compressed roff) from its own --help, so the page and
the help are one text:

    make_manpage.py PROGRAM NAME VERSION OUT.1.gz [--commands]

With --commands the program is tallyhoop-cli: its command list is read from `PROGRAM --help`
and each command's section from `PROGRAM COMMAND --help`.
"""

import gzip
import re
import subprocess
import sys

HELP_COLUMN = 24


def run_help(*args):
    r = subprocess.run(list(args) + ["--help"], capture_output=True, text=True)
    if r.returncode != 0:
        sys.exit(f"{' '.join(args)} --help ended with {r.returncode}: {r.stderr}")
    return r.stdout


def roff(text):
    """Plain text as roff: backslashes, hyphens of options, dots at a line start."""
    text = text.replace("\\", "\\e")
    text = re.sub(r"(?<![\w])-", r"\\-", text)
    return "\n".join("\\&" + line if line.startswith((".", "'")) else line
                     for line in text.split("\n"))


def paragraphs(lines):
    """Blank-line separated blocks of text, each joined into one line."""
    out, block = [], []
    for line in lines + [""]:
        if line.strip():
            block.append(line.strip())
        elif block:
            out.append(" ".join(block))
            block = []
    return out


def entries(lines):
    """A two-column list ("  head    help", help continued in its column) as (head, help)."""
    out = []
    for line in lines:
        if not line.strip():
            continue
        if line.startswith(" " * HELP_COLUMN) and out:
            head, help_text = out[-1]
            out[-1] = (head, (help_text + " " + line.strip()).strip())
        else:
            head = line[2:HELP_COLUMN].strip() if len(line) > HELP_COLUMN else line.strip()
            out.append((head, line[HELP_COLUMN:].strip()))
    return out


def sections(text):
    """Splits a help text into its usage, paragraphs and titled lists ("Options:")."""
    lines = text.rstrip("\n").split("\n")
    parts = {"usage": [], "text": [], "lists": {}, "footer": []}
    current = None
    for line in lines:
        if line.startswith("usage: ") or (current == "usage" and line.startswith("       ")):
            parts["usage"].append(line[7:].strip())
            current = "usage"
        elif re.match(r"^[A-Z][A-Za-z ]*:$", line):
            current = line[:-1]
            parts["lists"][current] = []
        elif current in parts["lists"] and (line.startswith("  ") or not line.strip()):
            parts["lists"][current].append(line)
        elif line.startswith(("Exit status:", "Manual:")):
            parts["footer"].append(line)  # each closing line starts a paragraph of its own
            current = "footer"
        elif current == "footer" and line.strip():
            parts["footer"][-1] += " " + line.strip()
        else:
            parts["text"].append(line)
            current = "text" if line.strip() else current
    return parts


def flag(text):
    """An option name: every hyphen a minus sign."""
    return text.replace("\\", "\\e").replace("-", "\\-")


def entry_roff(head, help_text):
    if head.startswith("-"):
        names, _, value = head.partition(" ") if ", " not in head else (head, "", "")
        first = "\\fB" + flag(names) + "\\fR"
    else:
        names, _, value = head.partition(" ")
        first = "\\fB" + roff(names) + "\\fR"
    rest = " \\fI" + roff(value) + "\\fR" if value else ""
    return ".TP\n" + first + rest + "\n" + roff(help_text) + "\n"


def command_section(parts):
    out = ""
    for usage in parts["usage"]:
        out += f".PP\n\\fB{roff(usage)}\\fR\n"
    for p in paragraphs(parts["text"]):
        out += f".PP\n{roff(p)}\n"
    for title, lines in parts["lists"].items():
        out += f".PP\n{roff(title)}:\n.RS\n"
        for head, help_text in entries(lines):
            out += entry_roff(head, help_text)
        out += ".RE\n"
    return out


def main():
    args = sys.argv[1:]
    with_commands = "--commands" in args
    args = [a for a in args if a != "--commands"]
    if len(args) != 4:
        sys.exit(__doc__)
    program, name, version, out = args
    top = sections(run_help(program))
    texts = paragraphs(top["text"])
    summary = texts[0] if texts else name
    # "name: the command-line tool of X, the program..." gives the NAME line's short text.
    short = re.split(r": |\. |, the program", re.sub(r"^[\w-]+: ", "", summary))[0]
    page = (f'.TH {name.upper()} 1 "" "Tallyhoop {version}" "User Commands"\n'
            f".SH NAME\n{roff(name)} \\- {roff(short.rstrip('.'))}\n.SH SYNOPSIS\n")
    for usage in top["usage"]:
        page += f".B {roff(usage.split(' ', 1)[0])}\n{roff(usage.split(' ', 1)[1]) if ' ' in usage else ''}\n.br\n"
    page += ".SH DESCRIPTION\n"
    for p in texts:
        page += f".PP\n{roff(p)}\n"
    if with_commands:
        commands = entries(top["lists"].get("Commands", []))
        page += ".SH COMMANDS\n"
        for command, _summary in commands:
            page += f".SS {roff(command)}\n"
            page += command_section(sections(run_help(program, command)))
        footer = top["footer"]
    else:
        for title, lines in top["lists"].items():
            page += f".SH {roff(title.upper())}\n"
            for head, help_text in entries(lines):
                page += entry_roff(head, help_text)
        footer = top["footer"]
    for p in footer:
        title, _, rest = p.partition(": ")
        page += f".SH {roff(title.upper())}\n{roff(rest)}\n"
    with open(out, "wb") as f:
        # No name or time in the header: the same page gives the same bytes.
        with gzip.GzipFile(filename="", mode="wb", fileobj=f, compresslevel=9, mtime=0) as z:
            z.write(page.encode("utf-8"))


if __name__ == "__main__":
    main()
