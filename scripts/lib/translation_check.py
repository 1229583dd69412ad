#!/usr/bin/env python3
"""Checks translation files against their sources: every text translated and finished, with the
same placeholders (%1, %L1, %n), accelerators and line breaks as its source. Prints one line per
fault, naming the file's language, the context and the source text; exits 1 on any fault."""
import re
import sys
import xml.etree.ElementTree as ElementTree

PLACEHOLDER = re.compile(r"%L?(?:\d{1,2}|n)")
# An accelerator is a single '&' before a character; '&&' is a literal ampersand.
ACCELERATOR = re.compile(r"(?<!&)&(?!&)(?=\S)")


def shape(text):
    return (sorted(PLACEHOLDER.findall(text)), len(ACCELERATOR.findall(text)), text.count("\n"))


def faults(path):
    root = ElementTree.parse(path).getroot()
    language = root.get("language") or path
    for context in root.iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            source = message.findtext("source") or ""
            translation = message.find("translation")
            where = f"{language}: {name}: \"{source}\""
            if translation is None:
                yield f"{where}: no translation"
                continue
            if translation.get("type") == "unfinished":
                yield f"{where}: unfinished"
                continue
            forms = [f.text or "" for f in translation.iter("numerusform")]
            if not forms:
                forms = [translation.text or ""]
            for form in forms:
                if not form.strip():
                    yield f"{where}: left untranslated"
                elif shape(form) != shape(source):
                    yield (f"{where}: \"{form}\" differs from its source in placeholders, "
                           "accelerators or line breaks")


def main(paths):
    found = [line for path in paths for line in faults(path)]
    for line in found:
        print(f"translations: {line}")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
