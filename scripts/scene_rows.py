#!/usr/bin/env python3
"""Writes rows of like objects in scene files as repeats, and formats the files
compactly: an object on one line when it fits in 160 characters, else its own
keys on the first line, its components and children one per line.

Like objects are siblings equal in everything but name, position and rotation;
a row is three or more of them whose positions (and rotations) step evenly, in
the file's order (also as a grid) or along one axis. A row is written as one
object with "repeat" (see docs/scenes.md); its copies keep their names when
those are one prefix with consecutive numbers, else they are numbered anew
(rows whose new names would clash with a sibling's are left alone). Nothing
inside a repeated object is made a repeat, so repeats never nest. The
renamed paths are listed, so a dump comparison can map them.

    scripts/scene_rows.py [--format-only] FILE...

scripts/region-levels.py writes its files through format_scene().
"""
import json, re, sys, collections

LIMIT = 160
MIN_ROW = 3
EPS = 1e-5


def renamed_texts(v, name, new):
    """v with every text equal to the object's name (a template named like
    the placing) replaced by new."""
    if isinstance(v, str):
        return new if v == name else v
    if isinstance(v, list):
        return [renamed_texts(x, name, new) for x in v]
    if isinstance(v, dict):
        return {k: renamed_texts(x, name, new) for k, x in v.items()}
    return v


def likeness(o):
    name = o.get("name")
    o = {k: v for k, v in o.items() if k not in ("name", "position", "rotation")}
    return json.dumps(renamed_texts(o, name, "\0name"), sort_keys=True)


def vec(o, k):
    return o.get(k, [0, 0, 0])


def sub(a, b):
    return [x - y for x, y in zip(a, b)]


def clean(v):
    out = []
    for x in v:
        r = round(x, 6)
        if abs(r - round(r)) < 1e-9:
            r = int(round(r))
        out.append(r)
    return out


def close(a, b):
    return all(abs(x - y) <= EPS for x, y in zip(a, b))


def fits(members, cols):
    """step and rowStep (dicts) when members form a row (cols None) or grid."""
    n = len(members)
    p0 = vec(members[0], "position")
    r0 = vec(members[0], "rotation")
    if cols is None:
        cols = n
    if n < 2:
        return None
    s = {"position": sub(vec(members[1], "position"), p0), "rotation": sub(vec(members[1], "rotation"), r0)}
    rs = {"position": [0, 0, 0], "rotation": [0, 0, 0]}
    if cols < n:
        rs = {"position": sub(vec(members[cols], "position"), p0), "rotation": sub(vec(members[cols], "rotation"), r0)}
    for key in s:
        s[key] = clean(s[key])
        rs[key] = clean(rs[key])
    for k, m in enumerate(members):
        c, r = k % cols, k // cols
        for key, base in (("position", p0), ("rotation", r0)):
            want = [b + c * x + r * y for b, x, y in zip(base, s[key], rs[key])]
            if not close(want, vec(m, key)):
                return None
    return s, rs


NAME = re.compile(r"^(.*?)(\d+)([^\d]*)$")


def row_name(members):
    """(pattern, from, renamed?)"""
    names = [m.get("name", "") for m in members]
    parts = [NAME.match(n) for n in names]
    if all(parts):
        pre = {p.group(1) for p in parts}
        post = {p.group(3) for p in parts}
        nums = [int(p.group(2)) for p in parts]
        padded = any(p.group(2).startswith("0") and len(p.group(2)) > 1 for p in parts)
        if len(pre) == 1 and len(post) == 1 and not padded:
            P, S = pre.pop(), post.pop()
            if nums == list(range(nums[0], nums[0] + len(nums))):
                return P + "{i}" + S, nums[0], False
            return P + "{i}" + S, 0, True
    # common prefix
    pre = names[0]
    for n in names[1:]:
        while not n.startswith(pre):
            pre = pre[:-1]
    pre = pre.rstrip("0123456789") or "Item"
    return pre + "{i}", 0, True


def solid(o):
    """Whether an object may build something in the physics world."""
    return "Collider" in json.dumps(o) or "Rigidbody" in json.dumps(o) or "template" in json.dumps(o)


