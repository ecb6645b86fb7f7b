#!/usr/bin/env python3
"""Validates every shipped content file (templates and scenes) against `wisp --schema` with a real
JSON Schema validator, as an author's editor would. Usage: validate_content.py WISP CONTENT_DIR"""
import json
import pathlib
import subprocess
import sys

import jsonschema


def strip_comments(text):
    """Content may carry // and /* */ comments outside strings; JSON itself does not."""
    out, i, in_string = [], 0, False
    while i < len(text):
        c = text[i]
        if in_string:
            out.append(c)
            if c == "\\":
                out.append(text[i + 1])
                i += 1
            elif c == '"':
                in_string = False
        elif c == '"':
            in_string = True
            out.append(c)
        elif text.startswith("//", i):
            while i < len(text) and text[i] != "\n":
                i += 1
            continue
        elif text.startswith("/*", i):
            i = text.index("*/", i) + 2
            continue
        else:
            out.append(c)
        i += 1
    return "".join(out)


def main():
    wisp, content = sys.argv[1], pathlib.Path(sys.argv[2])
    schema = json.loads(subprocess.run([wisp, "--schema"], check=True, capture_output=True, text=True).stdout)
    validator = jsonschema.Draft7Validator(schema)
    files = sorted(list((content / "Resources").rglob("*.json")) + list((content / "Scenes").glob("*.json")))
    failed = 0
    for f in files:
        doc = json.loads(strip_comments(f.read_text()))
        error = jsonschema.exceptions.best_match(validator.iter_errors(doc))
        if error is not None:
            failed += 1
            where = "/".join(str(p) for p in error.absolute_path)
            print(f"{f.relative_to(content)}: at {where or '(root)'}: {error.message[:300]}")
    print(f"{len(files) - failed} of {len(files)} content files match the schema")
    return 1 if failed or not files else 0


if __name__ == "__main__":
    sys.exit(main())
