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

Rows whose copies also differ in one field (a street of houses painted
irregularly) are found first, and only where the copies keep their names:
that field gets one value a copy in the repeat's "each". Repeats already in
the file are expanded and found anew when their number is in their name
alone, so a row split by an earlier pass is joined.

    scripts/scene_rows.py [--format-only] [--keep-names] FILE...

--keep-names makes only rows whose copies keep their names, so the objects'
paths stay as they are.

scripts/region-levels.py writes its files through format_scene().
"""
import json, re, sys, collections, itertools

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


MAX_EACH = 1  # fields a row's copies may differ in; more and a row reads worse than its lines


def fields(o):
    """{key: value} of what a repeat's "each" can list for o, keyed as the
    loader finds them: scale, then TYPE.field of "set" before "components"."""
    out = {}
    if "scale" in o:
        out["scale"] = o["scale"]
    for owner, values in (o.get("set") or {}).items():
        if isinstance(values, dict):
            for f, v in values.items():
                if "." not in f:
                    out[owner + "." + f] = v
    comps = o.get("components") or []
    types = collections.Counter(c.get("type") for c in comps if isinstance(c, dict))
    for c in comps:
        if isinstance(c, dict) and types[c.get("type")] == 1:
            for f, v in c.items():
                if f != "type" and "." not in f:
                    out.setdefault(c["type"] + "." + f, v)
    return out


def masked(o):
    """o with every field "each" can list blanked, so rows differing in
    them group together."""
    keys = fields(o)
    o = json.loads(json.dumps(o))
    for key in keys:
        if key == "scale":
            o["scale"] = "\0each"
            continue
        owner, f = key.rsplit(".", 1)
        if owner in (o.get("set") or {}) and f in o["set"][owner]:
            o["set"][owner][f] = "\0each"
        else:
            for c in o.get("components") or []:
                if isinstance(c, dict) and c.get("type") == owner and f in c:
                    c[f] = "\0each"
    return o


def each_likeness(o):
    return likeness(masked(o))


def is_numbers(v):
    return isinstance(v, list) and v and all(isinstance(x, (int, float)) and not isinstance(x, bool) for x in v)


def same_kind(written, value):
    """The loader's rule for a copy's value standing in for the written one."""
    if isinstance(written, (int, float)) and not isinstance(written, bool):
        return isinstance(value, (int, float)) and not isinstance(value, bool)
    if is_numbers(written):
        return is_numbers(value) and len(value) == len(written)
    return type(written) is type(value)


def each_lists(members, pattern):
    """{key: [value a copy]} for the fields the members differ in, or None
    when they differ in more than MAX_EACH or a value's kind would be refused."""
    rows = [fields(renamed_texts(m, m.get("name"), pattern)) for m in members]
    varying = [k for k in rows[0] if any(json.dumps(r[k]) != json.dumps(rows[0][k]) for r in rows)]
    if len(varying) > MAX_EACH:
        return None
    if any(not same_kind(rows[0][k], r[k]) for k in varying for r in rows):
        return None
    return {k: [r[k] for r in rows] for k in varying}


def varies_a_little(members):
    """Whether the members differ in some field "each" can list, and in no
    more than MAX_EACH (rows of equal objects are the plain pass's)."""
    keys = set()
    first = fields(members[0])
    for m in members[1:]:
        b = fields(m)
        keys |= {k for k in first if json.dumps(first[k]) != json.dumps(b.get(k))}
        if len(keys) > MAX_EACH:
            return False
    return bool(keys)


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


def names_kept(members):
    return not row_name(members)[2]


def inert(o):
    """Whether an object is only drawn: shapes, no template, nothing that runs."""
    if "template" in o:
        return False
    kinds = set()

    def walk(x):
        for c in x.get("components") or []:
            kinds.add(c.get("type") if isinstance(c, dict) else None)
        for child in x.get("children") or []:
            if not isinstance(child, dict) or "template" in child:
                kinds.add(None)
            else:
                walk(child)
    walk(o)
    return kinds <= {"Shape"}


def may_gather(children, indices):
    """Whether the row at indices can be gathered where its first member
    stands. Only what is merely drawn changes its place in the build order:
    either the row (shapes) or the siblings it moves past, so the colliders
    and the components that run keep their order."""
    if indices[-1] - indices[0] == len(indices) - 1:
        return True
    chosen = set(indices)
    skipped = [children[k] for k in range(indices[0], indices[-1] + 1) if k not in chosen]
    return inert(children[indices[0]]) or all(inert(o) for o in skipped)


KEEP_NAMES = False  # rename no row's copies (--keep-names)


