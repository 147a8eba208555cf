#!/usr/bin/env python3
"""Doxygen input filter for the public headers: their C comments are the documentation.

The file's opening comment documents the file. A comment on lines of its own documents
the declarations that follow it up to the next blank line (a member group whose
documentation every member shares); a comment behind a declaration on the same line
documents that declaration. Comments that are only a rule of dashes stay plain comments; the dashes of section
banners are dropped and their text documents the section's declarations.
"""
import re
import sys

lines = open(sys.argv[1], encoding="utf-8").read().split("\n")
out = []
seen_code = False
in_comment = False   # inside a comment that goes on over several lines
group_open = False   # a member group is open until the next blank line or comment
group_members = 0    # declarations in the open group
depth = 0            # braces open: groups are made outside structs only

def close_group():
    global group_open, group_members
    if group_open:
        out.append("/**@}*/")
        group_open = False
        group_members = 0

for line in lines:
    stripped = line.strip()
    if in_comment:
        out.append(re.sub(r"[-=]{6,}", "", line))
        in_comment = "*/" not in line
        continue
    if stripped.startswith("/*") and not stripped.startswith("/**"):
        if depth == 0:
            close_group()
        if not seen_code and not any("@file" in l for l in out):
            out.append(line.replace("/*", "/** @file\n *", 1))
        elif re.match(r"^/\* ?[-=]{4,}.*\*/$", stripped) and not re.search(r"[A-Za-z]", stripped):
            out.append(line)
        elif depth > 0:
            out.append(line.replace("/*", "/**", 1))
        else:
            out.append("/**@{*/")
            group_open = True
            out.append(re.sub(r"[-=]{4,}", "", line.replace("/*", "/**", 1)))
        in_comment = "*/" not in stripped[2:]
        continue
    if (not stripped and group_members > 0) or stripped.startswith("#"):
        close_group()
    if not stripped or stripped.startswith("#"):
        out.append(line)
        continue
    if 'extern "C"' not in line:
        depth = max(0, depth + line.count("{") - line.count("}"))
    if group_open and not stripped.startswith("*"):
        group_members += 1
    seen_code = seen_code or not stripped.startswith("*")
    match = re.match(r"^(.*\S.*?)\s*/\*(?!\*)(.*)$", line)
    if match and not stripped.startswith("*") and not stripped.startswith("//"):
        out.append(match.group(1) + " /**<" + match.group(2))
    else:
        out.append(line)
close_group()
sys.stdout.write("\n".join(out))
