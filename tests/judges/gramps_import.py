#!/usr/bin/env python3
"""Imports a GEDCOM file into a new Gramps family tree, run headless, and tells what arrived.

    gramps_import.py FILE.ged WORKDIR

Gramps keeps its trees under GRAMPSHOME, which is pointed at WORKDIR, so that nothing of the
user's is touched. The import is `gramps -y -C NAME -i FILE.ged`; the tree is then exported as
Gramps XML (`-e tree.gramps`) and read back. Prints one JSON object on standard output:
{"report": the import's report line, "persons": [{"id", "gender", "first", "surname",
"attributes": [[type, value], ...], "notes": [note ids]}], "families": [{"id", "father",
"mother", "children": [ids]}], "notes": [{"id", "text"}]}, the ids as the GEDCOM file gave
them (Gramps writes I0010 for @I10@). Exits 1 with a message when gramps is missing or fails.
"""
import gzip
import json
import os
import re
import shutil
import subprocess
import sys
import xml.etree.ElementTree as ET

NS = "{http://gramps-project.org/xml/1.7.1/}"


def run(args, env):
    return subprocess.run(args, env=env, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                          stderr=subprocess.STDOUT, timeout=1200)


def short_id(gramps_id):
    # I0010 -> I10; ids that are not a letter and a number stay as they are.
    m = re.fullmatch(r"([A-Z])0*(\d+)", gramps_id or "")
    return m.group(1) + m.group(2) if m else gramps_id


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: gramps_import.py FILE.ged WORKDIR")
    ged, work = sys.argv[1], sys.argv[2]
    gramps = shutil.which("gramps")
    if gramps is None:
        sys.exit("gramps is not installed (Debian's package gramps; scripts/setup.sh installs it)")
    env = dict(os.environ, GRAMPSHOME=work, HOME=work, LANG="C.UTF-8", LC_ALL="C.UTF-8")
    env.pop("DISPLAY", None)
    imported = run([gramps, "-y", "-C", "mrvn-test", "-i", ged], env)
    text = imported.stdout.decode("utf-8", "replace")
    reports = re.findall(r"GEDCOM import report:[^\n%]*", text)
    if imported.returncode != 0 or not reports:
        sys.exit("gramps import failed (status %d):\n%s" % (imported.returncode, text))
    out = os.path.join(work, "tree.gramps")
    exported = run([gramps, "-y", "-O", "mrvn-test", "-e", out], env)
    if exported.returncode != 0 or not os.path.exists(out):
        sys.exit("gramps export failed (status %d):\n%s" % (exported.returncode, exported.stdout.decode("utf-8", "replace")))
    with gzip.open(out) as f:
        root = ET.parse(f).getroot()
    ns = root.tag[: root.tag.index("}") + 1] if root.tag.startswith("{") else NS

    ids = {}
    for element in root.iter():
        if "handle" in element.attrib and "id" in element.attrib:
            ids[element.attrib["handle"]] = short_id(element.attrib["id"])

    def ref(element, tag):
        found = element.find(ns + tag)
        return ids.get(found.attrib["hlink"]) if found is not None else None

    persons = []
    for p in root.iter(ns + "person"):
        name = p.find(ns + "name")
        first = name.find(ns + "first") if name is not None else None
        surname = name.find(ns + "surname") if name is not None else None
        persons.append({
            "id": short_id(p.attrib["id"]),
            "gender": p.findtext(ns + "gender"),
            "first": first.text if first is not None else None,
            "surname": surname.text if surname is not None else None,
            "attributes": [[a.attrib.get("type"), a.attrib.get("value")] for a in p.findall(ns + "attribute")],
            "notes": [ids.get(n.attrib["hlink"]) for n in p.findall(ns + "noteref")],
        })
    families = []
    for fam in root.iter(ns + "family"):
        families.append({
            "id": short_id(fam.attrib["id"]),
            "father": ref(fam, "father"),
            "mother": ref(fam, "mother"),
            "children": [ids.get(c.attrib["hlink"]) for c in fam.findall(ns + "childref")],
        })
    notes = [{"id": n.attrib["id"], "text": n.findtext(ns + "text")} for n in root.iter(ns + "note")]
    json.dump({"report": reports[-1].strip(), "persons": persons, "families": families, "notes": notes},
              sys.stdout, ensure_ascii=True)


if __name__ == "__main__":
    main()