def make_repeat(members, cols, steps, renames, path, taken, indices, children=None, each=False):
    s, rs = steps
    # gathering a row from scattered siblings changes the order objects are
    # built in; that is harmless for shapes, but not for the physics world
    if each and not may_gather(children, indices):
        return None
    if not each and indices[-1] - indices[0] != len(indices) - 1 and solid(members[0]):
        return None
    pattern, start, renamed = row_name(members)
    if (each or KEEP_NAMES) and renamed:
        return None
    if renamed:
        start = 0
    lists = each_lists(members, pattern) if each else {}
    if lists is None:
        return None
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
    if lists:
        rep["each"] = lists
    ordered["repeat"] = rep
    for k, m in enumerate(members):
        new = pattern.replace("{i}", str(start + k))
        if new != m.get("name"):
            renames.append((path + "/" + m.get("name", "?"), path + "/" + new))
    return ordered


def yard(steps):
    """Whether a grid is a plain yard: its columns and its rows each step
    along one axis, different ones, and nothing turns (stacks of containers,
    not a coincidence in scattered pieces)."""
    s, rs = steps
    if any(s["rotation"]) or any(rs["rotation"]):
        return False
    a = [k for k, x in enumerate(s["position"]) if x]
    b = [k for k, x in enumerate(rs["position"]) if x]
    return len(a) == 1 and len(b) == 1 and a != b


