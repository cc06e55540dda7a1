#!/usr/bin/env python3
"""Lists the longest function bodies in C++ sources.

    python3 tools/function_lengths.py [N] [FOLDER...]

Prints the N longest (default 12) as `lines  file:line  name`, longest first, for every .cpp
and .h under the folders (default src). A function's length is counted in source lines from
the line of its name to its closing brace. It reads the code as a rough parser would:
comments, strings and character literals are blanked first, and a body is a brace that
follows a closing parenthesis (with const, noexcept, override or a trailing return type
between) outside any other function body. Lambdas inside a body count toward that body.
"""
import os
import re
import sys


def blank(text):
    """Comments, strings and character literals as spaces, newlines kept."""
    out = []
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            j = text.find("\n", i)
            j = n if j < 0 else j
            out.append(" " * (j - i))
            i = j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            out.append(re.sub(r"[^\n]", " ", text[i:j]))
            i = j
        elif c in "\"'":
            raw = c == '"' and i > 0 and text[i - 1] == "R"
            if raw:
                m = re.match(r'"([^(]*)\(', text[i:])
                end = text.find(")" + (m.group(1) if m else "") + '"', i)
                j = n if end < 0 else end + len(m.group(1) if m else "") + 2
            else:
                j = i + 1
                while j < n and text[j] != c and text[j] != "\n":
                    j += 2 if text[j] == "\\" else 1
                j = min(j + 1, n)
            out.append(c + re.sub(r"[^\n]", " ", text[i + 1:j - 1]) + (c if j - 1 > i else ""))
            i = j
        else:
            out.append(c)
            i += 1
    return "".join(out)


HEAD = re.compile(r"\)\s*(const\s*)?(noexcept\s*)?(override\s*)?(->\s*[\w:<>,\s&*]+)?$")
NAME = re.compile(r"([\w:~]+(?:operator\S*)?)\s*\($")


def functions(path):
    text = blank(open(path, encoding="utf-8", errors="replace").read())
    found = []
    i, n = 0, len(text)
    while i < n:
        if text[i] != "{":
            i += 1
            continue
        before = text[:i].rstrip()
        m = HEAD.search(before[-200:])
        if not m:
            i += 1
            continue
        # The parenthesis that opens the parameter list, and the name before it.
        close = len(before) - len(m.group(0))
        depth, j = 0, close
        while j >= 0:
            if before[j] == ")":
                depth += 1
            elif before[j] == "(":
                depth -= 1
                if depth == 0:
                    break
            j -= 1
        name = NAME.search(before[max(0, j - 120):j + 1])
        if not name or name.group(1) in ("if", "for", "while", "switch", "catch", "return"):
            i += 1
            continue
        # The body's end.
        depth, k = 0, i
        while k < n:
            if text[k] == "{":
                depth += 1
            elif text[k] == "}":
                depth -= 1
                if depth == 0:
                    break
            k += 1
        start = text.count("\n", 0, j) + 1
        end = text.count("\n", 0, k) + 1
        found.append((end - start + 1, path, start, name.group(1)))
        i = k + 1
    return found


def main(argv):
    count = int(argv[0]) if argv and argv[0].isdigit() else 12
    folders = [a for a in argv if not a.isdigit()] or ["src"]
    found = []
    for folder in folders:
        for root, _, files in os.walk(folder):
            for f in sorted(files):
                if f.endswith((".cpp", ".h")):
                    found += functions(os.path.join(root, f))
    found.sort(key=lambda t: (-t[0], t[1], t[2]))
    for lines, path, line, name in found[:count]:
        print(f"{lines:5}  {path}:{line}  {name}")


if __name__ == "__main__":
    main(sys.argv[1:])