def make_repeat(members, cols, steps, renames, path, taken, indices):
    s, rs = steps
    # gathering a row from scattered siblings changes the order objects are
    # built in; that is harmless for shapes, but not for the physics world
    if indices[-1] - indices[0] != len(indices) - 1 and solid(members[0]):
        return None
    pattern, start, renamed = row_name(members)
    if renamed:
        start = 0
    own = {m.get("name") for m in members}
    new_names = [pattern.replace("{i}", str(start + k)) for k in range(len(members))]
    if any(n in taken and n not in own for n in new_names):
        return None
    taken.update(new_names)
    base = renamed_texts(dict(members[0]), members[0].get("name"), pattern)
    ordered = {}
    ordered["name"] = pattern
    for k, v in base.items():
        if k != "name":
            ordered[k] = v
    if "position" not in ordered and (any(s["position"]) or any(rs["position"])):
        ordered["position"] = [0, 0, 0]
    if any(s["rotation"]) or any(rs["rotation"]):
        ordered.setdefault("rotation", [0, 0, 0])
    rep = {"count": len(members)}
    if start != 1:
        rep["from"] = start
    if cols < len(members):
        rep["columns"] = cols
    step = {k: v for k, v in s.items() if any(v)}
    rowstep = {k: v for k, v in rs.items() if any(v)}
    if step:
        rep["step"] = step
    if rowstep:
        rep["rowStep"] = rowstep
    ordered["repeat"] = rep
    for k, m in enumerate(members):
        new = pattern.replace("{i}", str(start + k))
        if new != m.get("name"):
            renames.append((path + "/" + m.get("name", "?"), path + "/" + new))
    return ordered