def best_run(members, i, ok=lambda seg: True, grids=True, grid_ok=lambda steps: True):
    """(length, cols, steps) of the best row starting at members[i] that ok
    accepts (grid_ok too, for a grid)."""
    best = None
    n = len(members) - i
    for length in range(n, MIN_ROW - 1, -1):
        seg = members[i:i + length]
        st = fits(seg, None)
        if st and ok(seg):
            best = (length, length, st)
            break
    for length in range(n, 3, -1) if grids else ():
        if best and best[0] >= length:
            break
        seg = members[i:i + length]
        for cols in range(2, length // 2 + 1):
            if length % cols:
                continue
            st = fits(seg, cols)
            if st and grid_ok(st) and ok(seg):
                return (length, cols, st)
    return best


def each_row(seg):
    """A row worth a list: its copies keep their names and differ in one
    field, and not merely in runs of like copies that plain rows write
    without a list."""
    if not names_kept(seg) or not varies_a_little(seg):
        return False
    lists = each_lists(seg, row_name(seg)[0])
    if not lists:
        return False
    values = [json.dumps(v) for v in next(iter(lists.values()))]
    runs = [len(list(g)) for _, g in itertools.groupby(values)]
    return min(runs) < MIN_ROW


def rows_in(children, path, renames, stats):
    """children with their rows as repeats: first the rows whose copies differ
    in one field (only where they keep their names), then the plain rows.
    Rows with lists are tried as lines and also as grids; the grids are kept
    only where they make fewer lines (a yard of stacks, not two trains
    folded into one grid)."""
    best = None
    for grids in (False, True):
        names, found = [], []
        out = rows_in_pass(flattened(children), path, names, found, True, grids)
        out = rows_in_pass(out, path, names, found, False)
        lines = sum(fmt_object(o, 2).count("\n") + 1 if isinstance(o, dict) else 1 for o in out)
        if best is None or lines < best[0]:
            best = (lines, out, names, found)
    renames.extend(best[2])
    stats.extend(best[3])
    return best[1]


def rows_in_pass(children, path, renames, stats, each, grids=True):
    alike = each_likeness if each else likeness
    ok = each_row if each else (lambda seg: True)
    groups = collections.OrderedDict()
    for idx, c in enumerate(children):
        if isinstance(c, dict) and "repeat" not in c:
            groups.setdefault(alike(c), []).append(idx)
    taken = {c.get("name") for c in children if isinstance(c, dict)}
    replace = {}  # first index -> repeat object
    drop = set()
    for idxs in groups.values():
        if len(idxs) < MIN_ROW:
            continue
        members = [children[i] for i in idxs]
        i = 0
        while i < len(members):
            run = best_run(members, i, ok, grids, yard if each else (lambda steps: True))
            if run:
                length, cols, st = run
                rep = make_repeat(members[i:i + length], cols, st, renames, path, taken, sorted(idxs[i:i + length]),
                                  children, each)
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
                    run = best_run(members, i, ok)
                    if run and run[1] == run[0]:
                        length, cols, st = run
                        rep = make_repeat(members[i:i + length], cols, st, renames, path, taken, sorted(line[i:i + length]),
                                          children, each)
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


def texts(v):
    if isinstance(v, str):
        yield v
    elif isinstance(v, list):
        for x in v:
            yield from texts(x)
    elif isinstance(v, dict):
        for k, x in v.items():
            yield k
            yield from texts(x)


def refindable(node):
    """Whether a repeat can be expanded and found again: its number only in
    its name (or in texts equal to it), no width, no repeat inside."""
    rep = node["repeat"]
    if not isinstance(rep, dict) or rep.get("count", 0) < MIN_ROW:
        return False
    # the rows are found by their poses; a stepped field would come back as a list
    if any(set(rep.get(k, {})) - {"position", "rotation"} for k in ("step", "rowStep")):
        return False
    mark = "{" + rep.get("as", "i")
    name = node.get("name", "")
    if name.count(mark + "}") != 1 or name.count(mark) != 1:
        return False
    rest = {k: v for k, v in node.items() if k not in ("name", "repeat")}
    if "repeat" in json.dumps(rest):
        return False
    return all(t == name or mark not in t for t in texts(rest))


def steppable(copy, key):
    """(holder, key) of the value a repeat's key names in copy, as the loader
    finds it."""
    if key in ("position", "rotation", "scale"):
        return copy, key
    owner, f = key.rsplit(".", 1)
    if owner in (copy.get("set") or {}) and f in copy["set"][owner]:
        return copy["set"][owner], f
    for c in copy.get("components") or []:
        if c.get("type") == owner and f in c:
            return c, f
    raise ValueError("repeat key %s not on %s" % (key, copy.get("name")))


def moved(base, amount, times):
    if isinstance(base, int) and isinstance(amount, int):
        return base + times * amount
    return float(base) + times * float(amount)


def expanded(node):
    """The copies a repeat stands for, as the loader builds them."""
    rep = node["repeat"]
    count, start, cols = rep["count"], rep.get("from", 1), rep.get("columns", 0)
    mark = "{" + rep.get("as", "i") + "}"
    copies = []
    for k in range(count):
        copy = json.loads(json.dumps({x: v for x, v in node.items() if x != "repeat"}))
        column, row = (k % cols, k // cols) if cols else (k, 0)
        for key, values in rep.get("each", {}).items():
            holder, f = steppable(copy, key)
            holder[f] = json.loads(json.dumps(values[k]))
        for steps, times in ((rep.get("step", {}), column), (rep.get("rowStep", {}), row)):
            for key, amount in steps.items() if times else ():
                holder, f = steppable(copy, key)
                if isinstance(amount, list):
                    holder[f] = [moved(b, a, times) for b, a in zip(holder[f], amount)]
                else:
                    holder[f] = moved(holder[f], amount, times)
        copies.append(json.loads(json.dumps(copy).replace(mark, str(start + k))))
    return copies


def flattened(children):
    out = []
    for c in children:
        if isinstance(c, dict) and "repeat" in c and refindable(c):
            out.extend(expanded(c))
        else:
            out.append(c)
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


def fill(v, col):
    """v written from column col with its items filling each line up to the
    limit, continued under its opening bracket: a repeat's lists of values
    stay a few lines, not one line a value."""
    flat = json.dumps(v)
    if col + len(flat) <= LIMIT or not isinstance(v, (dict, list)) or not v:
        return flat
    pieces = [(json.dumps(k) + ": ", x) for k, x in v.items()] if isinstance(v, dict) else [("", x) for x in v]
    inner = col + 1
    text, at = "{[" [isinstance(v, list)], inner
    for n, (key, x) in enumerate(pieces):
        sep = ", " if n else ""
        piece = key + json.dumps(x)
        if at + len(sep) + len(piece) + 2 > LIMIT and n:
            text += ",\n" + " " * inner
            at, sep = inner, ""
        written = key + fill(x, at + len(sep) + len(key))
        text += sep + written
        last = written.rsplit("\n", 1)
        at = len(last[-1]) if len(last) > 1 else at + len(sep) + len(written)
    return text + "}]"[isinstance(v, list)]


def fmt_object(o, indent):
    """An object: its short keys on the first line, children one per line."""
    flat = json.dumps(o)
    if indent + len(flat) <= LIMIT:
        return flat
    head = {k: v for k, v in o.items() if k not in ("children", "components")}
    lines = []
    first = json.dumps(head)[:-1] if head else "{"
    pad = " " * (indent + 1)
    rest = {k: v for k, v in head.items() if k != "repeat"}
    if len(first) + indent > LIMIT and "repeat" in head and len(json.dumps(rest)) + indent <= LIMIT:
        # the repeat on lines of its own under the object's keys
        first = json.dumps(rest)[:-1] + ",\n" + pad + '"repeat": ' + fill(head["repeat"], indent + 11)
    elif len(first) + indent > LIMIT:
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
    parser.add_argument("--keep-names", action="store_true", help="only rows whose copies keep their names")
    parser.add_argument("files", nargs="+")
    args = parser.parse_args()
    global KEEP_NAMES
    KEEP_NAMES = args.keep_names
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
