#!/usr/bin/env python3
"""Extracts the lines of 诗经 and 楚辞 into data/classics.tsv.

The texts come from the npm package chinese-poetry (MIT licence), fetched once with

    npm pack chinese-poetry@2.0.1
    python3 tools/classics/extract.py chinese-poetry-2.0.1.tgz

The package itself is not kept in the repository; its licence notice is copied into the
header of the output, and the output is committed. A rerun on the same package gives the
same bytes.

Output rows: book<TAB>title<TAB>line, in the order of the books and poems.
- book: 诗经 or 楚辞
- title: for 诗经 "国风·周南·关雎" (chapter, section, poem; 雅 and 颂 poems have no section
  of their own); for 楚辞 "九歌·湘君", or just the title where the section is the poem
- line: one sentence, ending at 。！？ or ；, with its punctuation; a name is taken from two
  characters of one line
Cleaning: a half-width ? becomes ？; 々 repeats the character before it; the stray 」 and the
angle brackets <> used for titles are dropped (《》 stay); a line holding a character the
package could only describe in brackets ([糹習]) is left out.
"""

import json
import os
import re
import sys
import tarfile

PACKAGE = "chinese-poetry-2.0.1"
SOURCES = (("诗经", "package/dist/shijing/shijing.json"),
           ("楚辞", "package/dist/chuci/chuci.json"))
OUT = os.path.join(os.path.dirname(__file__), "..", "..", "data", "classics.tsv")
SENTENCE_END = "。！？；"


def clean(text):
    text = text.replace("?", "？").replace("」", "").replace("<", "").replace(">", "")
    out = []
    for ch in text:
        if ch == "々" and out:
            ch = out[-1]
        out.append(ch)
    return "".join(out)


def sentences(stanza):
    part = ""
    for ch in clean(stanza):
        part += ch
        if ch in SENTENCE_END:
            yield part
            part = ""
    if part.strip():
        yield part


def title_of(book, poem):
    if book == "诗经":
        if poem["chapter"] == "国风":
            return "%s·%s·%s" % (poem["chapter"], poem["section"], poem["title"])
        return "%s·%s" % (poem["chapter"], poem["title"])
    if poem["section"] == poem["title"]:
        return poem["title"]
    return "%s·%s" % (poem["section"], poem["title"])


def main(argv):
    if len(argv) != 2:
        sys.exit("usage: extract.py %s.tgz" % PACKAGE)
    with tarfile.open(argv[1]) as tar:
        licence = tar.extractfile("package/LICENSE").read().decode("utf-8")
        books = [(book, json.load(tar.extractfile(member))) for book, member in SOURCES]
    rows = []
    for book, poems in books:
        for poem in poems:
            title = title_of(book, poem)
            for stanza in poem["content"]:
                for line in sentences(stanza):
                    line = line.strip()
                    if "[" in line or "]" in line or not re.search(r"[\u4e00-\u9fff]", line):
                        continue
                    rows.append("%s\t%s\t%s" % (book, title, line))
    header = [
        "# classics: the lines of 诗经 and 楚辞, for names taken from the classics.",
        "# Extracted by `python3 tools/classics/extract.py` from the npm package %s;" % PACKAGE,
        "# do not edit by hand. Columns: book<TAB>title<TAB>line (one sentence).",
        "# The source package's licence:",
    ] + ["#   " + l if l else "#" for l in licence.strip().splitlines()]
    with open(OUT, "w", encoding="utf-8") as fh:
        fh.write("\n".join(header + rows) + "\n")
    print("%d lines written to %s" % (len(rows), os.path.normpath(OUT)))


if __name__ == "__main__":
    main(sys.argv)