def best_run(members, i):
    """(length, cols, steps) of the best row starting at members[i]."""
    best = None
    n = len(members) - i
    for length in range(n, MIN_ROW - 1, -1):
        seg = members[i:i + length]
        st = fits(seg, None)
        if st:
            best = (length, length, st)
            break
    for length in range(n, 3, -1):
        if best and best[0] >= length:
            break
        seg = members[i:i + length]
        for cols in range(2, length // 2 + 1):
            if length % cols:
                continue
            st = fits(seg, cols)
            if st:
                return (length, cols, st)
    return best


def rows_in(children, path, renames, stats):
    groups = collections.OrderedDict()
    for idx, c in enumerate(children):
        if isinstance(c, dict) and "repeat" not in c:
            groups.setdefault(likeness(c), []).append(idx)
    taken = {c.get("name") for c in children if isinstance(c, dict)}
    replace = {}  # first index -> repeat object
    drop = set()
    for idxs in groups.values():
        if len(idxs) < MIN_ROW:
            continue
        members = [children[i] for i in idxs]
        i = 0
        while i < len(members):
            run = best_run(members, i)
            if run:
                length, cols, st = run
                rep = make_repeat(members[i:i + length], cols, st, renames, path, taken, sorted(idxs[i:i + length]))
                if rep is None:
                    i += 1
                    continue
                replace[idxs[i]] = rep
                drop.update(idxs[i + 1:i + length])
                stats.append((path, rep["name"], length))
                i += length
            else:
                i += 1
        # what is left: lines along one axis, in any order of the file
        left = [k for k in idxs if k not in drop and k not in replace]
        for axis in range(3):
            lines = collections.OrderedDict()
            for k in left:
                p = vec(children[k], "position")
                key = tuple(round(x, 4) for j, x in enumerate(p) if j != axis) + tuple(vec(children[k], "rotation"))
                lines.setdefault(key, []).append(k)
            for line in lines.values():
                line.sort(key=lambda k: vec(children[k], "position")[axis])
                members = [children[k] for k in line]
                i = 0
                while i < len(members):
                    run = best_run(members, i)
                    if run and run[1] == run[0]:
                        length, cols, st = run
                        rep = make_repeat(members[i:i + length], cols, st, renames, path, taken, sorted(line[i:i + length]))
                        if rep is not None:
                            replace[min(line[i:i + length])] = rep
                            drop.update(k for k in line[i:i + length] if k != min(line[i:i + length]))
                            stats.append((path, rep["name"], length))
                            i += length
                            continue
                    i += 1
            left = [k for k in left if k not in drop and k not in replace]
    out = []
    for idx, c in enumerate(children):
        if idx in drop:
            continue
        out.append(replace.get(idx, c))
    return out


def convert(o, path, renames, stats):
    if "children" in o:
        o["children"] = rows_in(o["children"], path, renames, stats)
        for c in o["children"]:
            if isinstance(c, dict) and "repeat" not in c:
                convert(c, path + "/" + c.get("name", "?"), renames, stats)


def fmt(v, indent):
    flat = json.dumps(v)
    if indent + len(flat) <= LIMIT:
        return flat
    pad = " " * (indent + 2)
    if isinstance(v, dict):
        items = [pad + json.dumps(k) + ": " + fmt(x, indent + 2 + len(json.dumps(k)) + 2).lstrip() for k, x in v.items()]
        # keep small leading scalars together on the opening line
        return "{\n" + ",\n".join(items) + "\n" + " " * indent + "}"
    if isinstance(v, list):
        items = [pad + fmt(x, indent + 2) for x in v]
        return "[\n" + ",\n".join(items) + "\n" + " " * indent + "]"
    return flat


def fmt_object(o, indent):
    """An object: its short keys on the first line, children one per line."""
    flat = json.dumps(o)
    if indent + len(flat) <= LIMIT:
        return flat
    head = {k: v for k, v in o.items() if k not in ("children", "components")}
    lines = []
    first = json.dumps(head)[:-1] if head else "{"
    pad = " " * (indent + 1)
    if len(first) + indent > LIMIT:
        first = fmt(head, indent)[:-1].rstrip()
    text = first
    sep = ", " if head else ""
    if "components" in o:
        comps = o["components"]
        inline = json.dumps(comps)
        if indent + len(text) + len(sep) + 16 + len(inline) <= LIMIT:
            text += sep + '"components": ' + inline
        else:
            text += sep + '"components": [\n' + ",\n".join(pad + "  " + fmt(c, indent + 3) for c in comps) + "]"
        sep = ", "
    if "children" in o:
        text += sep + '"children": [\n' + ",\n".join(" " * (indent + 2) + fmt_object(c, indent + 2) for c in o["children"]) + "]"
    return text + "}"


OPEN = "[{"
CLOSE = "]}"


def tokens(text):
    """(start, end, kind) of each string and punctuation mark; kind is the char or 's'."""
    out = []
    i = 0
    while i < len(text):
        c = text[i]
        if c == '"':
            j = i + 1
            while text[j] != '"':
                j += 2 if text[j] == "\\" else 1
            out.append((i, j + 1, "s"))
            i = j + 1
        else:
            if c in OPEN + CLOSE + ",":
                out.append((i, i + 1, c))
            i += 1
    return out


def wrap(line, limit):
    """The line as a list of lines none longer than limit where commas allow."""
    if len(line) <= limit:
        return [line]
    indent = len(line) - len(line.lstrip(" "))
    # depth of each comma relative to the line's start, and the column its
    # bracket opened at (the line's own indent when opened on an earlier line)
    depth = 0
    opened = []
    commas = []  # (position, depth, column of continuation)
    for start, _, kind in tokens(line):
        if kind in OPEN:
            depth += 1
            opened.append(start + 1)
        elif kind in CLOSE:
            depth -= 1
            if opened:
                opened.pop()
        elif kind == "," and line[start + 1:].strip():
            commas.append((start, depth, opened[-1] if opened else indent))
    if not commas:
        return [line]
    shallowest = min(d for _, d, _ in commas)
    cuts = [(p, col) for p, d, col in commas if d == shallowest]
    column = cuts[0][1]
    pieces = []
    last = 0
    for p, _ in cuts:
        pieces.append(line[last:p + 1].strip(" ") if last else line[:p + 1])
        last = p + 1
    pieces.append(line[last:].strip(" "))
    lines = [pieces[0]]
    for piece in pieces[1:]:
        joined = lines[-1] + " " + piece
        if len(joined) <= limit and len(lines[-1]) <= limit:
            lines[-1] = joined
        else:
            lines.append(" " * column + piece)
    result = []
    for part in lines:
        if len(part) > limit and part.count(",") and part != line:
            result += wrap(part, limit)
        else:
            result.append(part)
    return result


def format_scene(data, rows=True, renames=None, stats=None):
    """The text of a scene file (with "objects") or a template (one object)."""
    renames = [] if renames is None else renames
    stats = [] if stats is None else stats
    if "objects" in data:
        if rows:
            data["objects"] = rows_in(data["objects"], "", renames, stats)
            for o in data["objects"]:
                if "repeat" not in o:
                    convert(o, "/" + o.get("name", "?"), renames, stats)
        text = '{"objects": [\n' + ",\n".join("  " + fmt_object(o, 2) for o in data["objects"]) + "]}\n"
    else:
        if rows:
            convert(data, "", renames, stats)
        text = fmt_object(data, 0) + "\n"
    text = "\n".join(line for raw in text.split("\n") for line in wrap(raw, LIMIT))
    assert json.loads(text) == data
    return text


def main():
    import argparse
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--format-only", action="store_true", help="only format, find no rows")
    parser.add_argument("files", nargs="+")
    args = parser.parse_args()
    for name in args.files:
        with open(name) as f:
            data = json.load(f)
        renames, stats = [], []
        text = format_scene(data, not args.format_only, renames, stats)
        with open(name, "w") as f:
            f.write(text)
        print("%s: %d objects in %d rows" % (name, sum(n for _, _, n in stats), len(stats)))
        for old, new in renames:
            print("  renamed %s -> %s" % (old, new))


if __name__ == "__main__":
    main()
