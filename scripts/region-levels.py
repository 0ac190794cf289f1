#!/usr/bin/env python3
"""Writes the region levels' scene data: the three places (templates/
TrainYard.json, Harbour.json, Ruins.json), one set-up template per level
(templates/TrainYardLevelN.json, ShipLevelN.json, CityLevelN.json) and the
three level scenes (StationLevels.json, ShipLevels.json, CityLevels.json).
The scenes place the mission scene's rifle rig, display and end screens
(templates) and take its controller's wiring. Run from the repository root after changing a level here; the
written JSON is what the game reads. --out DIR writes the files under DIR
instead of scenes/ (the tests compare that with the committed scenes)."""
import argparse
import copy
import json
import math
import os

import scene_rows

SCENES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "scenes")
OUT = SCENES


def box(name, pos, size, color, texture=None, solid=True, rot=None, children=None):
    shape = {"type": "Shape", "kind": "box", "size": size, "color": color + [1] if len(color) == 3 else color}
    if texture:
        shape["texture"] = texture
    o = {"name": name, "position": pos, "components": [shape]}
    if solid:
        o["components"].append({"type": "BoxCollider", "size": size})
    if rot:
        o["rotation"] = rot
    if children:
        o["children"] = children
    return o


def cyl(name, pos, size, color, solid=True, rot=None, texture=None):
    o = box(name, pos, size, color, texture, solid, rot)
    o["components"][0]["kind"] = "cylinder"
    return o


def place(template, name, pos, rot=None, set_=None):
    o = {"template": template, "name": name, "position": pos}
    if rot:
        o["rotation"] = rot
    if set_:
        o["set"] = set_
    return o


def path(name, points, loop=False):
    """Way-points of a closed loop. A way that leads somewhere runs on a
    little past its last point, so that point is passed at walking pace
    rather than turned round on (a turn on the spot skips it)."""
    if not loop and len(points) >= 2:
        a, b = points[-2], points[-1]
        d = [b[i] - a[i] for i in range(3)]
        n = math.sqrt(sum(x * x for x in d)) or 1.0
        points = points + [[round(b[i] + d[i] / n * 4.0, 2) for i in range(3)]]
    return {"name": name,
            "components": [{"type": "AIWayPoints", "waypoints": ["/%s/P%d" % (name, i) for i in range(len(points))]}],
            "children": [{"name": "P%d" % i, "position": p} for i, p in enumerate(points)]}


def point(name, pos, rot=None):
    o = {"name": name, "position": pos}
    if rot:
        o["rotation"] = rot
    return o


def facing(frm, to):
    return [0, round(math.degrees(math.atan2(to[0] - frm[0], to[2] - frm[2])), 1), 0]


def target(name, pos, state="idle", dest=None, route=None, moving=False, speed=None, soldier=False,
           kind="stopper", look=None, face=None, extra=None):
    cgh = {"releventState": state}
    if dest:
        cgh["destination"] = "/" + dest
    if soldier:
        cgh["soldierType"] = kind
    if extra:
        cgh.update(extra)
    s = {"CharacterGenericHandler": cgh}
    if route:
        mover = {"waypointscontainer": "/" + route}
        if moving:
            mover["enabled"] = True
        if speed:
            mover["speed"] = speed
        s["BezierMover"] = mover
    if look:
        s["Figure"] = look
    return place("NpcSoldier" if soldier else "NpcTarget", name, pos, face, s)


def civilian(name, pos, state="idle", route=None, moving=False, look=None, face=None):
    s = {"DoNotKillCafcs": {"currentState": state}}
    if route:
        s["BezierMover"] = {"waypointscontainer": "/" + route, **({"enabled": True} if moving else {})}
    if look:
        s["Figure"] = look
    return place("NpcCivilian", name, pos, face, s)


ZOMBIE_LOOKS = [
    {"zombie": True, "shirtColor": [0.32, 0.28, 0.22, 1], "trouserColor": [0.2, 0.22, 0.2, 1]},
    {"zombie": True, "shirtColor": [0.45, 0.12, 0.1, 1], "trouserColor": [0.25, 0.24, 0.3, 1], "hair": "long"},
    {"zombie": True, "shirtColor": [0.55, 0.55, 0.5, 1], "trouserColor": [0.18, 0.16, 0.14, 1], "hair": "bald"},
]


def zombie(name, pos, route, dest, i=0, walk=0.8, hurry=1.4, damage=25.0, boss=False, hurts=True):
    """A zombie: a target whose walking the ZombieWalker beside it drives.
    One that hurts strikes from 1.5 m; one the level's arrival rule judges
    (it reaches a man, a door) walks right up to its destination."""
    look = dict(ZOMBIE_LOOKS[i % len(ZOMBIE_LOOKS)])
    extra = {"characterClass": 0}
    if boss:
        look.update({"shirtColor": [0.2, 0.3, 0.18, 1], "trouserColor": [0.1, 0.1, 0.1, 1], "build": "heavy"})
        extra.update({"shotsToKill": 3, "headShotsOnly": True})
    t = target(name, pos, "walking", dest, route, moving=True, speed=walk, look=look, extra=extra)
    walker = {"name": name + "Walker", "components": [{"type": "ZombieWalker", "zombie": "/" + name, "walkSpeed": walk,
                                                       "hurrySpeed": hurry, "damage": damage if hurts else 0.0,
                                                       "reach": 1.5 if hurts else 0.3}]}
    return [t, walker]


def barrel(name, pos, reach=4.5, wrecks=(), dest=None, color=(0.78, 0.1, 0.08)):
    cgh = {"type": "CharacterGenericHandler", "characterClass": 0, "releventState": "idle",
           "thisRagdoll": "CrateExplosion"}
    if dest:
        cgh["destination"] = "/" + dest
    b = {"name": name, "position": pos,
         "components": [{"type": "Shape", "kind": "cylinder", "size": [0.7, 1.0, 0.7], "color": list(color) + [1],
                         "texture": "metal"}, cgh],
         "children": [{"name": "Body", "tag": "body", "components": [{"type": "BoxCollider", "size": [0.7, 1.0, 0.7]}]},
                      {"name": "Band", "position": [0, 0.2, 0],
                       "components": [{"type": "Shape", "kind": "cylinder", "size": [0.72, 0.08, 0.72],
                                       "color": [0.9, 0.85, 0.2, 1]}]}]}
    blast = {"name": name + "Blast", "components": [{"type": "RedBarrel", "barrel": "/" + name, "reach": reach,
                                                     "explosion": "CrateExplosion",
                                                     "wrecks": ["/" + w for w in wrecks]}]}
    return [b, blast]


def drone(name, pos, route, dest, speed=3.0):
    dark = [0.16, 0.17, 0.19, 1]
    rotors = [{"name": "Rotor%d" % i, "position": [x, 0.16, z],
               "components": [{"type": "Shape", "kind": "cylinder", "size": [0.42, 0.03, 0.42],
                               "color": [0.55, 0.58, 0.6, 1]}]}
              for i, (x, z) in enumerate([(-0.42, -0.42), (0.42, -0.42), (-0.42, 0.42), (0.42, 0.42)])]
    eye = {"name": "Eye", "position": [0, -0.08, 0.3],
           "components": [{"type": "Shape", "kind": "sphere", "size": [0.14, 0.14, 0.14], "color": [1, 0.15, 0.1, 1]}]}
    return {"name": name, "position": pos,
            "components": [{"type": "Shape", "kind": "box", "size": [0.55, 0.2, 0.7], "color": dark},
                           {"type": "BezierMover", "waypointscontainer": "/" + route, "speed": speed, "enabled": True},
                           {"type": "CharacterGenericHandler", "characterClass": 0, "releventState": "idle",
                            "destination": "/" + dest, "thisRagdoll": "CrateExplosion"}],
            "children": [{"name": "Body", "tag": "body",
                          "components": [{"type": "BoxCollider", "size": [1.0, 0.4, 1.0]}]},
                         {"name": "Arms", "position": [0, 0.08, 0],
                          "components": [{"type": "Shape", "kind": "box", "size": [1.0, 0.05, 0.08], "color": dark}]},
                         {"name": "Arms2", "position": [0, 0.08, 0],
                          "components": [{"type": "Shape", "kind": "box", "size": [0.08, 0.05, 1.0], "color": dark}]},
                         eye] + rotors}


def level(name, rules, targets, children, vantage, aim=(), sky=None, perch=None):
    setup = {"type": "RegionLevelSetup", "rules": rules, "targets": ["/" + t for t in targets],
             "vantage": "/Vantage"}
    if aim:
        setup["aimAt"] = ["/" + a for a in aim]
    pos, rot = vantage
    flat = []
    for c in children:
        flat.extend(c if isinstance(c, list) else [c])
    own = [point("Vantage", pos, rot)]
    if sky:
        own.append(sky)
    if perch:
        own.append(perch(pos, rot))
    return {"name": name, "components": [setup], "children": own + flat}


def sky(template, sun=None, **env):
    """The level's hour and weather: one of the chapter's skies, its sun turned
    to suit the view (two levels under one sky still differ in their shadows),
    its Environment fields changed where given."""
    o = {"template": template, "name": "Sky"}
    s = {}
    if env:
        s["Environment"] = {k: (v + [1] if isinstance(v, list) and len(v) == 3 else v) for k, v in env.items()}
    if sun:
        s["Sun/object"] = {"rotation": sun}
    if s:
        o["set"] = s
    return o


# What the rifle stands at, turned with the view; drawn only (no colliders), so
# nothing of it can stop a shot. The rifle reaches about 1.8 m ahead of the eye.
def perch_group(at, rot, parts):
    return {"name": "Perch", "position": at, "rotation": [0, rot[1], 0], "children": parts}


def drop(rot, ahead):
    """How far below the eye the view's middle passes `ahead` metres on."""
    return ahead * math.tan(math.radians(max(rot[0], 0.0)))


def window_perch(color=(0.55, 0.5, 0.44), texture="bricks"):
    """A wall with a window 2.2 m ahead: the opening 3.2 m wide, from under the
    view's middle to 0.95 m over the eye, so the frame shows round the edges."""
    c = list(color)

    def make(at, rot):
        sill = -0.8 - drop(rot, 2.2)
        return perch_group(at, rot, [
            box("JambLeft", [-3.1, 0, 2.2], [3, 6, 0.3], c, texture, solid=False),
            box("JambRight", [3.1, 0, 2.2], [3, 6, 0.3], c, texture, solid=False),
            box("Lintel", [0, 2.45, 2.2], [3.4, 3, 0.3], c, texture, solid=False),
            box("Sill", [0, round(sill - 1.5, 2), 2.2], [3.4, 3, 0.3], c, texture, solid=False),
            box("SillStone", [0, round(sill - 0.02, 2), 2.05], [3.3, 0.08, 0.5], [0.7, 0.68, 0.64], solid=False),
            box("Floor", [0, round(min(-1.4, sill - 0.6), 2), 0.2], [4, 0.1, 3.6], [0.32, 0.26, 0.2], "wood",
                solid=False)])
    return make


def wall_perch(color=(0.5, 0.48, 0.44), texture="concrete", length=6.0):
    """A low wall 1.6 m ahead, its top well under the view's middle."""
    c = list(color)

    def make(at, rot):
        top = -0.75 - drop(rot, 1.6)
        return perch_group(at, rot, [
            box("LowWall", [0, top - 0.53, 1.6], [length, 1.0, 0.35], c, texture, solid=False),
            box("Coping", [0, top, 1.6], [length + 0.1, 0.06, 0.45], [c[0] * 1.1, c[1] * 1.1, c[2] * 1.1], solid=False)])
    return make


def roof_perch(color=(0.4, 0.4, 0.42), texture="concrete"):
    """A roof's edge: the slab under the rifle and a parapet 0.9 m ahead."""
    c = list(color)

    def make(at, rot):
        top = -0.6 - drop(rot, 0.9)
        return perch_group(at, rot, [
            box("Slab", [0, -1.05, -1.0], [5, 0.1, 4], c, texture, solid=False),
            box("Parapet", [0, min(-0.85, top - 0.25), 0.9], [5, 0.5, 0.25], [c[0] * 0.9, c[1] * 0.9, c[2] * 0.9], texture,
                solid=False)])
    return make


def aim_rot(frm, to):
    """Rig rotation looking from frm at to: pitch down positive, yaw from +z."""
    dx, dy, dz = to[0] - frm[0], to[1] - frm[1], to[2] - frm[2]
    yaw = math.degrees(math.atan2(dx, dz))
    pitch = -math.degrees(math.atan2(dy, math.hypot(dx, dz)))
    return [round(pitch, 1), round(yaw, 1), 0]


def write(rel, data):
    # rows of like objects become repeats, the rest one object a line
    path_ = os.path.join(OUT, rel)
    os.makedirs(os.path.dirname(path_), exist_ok=True)
    with open(path_, "w") as f:
        f.write(scene_rows.format_scene(data))


# ---------------------------------------------------------------- places


def environment(horizon, zenith, fog, amb_sky, amb_ground, sun_rot, sun_color, sun_power):
    return {"type": "Environment", "horizon": horizon + [1], "zenith": zenith + [1], "fogDensity": fog,
            "ambientSky": amb_sky + [1], "ambientGround": amb_ground + [1], "windowGlow": [0, 0, 0, 1]}, \
        {"name": "Sun", "rotation": sun_rot,
         "components": [{"type": "Light", "kind": 0, "color": sun_color + [1], "intensity": sun_power}]}


def hill(name, pos, size, color):
    return place("PropHill", name, pos, None, {"Shape": {"size": size, "color": color + [1]}})


def glow(name, pos, size, color, light_range=0.0):
    o = {"name": name, "position": pos,
         "components": [{"type": "Shape", "kind": "box", "size": size, "color": color + [1], "glow": True}]}
    if light_range:
        o["components"].append({"type": "Light", "kind": 1, "color": color + [1], "intensity": 1.4,
                                 "range": light_range, "shadows": False})
    return o

GROUND = {"name": "GroundSolid", "position": [0, -0.5, 40], "components": [{"type": "BoxCollider", "size": [400, 1, 400]}]}

RUST = [0.5, 0.22, 0.15]
STEEL = [0.42, 0.43, 0.46]


def rails(z, length=220, y=0.05):
    sleepers = box("Sleepers%d" % z, [0, 0.02, z], [length, 0.04, 2.4], [0.3, 0.24, 0.18], "wood", solid=False)
    return [sleepers,
            box("RailA%d" % z, [0, y + 0.06, z - 0.72], [length, 0.12, 0.1], [0.5, 0.5, 0.52], solid=False),
            box("RailB%d" % z, [0, y + 0.06, z + 0.72], [length, 0.12, 0.1], [0.5, 0.5, 0.52], solid=False)]


def wagon(name, x, z, color, kind="box"):
    parts = [box(name, [x, 2.0, z], [9, 2.6, 2.6], color, "metal"),
             box(name + "Chassis", [x, 0.55, z], [9.4, 0.5, 2.2], [0.12, 0.12, 0.12], solid=False)]
    if kind == "tank":
        parts[0] = cyl(name, [x, 2.1, z], [2.5, 8.6, 2.5], color, rot=[0, 0, 90])
    return parts


def train_yard():
    c = [GROUND,
         box("Ground", [0, 0, 40], [400, 0.02, 400], [0.36, 0.33, 0.28], "dirt", solid=False),
         box("Ballast", [0, 0.01, 36], [260, 0.02, 22], [0.42, 0.4, 0.37], "asphalt", solid=False)]
    for z in (30, 36, 42):
        c += rails(z)
    # the platform and its canopy
    c += [box("Platform", [0, 0.5, 22.5], [90, 1, 6], [0.6, 0.58, 0.55], "concrete"),
          box("PlatformEdge", [0, 1.02, 25.3], [90, 0.04, 0.4], [0.9, 0.8, 0.2], solid=False),
          box("Canopy", [-10, 5.2, 22], [40, 0.3, 5], [0.3, 0.32, 0.35], "metal", solid=False)]
    for i, x in enumerate(range(-28, 12, 8)):
        c.append(cyl("CanopyPost%d" % i, [x, 3.1, 20.5], [0.25, 4.2, 0.25], STEEL))
    # the vantages: signal box (centre), goods warehouse (right), water tower stage (left)
    c += [box("SignalBox", [0, 4.5, -13], [10, 9, 10], [0.55, 0.36, 0.28], "bricks"),
          box("SignalRoof", [0, 9.05, -13], [10.4, 0.1, 10.4], [0.3, 0.3, 0.32], "roof", solid=False),
          box("Warehouse", [30, 6, -10], [16, 12, 12], [0.5, 0.46, 0.4], "bricks"),
          box("TowerStage", [-28, 7.5, -8], [8, 15, 8], [0.45, 0.42, 0.4], "concrete"),
          cyl("WaterTank", [-28, 17.5, -10], [4, 4, 4], [0.35, 0.38, 0.4], texture="metal")]
    # sheds beyond the tracks, the station house, the yard's clutter
    c += [box("ShedA", [-30, 4, 62], [24, 8, 12], [0.5, 0.3, 0.22], "bricks"),
          box("ShedARoof", [-30, 8.6, 62], [25, 1.2, 13], [0.28, 0.25, 0.24], "roof"),
          box("ShedB", [5, 3.5, 60], [16, 7, 10], [0.56, 0.52, 0.46], "concrete"),
          box("ShedBRoof", [5, 7.3, 60], [17, 0.6, 11], [0.3, 0.3, 0.3], "metal"),
          box("Depot", [38, 5, 64], [22, 10, 14], [0.46, 0.4, 0.34], "bricks"),
          box("DepotRoof", [38, 10.3, 64], [23, 0.6, 15], [0.42, 0.36, 0.32], "roof"),
          box("StationHouse", [-62, 4, 20], [16, 8, 10], [0.62, 0.5, 0.38], "bricks"),
          box("StationRoof", [-62, 8.6, 20], [17, 1.2, 11], [0.35, 0.2, 0.16], "roof"),
          box("Buffer", [-75, 0.8, 42], [1, 1.6, 3], [0.7, 0.15, 0.1]),
          cyl("Lamp0", [-20, 3, 27], [0.2, 6, 0.2], STEEL),
          cyl("Lamp1", [20, 3, 27], [0.2, 6, 0.2], STEEL),
          box("Fence", [0, 1, 75], [200, 2, 0.2], [0.4, 0.4, 0.38], "metal", solid=False)]
    c += yard_faces()
    c += wagon("ParkedWagon0", -66, 42, RUST) + wagon("ParkedWagon1", -90, 42, [0.22, 0.3, 0.42]) + \
        wagon("ParkedWagon2", 30, 42, [0.3, 0.36, 0.22])
    c += yard_structures()
    c += [place("PropCrate", "Crates0", [-14, 0.6, 51.5]), place("PropCrate", "Crates1", [-12.1, 0.6, 50.9]),
          place("PropContainer", "Container0", [-50, 1.3, 60], [0, 90, 0])]
    # far off: the goods line's coaches, the town's water tower, hills
    c += [place("PropTrainCar", "FarCoach0", [-60, 1.9, 42], [0, 90, 0]),
          place("PropTrainCar", "FarCoach1", [60, 1.9, 42], [0, 90, 0]),
          place("PropWaterTower", "YardTower", [62, 0, 82]),
          place("PropTruck", "Lorry", [-48, 1.5, 70], [0, 75, 0])]
    for i, (x, z, w, h) in enumerate([(-120, 190, 160, 34), (30, 210, 200, 46), (170, 180, 140, 30), (-200, 120, 120, 26)]):
        c.append(hill("Hill%d" % i, [x, 0, z], [w, h, 60], [0.42, 0.44, 0.3]))
    return {"name": "TrainYard", "children": c}


def lamp_head(name, pos, size=(0.6, 0.25, 0.6), color=(1, 0.85, 0.55), light_range=0.0):
    return glow(name, pos, list(size), list(color), light_range)


def yard_faces():
    """What tells the yard's buildings apart: the signal box's glazed cabin,
    the depot's engine doors and roof light, the sheds' and the warehouse's
    doors (drawn on their faces only)."""
    dark = [0.14, 0.13, 0.12]
    c = [box("SignalCabin", [0, 7.1, -13], [10.12, 2.6, 10.12], [0.86, 0.82, 0.7], "windows", solid=False),
         box("SignalSill", [0, 5.75, -13], [10.3, 0.12, 10.3], [0.9, 0.88, 0.82], solid=False),
         box("DepotLight", [31, 10.95, 68.5], [8, 0.7, 3], [0.7, 0.78, 0.8], "windows", solid=False)]
    for i, x in enumerate((31, 38, 45)):
        c += [box("DepotDoor%d" % i, [x, 3.5, 56.94], [4.6, 7, 0.1], dark, "wood", solid=False),
              box("DepotArch%d" % i, [x, 7.3, 56.93], [5.2, 0.6, 0.12], [0.62, 0.55, 0.45], "concrete", solid=False)]
    for i, x in enumerate((-38, -30, -22)):
        c.append(box("ShedADoor%d" % i, [x, 2.8, 55.94], [4.2, 5.6, 0.1], dark, "wood", solid=False))
    c += [box("ShedBDoor", [5, 2.6, 54.94], [6, 5.2, 0.1], [0.3, 0.34, 0.36], "metal", solid=False)]
    for i, x in enumerate((24, 36)):
        c.append(box("WarehouseDoor%d" % i, [x, 2.5, -3.95], [4, 5, 0.1], [0.32, 0.26, 0.2], "wood", solid=False))
    return c


def yard_structures():
    """What the yard's levels are watched from, beyond the signal box, the
    warehouse and the water tower: the road bridge over the east throat, the
    footbridge over the tracks, a signal gantry, a floodlight mast, and the town
    to the south with its church."""
    c = []
    grey, dark = [0.5, 0.5, 0.5], [0.3, 0.3, 0.32]
    # the road bridge: deck, parapets, piers clear of the tracks, lamps
    c += [box("RoadDeck", [60, 7.6, 32], [9, 0.9, 80], [0.44, 0.43, 0.42], "concrete", solid=False),
          box("RoadSurface", [60, 8.08, 32], [7.6, 0.04, 80], [0.2, 0.2, 0.21], "road", solid=False),
          box("BridgeGirderW", [55.3, 7.0, 32], [0.5, 1.8, 80], [0.3, 0.36, 0.42], "metal", solid=False),
          box("BridgeGirderE", [64.7, 7.0, 32], [0.5, 1.8, 80], [0.3, 0.36, 0.42], "metal", solid=False),
          box("ParapetW", [55.6, 8.65, 32], [0.25, 1.1, 80], [0.5, 0.5, 0.5], "concrete", solid=False),
          box("ParapetE", [64.4, 8.65, 32], [0.25, 1.1, 80], [0.5, 0.5, 0.5], "concrete", solid=False)]
    for i, z in enumerate((0, 14, 50, 64)):
        c.append(box("Pier%d" % i, [60, 3.6, z], [6, 7.2, 1.6], grey, "concrete", solid=False))
    for i, z in enumerate((6, 26, 46, 66)):
        c += [cyl("BridgeLamp%d" % i, [64.3, 11, z], [0.14, 4.6, 0.14], dark, solid=False),
              lamp_head("BridgeLampHead%d" % i, [63.6, 13.25, z], (1.2, 0.2, 0.4))]
    # the footbridge: deck on trestles over the tracks, railings, stair towers
    c += [box("FootDeck", [8, 7.0, 31], [2.6, 0.4, 28], [0.35, 0.38, 0.4], "metal", solid=False),
          box("FootRailW", [6.8, 8.15, 31], [0.08, 0.08, 28], [0.2, 0.45, 0.3], solid=False),
          box("FootRailE", [9.2, 8.15, 31], [0.08, 0.08, 28], [0.2, 0.45, 0.3], solid=False),
          box("FootKickW", [6.8, 7.35, 31], [0.06, 0.3, 28], [0.2, 0.45, 0.3], solid=False),
          box("FootKickE", [9.2, 7.35, 31], [0.06, 0.3, 28], [0.2, 0.45, 0.3], solid=False),
          box("FootRoof", [8, 9.9, 31], [3.0, 0.12, 28], [0.22, 0.4, 0.3], "metal", solid=False),
          box("FootStairS", [8, 3.6, 17.5], [3, 7.2, 3], [0.32, 0.42, 0.36], "metal", solid=False),
          box("FootStairN", [8, 3.6, 45.5], [3, 7.2, 3], [0.32, 0.42, 0.36], "metal", solid=False)]
    for side, x in (("W", 6.8), ("E", 9.2)):
        for i, z in enumerate(range(18, 46, 3)):
            c.append(box("FootPost%s%d" % (side, i), [x, 7.65, z], [0.06, 0.9, 0.06], [0.2, 0.45, 0.3], solid=False))
    for i, z in enumerate((26.4, 33, 39)):
        c.append(box("Trestle%d" % i, [8, 3.4, z], [2.4, 6.8, 0.3], [0.3, 0.35, 0.35], "metal", solid=False))
    # the signal gantry: two posts outside the tracks, the walkway, the signal heads
    c += [box("GantryPostS", [-20, 4, 27.0], [0.6, 8, 0.6], dark, "metal", solid=False),
          box("GantryPostN", [-20, 4, 45.0], [0.6, 8, 0.6], dark, "metal", solid=False),
          box("GantryBeam", [-20, 7.6, 36], [1.6, 0.5, 18.6], [0.28, 0.28, 0.3], "metal", solid=False),
          box("GantryRail", [-20.7, 8.4, 36], [0.06, 1.0, 18.6], [0.8, 0.7, 0.1], solid=False)]
    for i, (z, col) in enumerate(((30, [1, 0.12, 0.08]), (36, [0.2, 1, 0.35]), (42, [1, 0.12, 0.08]))):
        c += [box("SignalHead%d" % i, [-19.6, 6.6, z], [0.5, 1.5, 0.5], [0.08, 0.08, 0.08], solid=False),
              glow("SignalLamp%d" % i, [-19.3, 6.9, z], [0.1, 0.3, 0.3], col)]
    # the floodlight mast by the platform's west end
    c += [box("MastPole", [-46, 9, 8], [0.8, 18, 0.8], [0.4, 0.4, 0.42], "metal", solid=False),
          box("MastStage", [-46, 17.9, 8.6], [3.2, 0.2, 3.2], [0.35, 0.35, 0.37], "metal", solid=False),
          box("MastLamps", [-46, 21.2, 8], [3.6, 1.2, 0.4], [0.2, 0.2, 0.22], solid=False),
          lamp_head("MastGlow", [-46, 21.2, 8.25], (3.2, 0.9, 0.1), (1, 0.95, 0.8), 30.0)]
    # the town beyond the yard's south fence: roofs and the church
    for i in range(9):
        x = -100 + i * 24
        c.append(place("PropGabledHouse", "TownHouse%d" % i, [x, 2.5, -70 - (i % 3) * 9], [0, 90 * (i % 2), 0]))
    c += [box("ChurchNave", [-40, 6, -96], [12, 12, 26], [0.66, 0.6, 0.5], "bricks", solid=False),
          box("ChurchRoof", [-40, 13.5, -96], [12.6, 3, 26.6], [0.3, 0.18, 0.15], "roof", solid=False),
          box("ChurchTower", [-40, 14, -80], [6, 28, 6], [0.66, 0.6, 0.5], "bricks", solid=False),
          cyl("ChurchSpire", [-40, 32, -80], [5, 8, 5], [0.25, 0.3, 0.28], solid=False),
          glow("ChurchClock", [-40, 24, -76.9], [1.6, 1.6, 0.1], [0.95, 0.9, 0.7])]
    for i, (x, z, w, h) in enumerate([(-140, -150, 200, 30), (60, -170, 220, 40)]):
        c.append(hill("SouthHill%d" % i, [x, 0, z], [w, h, 60], [0.4, 0.43, 0.32]))
    return c


def harbour():
    c = [GROUND,
         box("Water", [0, -0.3, 60], [400, 0.02, 300], [0.12, 0.25, 0.32], "water", solid=False),
         box("Quay", [0, 1, -15], [220, 2, 50], [0.5, 0.5, 0.48], "concrete"),
         box("QuayEdge", [0, 2.05, 9.6], [220, 0.1, 0.8], [0.85, 0.72, 0.2], solid=False)]
    # the ship: hull, deck, bridge, funnel, hold
    c += [box("Hull", [0, 3.5, 24], [96, 11, 16], [0.22, 0.26, 0.32], "metal"),
          box("Waterline", [0, 0.2, 24], [96.2, 1.2, 16.2], [0.5, 0.12, 0.1], solid=False),
          box("Deck", [0, 9.05, 24], [95, 0.1, 15], [0.45, 0.36, 0.26], "wood", solid=False),
          box("Bridge", [-36, 13, 24], [12, 8, 13], [0.85, 0.85, 0.82], "windows"),
          box("BridgeTop", [-36, 17.6, 24], [14, 1.2, 14], [0.7, 0.7, 0.68], "metal"),
          cyl("Funnel", [-42, 20, 24], [3, 6, 3], [0.7, 0.2, 0.12]),
          box("HoldRimS", [8, 9.15, 19.6], [14, 0.1, 0.4], [0.3, 0.32, 0.35], "metal", solid=False),
          box("HoldRimN", [8, 9.15, 28.4], [14, 0.1, 0.4], [0.3, 0.32, 0.35], "metal", solid=False),
          box("HoldRimW", [1.2, 9.15, 24], [0.4, 0.1, 9], [0.3, 0.32, 0.35], "metal", solid=False),
          box("HoldRimE", [14.8, 9.15, 24], [0.4, 0.1, 9], [0.3, 0.32, 0.35], "metal", solid=False),
          box("Bow", [49, 5, 24], [4, 8, 10], [0.22, 0.26, 0.32], "metal")]
    # cranes on the quay, their jibs over the ship: portals of slim legs, so
    # the rifle sees between them
    for i, x in enumerate((24, -12)):
        for j, (dx, dz) in enumerate(((-3.5, 1.0), (3.5, 1.0), (-3.5, 8.0), (3.5, 8.0))):
            c.append(box("CraneLeg%d%d" % (i, j), [x + dx, 11, dz], [0.7, 18, 0.7], [0.9, 0.62, 0.1], "metal",
                         solid=False))
        c += [box("CraneSillS%d" % i, [x, 19.6, 1.0], [8, 1.0, 0.9], [0.9, 0.62, 0.1], "metal", solid=False),
              box("CraneSillN%d" % i, [x, 19.6, 8.0], [8, 1.0, 0.9], [0.9, 0.62, 0.1], "metal", solid=False),
              box("CraneWalk%d" % i, [x, 20.05, 4.5], [2.4, 0.1, 7], [0.35, 0.35, 0.37], "metal", solid=False),
              box("CraneBrace%d" % i, [x, 12, 1.0], [7, 0.4, 0.4], [0.85, 0.58, 0.1], solid=False, rot=[0, 0, 30]),
              box("CraneCab%d" % i, [x, 21.6, 4], [4, 3, 4], [0.9, 0.62, 0.1], "windows"),
              box("CraneJib%d" % i, [x, 23.4, 14], [1.6, 1.4, 28], [0.9, 0.62, 0.1], "metal"),
              box("CraneBack%d" % i, [x, 23.4, -4], [1.6, 1.4, 8], [0.9, 0.62, 0.1], "metal"),
              box("CraneWeight%d" % i, [x, 22.2, -6.5], [3, 2, 2.5], [0.3, 0.3, 0.3], "concrete", solid=False)]
    # the bow's forecastle and foremast with its lookout, the hold's hatch, the deck's lamps
    c += [box("Forecastle", [44, 10.2, 24], [8, 2.2, 14], [0.24, 0.28, 0.34], "metal", solid=False),
          box("Foremast", [46, 15, 24], [0.5, 12, 0.5], [0.8, 0.78, 0.72], solid=False),
          box("CrowsNest", [46, 16.3, 24], [2.4, 0.2, 2.4], [0.3, 0.3, 0.32], "metal", solid=False),
          box("CrowsRail", [47.2, 16.9, 24], [0.06, 0.9, 2.4], [0.8, 0.7, 0.1], solid=False),
          box("HatchPanels", [8, 9.12, 24], [13.2, 0.02, 8.4], [0.2, 0.24, 0.22], "metal", solid=False),
          box("HatchSeam", [8, 9.14, 24], [0.12, 0.02, 8.4], [0.12, 0.13, 0.13], solid=False)]
    for i, x in enumerate((-24, -4, 20, 38)):
        c.append(glow("DeckLamp%d" % i, [x, 11.2, 31.4], [0.5, 0.3, 0.3], [1, 0.86, 0.55], 12.0))
    for i, x in enumerate((-50, -30, -6, 12, 34, 54)):
        c += [cyl("QuayLampPost%d" % i, [x, 6, -4], [0.18, 8, 0.18], [0.3, 0.3, 0.32], solid=False),
              glow("QuayLamp%d" % i, [x, 10.1, -3.4], [0.8, 0.25, 1.2], [1, 0.8, 0.5], 16.0)]
    # the harbour office's tower down the quay
    c += [box("OfficeTower", [62, 8, -14], [10, 16, 10], [0.72, 0.7, 0.66], "windows", solid=False),
          box("OfficeTowerTop", [62, 16.2, -14], [10.6, 0.4, 10.6], [0.35, 0.35, 0.36], "concrete", solid=False),
          box("OfficeTowerRail", [62, 16.9, -8.9], [10.6, 1.0, 0.15], [0.35, 0.35, 0.36], solid=False)]
    # container stacks on the quay and the deck
    colors = [[0.7, 0.2, 0.15], [0.15, 0.35, 0.6], [0.2, 0.5, 0.3], [0.8, 0.6, 0.15], [0.5, 0.5, 0.52]]
    stacks = [(-30, 2, 2, 90, 1), (-22, 2, 2, 90, 2), (34, 2, 0, 90, 2), (42, 2, 0, 90, 1),
              (18, 9.1, 24, 0, 2), (26, 9.1, 22, 0, 1), (-12, 9.1, 26, 0, 1)]
    k = 0
    for x, y, z, yaw, h in stacks:
        for level_ in range(h):
            c.append(box("Container%d" % k, [x, y + 1.3 + 2.6 * level_, z], [2.4, 2.6, 6.0],
                         colors[k % len(colors)], "metal", rot=[0, yaw, 0]))
            k += 1
    # the warehouses the rifle watches from
    c += [box("Warehouse", [0, 10, -20], [18, 16, 12], [0.55, 0.52, 0.48], "metal"),
          box("Office", [-40, 11, -18], [12, 18, 10], [0.62, 0.58, 0.5], "windows"),
          box("Shed", [40, 6, -18], [14, 8, 12], [0.4, 0.45, 0.5], "metal"),
          box("Bollard0", [-20, 2.4, 8.8], [0.5, 0.8, 0.5], [0.15, 0.15, 0.15]),
          box("Bollard1", [20, 2.4, 8.8], [0.5, 0.8, 0.5], [0.15, 0.15, 0.15])]
    # across the water: another ship at anchor, the far shore, a gantry crane down the quay
    c += [place("PropShip", "FarShip", [-70, 3.5, 140], [0, 70, 0]),
          place("PropGantryCrane", "Gantry", [78, 2, -2]),
          box("Lighthouse", [110, 9, 120], [4, 18, 4], [0.9, 0.9, 0.88], solid=False),
          box("LighthouseTop", [110, 19, 120], [4.6, 2, 4.6], [0.8, 0.15, 0.1], solid=False)]
    for i, (x, z, w, h) in enumerate([(-150, 260, 220, 40), (60, 280, 260, 55), (220, 240, 160, 34)]):
        c.append(hill("Shore%d" % i, [x, 0, z], [w, h, 70], [0.38, 0.44, 0.34]))
    return {"name": "Harbour", "children": c}


def ruins():
    c = [GROUND,
         box("Ground", [0, 0, 40], [400, 0.02, 400], [0.3, 0.29, 0.27], "asphalt", solid=False),
         box("Street", [0, 0.01, 30], [14, 0.02, 200], [0.22, 0.22, 0.23], "road", solid=False),
         box("CrossStreet", [0, 0.01, 30], [200, 0.02, 12], [0.22, 0.22, 0.23], "road", solid=False)]
    # the vantages: a gutted block (centre) and a broken tower (left)
    c += [box("Block", [0, 4.5, -13], [12, 9, 10], [0.45, 0.42, 0.38], "concrete"),
          box("BlockStub", [4, 10.2, -16], [3, 2.4, 3], [0.4, 0.38, 0.35], "bricks"),
          box("Tower", [-26, 8, -8], [9, 16, 9], [0.4, 0.38, 0.36], "windows"),
          box("TowerSlab", [-24, 16.4, -10], [6, 0.6, 5], [0.38, 0.36, 0.33], "concrete", rot=[0, 0, 8])]
    # the church on the far corner, its tower standing, the nave's roof gone
    c += [box("ChurchTower", [26, 8.45, -6], [7, 16.9, 7], [0.6, 0.55, 0.46], "bricks", solid=False),
          box("ChurchBelfry", [26, 15.2, -6], [7.2, 2.6, 7.2], [0.12, 0.1, 0.1], solid=False),
          box("ChurchSpireStub", [27.4, 18.6, -8], [2.6, 3.2, 2.6], [0.3, 0.32, 0.3], "roof", solid=False,
              rot=[14, 0, 22]),
          box("ChurchNaveN", [26, 5, -18.5], [0.8, 10, 18], [0.6, 0.55, 0.46], "bricks", solid=False),
          box("ChurchNaveS", [34, 4, -18.5], [0.8, 8, 18], [0.58, 0.53, 0.44], "bricks", solid=False),
          box("ChurchGable", [30, 6, -27.4], [9, 12, 0.8], [0.6, 0.55, 0.46], "bricks", solid=False)]
    # ruined houses round the crossing: walls with their tops broken off, and
    # over the street the front of the storeys that fell, window rows open
    houses = [(-24, 18, 10, 7, 12), (24, 20, 12, 5, 10), (-26, 46, 12, 9, 12), (26, 48, 10, 11, 12),
              (-8, 66, 14, 6, 10), (14, 70, 10, 8, 10), (-44, 30, 8, 4, 10), (46, 28, 8, 6, 12)]
    for i, (x, z, w, h, d) in enumerate(houses):
        tone = HOUSE_TONES[i % len(HOUSE_TONES)]
        c += [box("House%d" % i, [x, h / 2, z], [w, h, d], tone, "bricks"),
              box("House%dBreak" % i, [x + w / 4, h + 0.6, z], [w / 2, 1.2, d * 0.7], [0.35, 0.33, 0.3],
                  "concrete", rot=[0, 0, 12 if i % 2 else -10])]
        # the front towards the street, taller than what stands behind it
        side = -1 if x > 0 else 1
        fx = x + side * (w / 2 + 0.3) if abs(x) < 40 else x
        if abs(x) < 40:
            c += facade("House%dFront" % i, [fx, 0, z], d, h + 5 + (i % 3) * 3, 90, tone, i)
    c += city_streets()
    # rubble and burnt cars
    for i, (x, z, s) in enumerate([(-11.5, 29, 2.4), (6, 42.5, 3.0), (-6, 52.5, 2.0), (12.5, 19, 1.6), (-14, 8, 2.2)]):
        c.append(box("Rubble%d" % i, [x, s / 4, z], [s * 1.6, s / 2, s], [0.34, 0.32, 0.3], "concrete",
                     rot=[0, 20 * i, 6]))
    burnt = BURNT
    for i, (x, z, yaw) in enumerate([(4, 24, 20), (-4, 36, 160), (10, 56, 95), (-17, 26, 80), (20, 36.5, 10)]):
        c.append(place("PropCar", "BurntCar%d" % i, [x, 0.4, z], [0, yaw, 0], burnt))
    # the dead city beyond: gutted towers in the smoke
    for i, (x, z, w, h) in enumerate([(-60, 110, 16, 38), (-20, 130, 14, 52), (30, 120, 18, 30), (70, 100, 12, 44),
                                      (110, 140, 20, 36), (-100, 90, 14, 28)]):
        c += [box("DeadTower%d" % i, [x, h / 2, z], [w, h, w], [0.3, 0.3, 0.31], "windows", solid=False),
              box("DeadTower%dBreak" % i, [x - w / 4, h + 1.5, z], [w / 2, 3, w * 0.8], [0.26, 0.26, 0.27],
                  "concrete", solid=False, rot=[0, 0, 14 if i % 2 else -12])]
    # embers in the wrecks
    for i, (x, z) in enumerate([(4, 24), (-4, 36), (20, 36.5)]):
        c.append(glow("Embers%d" % i, [x, 0.9, z], [0.6, 0.3, 0.9], [1, 0.42, 0.1], 7.0))
    return {"name": "Ruins", "children": c}


# A car burnt out: the body and the cabin blackened alike.
BURNT = {"Shape": {"color": [0.13, 0.11, 0.1, 1]}, "Cabin/Shape": {"color": [0.09, 0.08, 0.08, 1]}}

HOUSE_TONES = [[0.62, 0.5, 0.4], [0.55, 0.52, 0.47], [0.66, 0.58, 0.46], [0.5, 0.42, 0.36], [0.58, 0.56, 0.52]]


def facade(name, at, width, height, yaw, tone, k):
    """A house front left standing: the wall with its window rows, a jagged top
    where the storeys above fell, the sky through the top row's windows. Drawn
    only: the houses behind keep the colliders."""
    x, _, z = at
    parts = [{"name": name, "position": [x, height / 2, z], "rotation": [0, yaw, 0],
              "components": [{"type": "Shape", "kind": "box", "size": [width, height, 0.45], "color": tone + [1],
                              "texture": "windows"}]}]
    # the broken top: two slabs leaning off the wall's upper edge
    for j, (off, w, tilt) in enumerate(((-0.25, 0.45, 14), (0.22, 0.35, -22))):
        dx, dz = (math.cos(math.radians(yaw)) * off * width, -math.sin(math.radians(yaw)) * off * width)
        parts.append({"name": "%sTop%d" % (name, j), "position": [round(x + dx, 2), height + 0.9 + j * 0.6,
                                                                    round(z + dz, 2)],
                      "rotation": [0, yaw, tilt + (k % 3) * 4],
                      "components": [{"type": "Shape", "kind": "box", "size": [w * width, 2.2, 0.4],
                                      "color": [tone[0] * 0.85, tone[1] * 0.85, tone[2] * 0.85, 1],
                                      "texture": "bricks"}]})
    # a gap blown through the wall, black inside
    dx, dz = (math.cos(math.radians(yaw)) * 0.1 * width, -math.sin(math.radians(yaw)) * 0.1 * width)
    parts.append({"name": name + "Hole", "position": [round(x + dx, 2), height * 0.55, round(z + dz, 2)],
                  "rotation": [0, yaw, 20 + k * 7],
                  "components": [{"type": "Shape", "kind": "box", "size": [width * 0.22, height * 0.2, 0.5],
                                  "color": [0.06, 0.05, 0.05, 1]}]})
    return parts


def smoke_column(name, at, puffs=7, color=(0.16, 0.15, 0.15)):
    """Smoke rising from a fire, widening and thinning as it climbs."""
    x, y, z = at
    out = []
    for i in range(puffs):
        r = 3.0 + i * 2.2
        a = round(0.55 - i * 0.05, 2)
        out.append({"name": "%s%d" % (name, i), "position": [round(x + i * 1.8, 2), y + 4 + i * 6.5, round(z + i * 0.9, 2)],
                    "components": [{"type": "Shape", "kind": "sphere", "size": [r, r * 0.8, r],
                                    "color": [color[0] + i * 0.03, color[1] + i * 0.03, color[2] + i * 0.03, a]}]})
    return out


def fire(name, at, size=1.0, light_range=10.0):
    """Flames: a glowing bed of embers, an orange core and yellow tongues
    leaning apart, lighting what is round them."""
    x, y, z = at

    def flame(suffix, dx, dy, dz, w, h, color, rot):
        return {"name": name + suffix, "position": [round(x + dx * size, 2), round(y + dy * size, 2), round(z + dz * size, 2)],
                "rotation": rot,
                "components": [{"type": "Shape", "kind": "box", "size": [round(w * size, 2), round(h * size, 2),
                                                                         round(w * size, 2)],
                                "color": color + [1], "glow": True}]}
    return [glow(name, [x, y + 0.2 * size, z], [1.6 * size, 0.4 * size, 1.4 * size], [0.85, 0.2, 0.04], light_range),
            flame("Core", 0, 0.7, 0, 0.9, 1.0, [1, 0.42, 0.08], [0, 20, 4]),
            flame("Tongue", 0.2, 1.4, 0.1, 0.45, 1.5, [1, 0.78, 0.25], [0, 35, 12]),
            flame("Tongue2", -0.35, 1.15, -0.2, 0.35, 1.1, [1, 0.55, 0.12], [0, -20, -16])]


def rubble_heap(name, at, size, k):
    """A block fallen into the street: a mound of broken concrete with slabs and a beam sticking out."""
    x, _, z = at
    parts = [place("PropHill", name, [x, 0, z], None,
                   {"Shape": {"size": [size * 2.2, size * 0.7, size * 1.6], "color": [0.42, 0.4, 0.37, 1]}})]
    for j in range(3):
        ang = 40 * j + k * 25
        parts.append(box("%sSlab%d" % (name, j), [round(x + math.cos(math.radians(ang)) * size * 0.5, 2), size * 0.3,
                                                   round(z + math.sin(math.radians(ang)) * size * 0.4, 2)],
                         [size * 0.9, 0.3, size * 0.6], [0.5, 0.48, 0.45], "concrete", solid=False,
                         rot=[18 - 12 * j, ang, 25 - 15 * j]))
    parts.append(box(name + "Beam", [x, size * 0.45, z], [0.3, 0.3, size * 1.6], [0.35, 0.2, 0.14], "metal",
                     solid=False, rot=[30, 15 + k * 20, 0]))
    return parts


def city_streets():
    """The city beyond the crossing: both sides of the avenue and of the cross
    street lined with broken fronts, collapsed blocks, burnt-out cars, fires
    and the smoke over them."""
    c = []
    k = 0
    for side, yaw in ((-1, 90), (1, -90)):
        for i, z in enumerate(range(84, 180, 14)):
            h = 10 + ((i * 7 + (side + 1) * 3) % 5) * 3
            c += facade("Avenue%s%d" % ("W" if side < 0 else "E", i), [side * 15, 0, z], 12, h, yaw,
                        HOUSE_TONES[k % len(HOUSE_TONES)], k)
            k += 1
    for side, yaw in ((-1, 0), (1, 180)):
        for i, x in enumerate((-96, -80, -64, 62, 78, 94)):
            h = 9 + ((i * 5 + side + 1) % 4) * 3
            c += facade("Cross%s%d" % ("S" if side < 0 else "N", i), [x, 0, 30 + side * 10], 13, h, yaw,
                        HOUSE_TONES[k % len(HOUSE_TONES)], k)
            k += 1
    for i, (x, z, size) in enumerate([(-16, 96, 7), (17, 124, 8), (-70, 18, 6), (72, 44, 7), (-36, 70, 8),
                                      (40, 74, 7)]):
        c += rubble_heap("Collapsed%d" % i, [x, 0, z], size, i)
    burnt = BURNT
    for i, (x, z, yaw) in enumerate([(-4, 90, 30), (5, 108, 170), (-3, 140, 80), (-52, 28, 95), (56, 33, 10),
                                     (3, 160, 200)]):
        c.append(place("PropCar", "Wreck%d" % i, [x, 0.4, z], [0, yaw, 0], burnt))
    for i, (x, z, s) in enumerate([(-4, 90, 1.0), (-52, 28, 1.2), (17, 124, 2.0), (-36, 70, 1.8), (26, 110, 2.4),
                                   (-20, 150, 2.2), (6, 41, 1.2), (19, 52, 1.0), (30, 12, 1.6)]):
        c += fire("Fire%d" % i, [x, 0.2, z], s, 9.0 + 3 * s)
    for i, (x, z) in enumerate([(17, 124), (-36, 70), (26, 110), (-20, 150), (-80, 100), (19, 52)]):
        c += smoke_column("Smoke%d" % i, [x, 0, z])
    return c


# ---------------------------------------------------------------- train yard levels

TY_C = [0, 10, -8.8]
TY_R = [26, 13, -4.8]
TY_L = [-28, 16, -4.8]


def v(at, look):
    return (at, aim_rot(at, look))


def ty_levels():
    L = {}
    L[1] = level("TrainYardLevel1", 2, ["Sniper"], [
        target("Sniper", [-40, 9.2, 59], "walking", "Lookout", "SniperWalk", soldier=True, face=[0, 90, 0]),
        path("SniperWalk", [[-40, 9.2, 59], [-33, 9.2, 58], [-26, 9.2, 58.5], [-19.5, 9.2, 58]]),
        point("Lookout", [-19.5, 9.2, 58])], v(TY_L, [-30, 8, 58]), sky=sky("SkyMorning", [24, -70, 0]), perch=roof_perch())
    L[2] = level("TrainYardLevel2", 2, ["Guard1", "Guard2"], [
        target("Guard1", [-26, 1, 23], "walking", "Phone", "GuardWalk1", soldier=True, kind="runner", face=[0, -90, 0]),
        target("Guard2", [-18, 1, 22.4], "walking", "Phone", "GuardWalk2", soldier=True, kind="runner",
               face=[0, -90, 0]),
        path("GuardWalk1", [[-26, 1, 23], [-36, 1, 22.6], [-46, 1, 22.2], [-53, 1, 22]]),
        path("GuardWalk2", [[-18, 1, 22.4], [-30, 1, 22.2], [-42, 1, 22], [-53, 1, 22]]),
        point("Phone", [-53, 1, 22]),
        civilian("Porter", [-8, 1, 21.5], "walking", "PorterWalk", moving=True,
                 look={"shirtColor": [0.2, 0.35, 0.65, 1], "trouserColor": [0.14, 0.18, 0.34, 1]}),
        path("PorterWalk", [[-8, 1, 21.5], [8, 1, 21.5], [8, 1, 23.5], [-8, 1, 23.5]], loop=True)], v([56.3, 9.9, 21], [-35, 1, 22]), sky=sky("SkyNoon", [62, 30, 0]))
    L[3] = level("TrainYardLevel3", 2, ["Thug1", "Thug2"], [
        target("Thug1", [-12, 0, 47.5], "walking", "Getaway", "ThugRun1", look={"shirtColor": [0.6, 0.1, 0.1, 1]}),
        target("Thug2", [-16, 0, 47], "walking", "Getaway", "ThugRun2", look={"shirtColor": [0.15, 0.15, 0.5, 1]}),
        path("ThugRun1", [[-12, 0, 47.5], [-24, 0, 48], [-40, 0, 49], [-56, 0, 50]]),
        path("ThugRun2", [[-16, 0, 47], [-28, 0, 47.5], [-42, 0, 48.5], [-56, 0, 50]]),
        point("Getaway", [-56, 0, 50]),
        civilian("Worker1", [-9, 0, 50.5], "idle", "WorkerFlee1", look={"shirtColor": [0.9, 0.5, 0.1, 1]}),
        civilian("Worker2", [-6, 0, 48.5], "idle", "WorkerFlee2", look={"shirtColor": [0.9, 0.5, 0.1, 1]}),
        path("WorkerFlee1", [[-9, 0, 50.5], [0, 0, 54], [10, 0, 52]]),
        path("WorkerFlee2", [[-6, 0, 48.5], [6, 0, 50], [14, 0, 47]])], v([36, 12.4, 57.2], [-25, 0, 48]), sky=sky("SkyDawn", [8, -60, 0], fogDensity=0.006), perch=roof_perch((0.42, 0.36, 0.32), "roof"))
    # the wall's hole lines up with the signal box's roof
    hole_x, hole_y = 17.1, 1.62
    L[4] = level("TrainYardLevel4", 2, ["Hidden"], [
        box("WallLeft", [(8 + hole_x - 0.45) / 2, 2, 50], [hole_x - 0.45 - 8, 4, 0.4], [0.52, 0.4, 0.32], "bricks"),
        box("WallRight", [(hole_x + 0.45 + 28) / 2, 2, 50], [28 - hole_x - 0.45, 4, 0.4], [0.52, 0.4, 0.32], "bricks"),
        box("WallBelow", [hole_x, (hole_y - 0.45) / 2, 50], [0.9, hole_y - 0.45, 0.4], [0.52, 0.4, 0.32], "bricks"),
        box("WallAbove", [hole_x, (hole_y + 0.45 + 4) / 2, 50], [0.9, 4 - hole_y - 0.45, 0.4], [0.52, 0.4, 0.32],
            "bricks"),
        target("Hidden", [18, 0, 53], "talking", "Escape", "HiddenRun", face=[0, 180, 0]),
        path("HiddenRun", [[18, 0, 53], [26, 0, 54], [36, 0, 56], [44, 0, 56.5]]),
        point("Escape", [44, 0, 56.5])], v(TY_C, [18, 1.3, 53]), sky=sky("SkyDusk", [14, -30, 0]), perch=roof_perch())
    L[5] = level("TrainYardLevel5", 2, ["Expert"], [
        box("Coach0", [-6, 2.2, 30], [12, 3, 2.8], [0.2, 0.35, 0.25], "windows"),
        box("Coach1", [7, 2.2, 30], [12, 3, 2.8], [0.2, 0.35, 0.25], "windows"),
        target("Expert", [34, 1, 22.5], "walking", "CoachDoor", "ExpertWalk",
               look={"shirtColor": [0.25, 0.28, 0.35, 1], "trouserColor": [0.12, 0.12, 0.14, 1], "body": "man"}),
        path("ExpertWalk", [[34, 1, 22.5], [24, 1, 22], [14, 1, 23], [6, 1, 24.6]]),
        point("CoachDoor", [6, 1, 24.6]),
        civilian("Traveller1", [10, 1, 21], "walking", "TravellerWalk1", moving=True,
                 look={"shirtColor": [0.85, 0.2, 0.3, 1]}),
        civilian("Traveller2", [-14, 1, 23], "walking", "TravellerWalk2", moving=True,
                 look={"shirtColor": [0.3, 0.5, 0.7, 1]}),
        civilian("Traveller3", [20, 1, 24], "idle", "TravellerWalk1", look={"shirtColor": [0.9, 0.9, 0.88, 1]}),
        path("TravellerWalk1", [[10, 1, 21], [22, 1, 21], [22, 1, 23], [10, 1, 23]], loop=True),
        path("TravellerWalk2", [[-14, 1, 23], [-2, 1, 21.5], [-14, 1, 21.5]], loop=True)], v([27, 8, -3.4], [20, 1, 22]), sky=sky("SkyGolden", [16, -120, 0]), perch=window_perch())
    L[6] = level("TrainYardLevel6", 6, ["Terrorist"], [
        civilian("Hostage", [-20, 0, 48], "hostage", "HostageRun", look={"shirtColor": [0.9, 0.9, 0.88, 1]},
                 face=[0, -90, 0]),
        path("HostageRun", [[-20, 0, 48], [-10, 0, 46], [0, 0, 47]]),
        target("Terrorist", [-40, 0, 50], "walking", "HostageSpot", "TerroristWalk", soldier=True, kind="runner",
               look={"shirtColor": [0.12, 0.12, 0.12, 1]}),
        path("TerroristWalk", [[-40, 0, 50], [-33, 0, 49], [-26, 0, 48.5], [-20, 0, 48]]),
        point("HostageSpot", [-20, 0, 48])], v([-46, 19.2, 9.2], [-28, 0, 49]), sky=sky("SkyStorm"))
    bomb_wagon = {"name": "BombWagon", "position": [70, 0, 36], "rotation": [0, -90, 0],
                  "components": [{"type": "BezierMover", "waypointscontainer": "/WagonRoll", "speed": 3.0,
                                  "enabled": True},
                                 {"type": "CharacterGenericHandler", "characterClass": 0, "releventState": "idle",
                                  "destination": "/StationEnd", "thisRagdoll": "CrateExplosion"}],
                  "children": [box("Body", [0, 2.0, 0], [2.6, 2.4, 8], RUST, "metal", solid=False),
                               box("Chassis", [0, 0.55, 0], [2.2, 0.5, 8.4], [0.1, 0.1, 0.1], solid=False)] +
                  [{"name": "Barrel%d" % i, "position": [x, 3.7, z],
                    "components": [{"type": "Shape", "kind": "cylinder", "size": [0.8, 1.1, 0.8],
                                    "color": [0.78, 0.1, 0.08, 1], "texture": "metal"}]}
                   for i, (x, z) in enumerate([(-0.5, -2), (0.5, -1), (0, 1.5)])] +
                  [{"name": "Hit", "tag": "body", "position": [0, 3.7, 0],
                    "components": [{"type": "BoxCollider", "size": [1.8, 1.2, 5]}]}]}
    L[7] = level("TrainYardLevel7", 2, ["BombWagon"], [
        bomb_wagon,
        {"name": "BombWagonBlast", "components": [{"type": "RedBarrel", "barrel": "/BombWagon", "reach": 5.0,
                                                   "explosion": "CrateExplosion"}]},
        path("WagonRoll", [[70, 0, 36], [30, 0, 36], [-10, 0, 36], [-50, 0, 36], [-68, 0, 36]]),
        point("StationEnd", [-68, 0, 36])], v([-20, 9.0, 27.6], [40, 2, 36]), sky=sky("SkyHaze", [30, 100, 0]))
    L[8] = level("TrainYardLevel8", 2, ["Drone1", "Drone2", "Drone3"], [
        drone("Drone1", [-40, 18, 90], "DroneFlight1", "DroneGoal", 2.6),
        drone("Drone2", [10, 22, 105], "DroneFlight2", "DroneGoal", 2.8),
        drone("Drone3", [50, 20, 118], "DroneFlight3", "DroneGoal", 3.0),
        path("DroneFlight1", [[-40, 18, 90], [-30, 16, 60], [-12, 14, 30], [0, 11, -4]]),
        path("DroneFlight2", [[10, 22, 105], [16, 18, 70], [8, 15, 30], [0, 11, -4]]),
        path("DroneFlight3", [[50, 20, 118], [40, 18, 80], [16, 14, 30], [0, 11, -4]]),
        point("DroneGoal", [0, 11, -4])], v([0, 10.4, -12.5], [0, 16, 60]), sky=sky("SkyGolden", [5, 175, 0], fogDensity=0.007), perch=roof_perch())
    L[9] = level("TrainYardLevel9", 7, ["Thief1", "Thief2", "Thief3"], [
        cyl("TankWagon0", [-6, 2.1, 42], [2.5, 8.6, 2.5], [0.2, 0.2, 0.22], rot=[0, 0, 90]),
        cyl("TankWagon1", [4, 2.1, 42], [2.5, 8.6, 2.5], [0.25, 0.22, 0.2], rot=[0, 0, 90]),
        target("Thief1", [-8, 0, 45.5], "walking", "Fence", "ThiefRun1", look={"shirtColor": [0.35, 0.2, 0.45, 1], "body": "man"}),
        target("Thief2", [-2, 0, 46], "walking", "Fence", "ThiefRun2", look={"shirtColor": [0.5, 0.2, 0.2, 1]}),
        target("Thief3", [4, 0, 45.5], "walking", "Fence", "ThiefRun3", look={"shirtColor": [0.2, 0.3, 0.45, 1]}),
        path("ThiefRun1", [[-8, 0, 45.5], [-20, 0, 50], [-36, 0, 54], [-48, 0, 56]]),
        path("ThiefRun2", [[-2, 0, 46], [-16, 0, 51], [-32, 0, 55], [-48, 0, 56]]),
        path("ThiefRun3", [[4, 0, 45.5], [-10, 0, 52], [-28, 0, 55], [-48, 0, 56]]),
        point("Fence", [-48, 0, 56])] + barrel("Petrol", [-3, 0.5, 44.6], 4.0), v([-58, 5.6, 25.6], [-10, 0, 48]), sky=sky("SkyMoonlit"), perch=window_perch((0.62, 0.5, 0.38)))
    L[10] = level("TrainYardLevel10", 12, ["Mechanic"], [
        box("Engine", [14, 2.4, 30], [10, 3.6, 2.8], [0.15, 0.2, 0.18], "metal"),
        box("EngineCab", [10.5, 4.8, 30], [3, 1.6, 2.8], [0.15, 0.2, 0.18], "windows"),
        target("Mechanic", [16, 0, 27.6], "work", None, "MechanicRun",
               look={"shirtColor": [0.2, 0.3, 0.55, 1], "trouserColor": [0.2, 0.3, 0.55, 1], "body": "man"}, face=[0, 0, 0]),
        path("MechanicRun", [[16, 0, 27.6], [24, 0, 27.8], [34, 0, 30], [24, 0, 33], [20.6, 0, 28.2]], loop=True),
        target("Guard1", [8, 0, 27], "idle", soldier=True, face=[0, 180, 0]),
        target("Guard2", [22, 0, 26.5], "idle", soldier=True, face=[0, 200, 0])], v([14, 2.7, 20.2], [16, 1.2, 28]), sky=sky("SkyFog"), perch=wall_perch((0.45, 0.3, 0.2), "wood", 2.4))
    L[11] = level("TrainYardLevel11", 3, ["Terrorist"], [
        place("PropCrate", "CrateStack", [-14, 0.6, 49.2]),
        place("PropCrate", "CrateStack2", [-15.3, 0.6, 49.0]),
        place("PropCrate", "CrateStack3", [-14.6, 1.8, 49.1]),
        target("Terrorist", [-44, 0, 47], "walking", "CrateSpot", "TerroristWalk", moving=True,
               look={"shirtColor": [0.1, 0.1, 0.1, 1]}),
        path("TerroristWalk", [[-44, 0, 47], [-34, 0, 46.5], [-24, 0, 47], [-14.5, 0, 47.6]]),
        point("CrateSpot", [-14.5, 0, 47.6]),
        {"name": "Fuse", "components": [{"type": "Mission4", "character": "/Terrorist", "crate": "/CrateStack",
                                         "explosion": "CrateExplosion"}]},
        target("Lookout", [-22, 0, 52], "idle", soldier=True, face=[0, 180, 0])], v([8, 8.7, 33], [-20, 0, 48]), sky=sky("SkyDawn"))
    heli = {"name": "Soldier", "position": [40, 0, 50], "rotation": [0, 0, 0],
            "components": [{"type": "Figure", "armed": True, "gunKind": "rifle", "shirtColor": [0.3, 0.34, 0.22, 1],
                            "trouserColor": [0.24, 0.26, 0.19, 1]},
                           {"type": "BezierMover", "waypointscontainer": "/Flight", "enabled": False},
                           {"type": "Departure", "wait": 14.0, "speed": 5.0},
                           {"type": "CharacterGenericHandler", "characterClass": 0, "releventState": "idle",
                            "destination": "/Away", "thisRagdoll": "SoldierRagdoll", "gun": "DroppedRifle"}],
            "children": [{"name": "Body", "tag": "body",
                          "components": [{"type": "BoxCollider", "center": [0, 0.76, 0], "size": [0.52, 1.52, 0.34]}]},
                         {"name": "Head", "tag": "head",
                          "components": [{"type": "SphereCollider", "center": [0, 1.66, 0], "radius": 0.14}]},
                         box("Cabin", [-1.6, 1.4, 0.4], [2.2, 2.2, 4.2], [0.22, 0.28, 0.2], "metal", solid=False),
                         box("Glass", [-1.6, 1.6, 2.4], [2.0, 1.4, 0.3], [0.4, 0.55, 0.65], solid=False),
                         box("TailBoom", [-1.6, 1.8, -4.2], [0.5, 0.5, 5.5], [0.22, 0.28, 0.2], "metal", solid=False),
                         box("Rotor", [-1.6, 2.7, 0.4], [10, 0.06, 0.35], [0.1, 0.1, 0.1], solid=False),
                         box("Rotor2", [-1.6, 2.7, 0.4], [0.35, 0.06, 10], [0.1, 0.1, 0.1], solid=False),
                         box("Skids", [-1.6, 0.1, 0.4], [2.4, 0.1, 4.4], [0.15, 0.15, 0.15], solid=False)]}
    L[12] = level("TrainYardLevel12", 7, ["Soldier"], [
        heli,
        path("Flight", [[40, 0, 50], [46, 10, 52], [56, 20, 70], [90, 34, 104], [120, 42, 126]]),
        point("Away", [120, 42, 126]),
        target("Pilot", [44, 0, 47], "idle", soldier=True, face=[0, 200, 0])], v([56.3, 9.9, 52], [40, 1, 50]), sky=sky("SkyMorning", [40, 160, 0], fogDensity=0.009))
    train = {"name": "Train", "position": [-80, 0, 30], "rotation": [0, 90, 0],
             "components": [{"type": "BezierMover", "waypointscontainer": "/Line", "enabled": False},
                            {"type": "Departure", "wait": 3.0, "speed": 4.0, "leaveOnAlarm": False},
                            {"type": "CharacterGenericHandler", "characterClass": 0, "releventState": "idle",
                             "destination": "/City", "thisRagdoll": "CrateExplosion"}],
             "children": [box("Loco", [0, 2.4, 6], [2.8, 3.6, 10], [0.55, 0.12, 0.1], "metal", solid=False),
                          box("LocoCab", [0, 4.6, 2.5], [2.8, 1.4, 3], [0.5, 0.1, 0.1], "windows", solid=False),
                          box("Wagon1", [0, 2.0, -6], [2.6, 2.6, 9], [0.25, 0.3, 0.4], "metal", solid=False),
                          box("Wagon2", [0, 2.0, -16], [2.6, 2.6, 9], [0.4, 0.36, 0.2], "metal", solid=False),
                          box("Bomb", [0, 3.6, -6], [0.8, 0.6, 1.2], [0.1, 0.1, 0.1], solid=False),
                          box("BombLight", [0, 3.95, -6], [0.2, 0.1, 0.2], [1, 0.1, 0.05], solid=False),
                          {"name": "Hit", "tag": "body", "position": [0, 3.6, -6],
                           "components": [{"type": "BoxCollider", "size": [0.9, 0.7, 1.3]}]}]}
    L[13] = level("TrainYardLevel13", 2, ["Train"], [
        train,
        path("Line", [[-80, 0, 30], [-40, 0, 30], [0, 0, 30], [40, 0, 30], [84, 0, 30]]),
        point("City", [84, 0, 30])], v([-62, 11.2, 23], [0, 2, 30]), sky=sky("SkyOvercast", rain=0.7, fogDensity=0.007), perch=roof_perch((0.35, 0.2, 0.16), "roof"))
    L[14] = level("TrainYardLevel14", 7, ["Sniper1", "Sniper2"], [
        target("Sniper1", [-40, 9.2, 66], "walking", "Lookout1", "SniperWalk1", soldier=True),
        target("Sniper2", [46, 10.6, 68], "walking", "Lookout2", "SniperWalk2", soldier=True),
        path("SniperWalk1", [[-40, 9.2, 66], [-32, 9.2, 63], [-24, 9.2, 60], [-20, 9.2, 57]]),
        path("SniperWalk2", [[46, 10.6, 68], [40, 10.6, 66], [34, 10.6, 62], [30, 10.6, 58]]),
        point("Lookout1", [-20, 9.2, 57]), point("Lookout2", [30, 10.6, 58])], v(TY_R, [0, 8, 62]), sky=sky("SkyNoon", [70, -140, 0], horizon=[0.72, 0.8, 0.9]), perch=roof_perch())
    L[15] = level("TrainYardLevel15", 7, ["Boss"], [
        target("Boss", [30, 0, 48], "running", "Getaway", "BossRun", extra={"shotsToKill": 3},
               look={"shirtColor": [0.1, 0.1, 0.1, 1], "trouserColor": [0.1, 0.1, 0.1, 1],
                     "hairColor": [0.6, 0.6, 0.6, 1]}),
        path("BossRun", [[30, 0, 48], [16, 0, 50], [0, 0, 49], [-18, 0, 50], [-36, 0, 52], [-60, 0, 54],
                         [-80, 0, 54]]),
        point("Getaway", [-80, 0, 54]),
        target("Bodyguard1", [8, 0, 54], "idle", soldier=True, face=[0, 180, 0]),
        target("Bodyguard2", [-10, 0, 55], "idle", soldier=True, face=[0, 180, 0])], v([8, 8.7, 43.2], [-30, 0, 52]), sky=sky("SkyDusk", [8, 120, 0], fogDensity=0.008))
    return L


# ---------------------------------------------------------------- ship levels

SH_C = [0, 19, -14.8]
SH_L = [-40, 21, -13.8]
SH_R = [40, 11, -12.8]
DECK = 9.1
CREW = {"shirtColor": [0.15, 0.2, 0.4, 1], "trouserColor": [0.15, 0.15, 0.2, 1]}


def sh_levels():
    L = {}
    L[1] = level("ShipLevel1", 2, ["Guard1", "Guard2"], [
        target("Guard1", [10, DECK, 19.5], "walking", "Bell", "Patrol1", soldier=True, kind="runner"),
        target("Guard2", [22, DECK, 27], "walking", "Bell", "Patrol2", soldier=True, kind="runner"),
        path("Patrol1", [[10, DECK, 19.5], [0, DECK, 19.2], [-12, DECK, 19], [-24, DECK, 19]]),
        path("Patrol2", [[22, DECK, 27], [10, DECK, 28], [-4, DECK, 21], [-24, DECK, 19]]),
        point("Bell", [-24, DECK, 19])], v([46, 17.8, 24], [-10, 9, 22]), sky=sky("SkyMorning", [22, -100, 0]))
    L[2] = level("ShipLevel2", 2, ["Captain"], [
        target("Captain", [-30, 18.2, 18.5], "walking", "Wing", "CaptainWalk",
               look={"shirtColor": [0.92, 0.92, 0.9, 1], "trouserColor": [0.1, 0.12, 0.2, 1]}),
        path("CaptainWalk", [[-30, 18.2, 18.5], [-36, 18.2, 18.2], [-39.6, 18.2, 19], [-39.6, 18.2, 26.5], [-36, 18.2, 29]]),
        point("Wing", [-36, 18.2, 29]),
        civilian("Mate", [-34, 18.2, 21], "idle", "MateWalk", look=CREW),
        path("MateWalk", [[-34, 18.2, 21], [-40, 18.2, 28], [-31, 18.2, 28]], loop=True)], v([-14.4, 21.6, 6.5], [-36, 18, 22]), sky=sky("SkyDusk", [10, -60, 0]), perch=window_perch((0.5, 0.36, 0.12), "metal"))
    L[3] = level("ShipLevel3", 17, ["Guard1", "Guard2", "Guard3"], [
        target("Guard1", [-2, DECK, 18.6], "idle", soldier=True, face=[0, 180, 0]),
        target("Guard2", [2.2, DECK, 19.4], "talking", soldier=True, face=[0, 220, 0]),
        target("Guard3", [0.4, DECK, 21.8], "idle", soldier=True, face=[0, 160, 0])] +
        barrel("Fuel", [0.2, DECK + 0.5, 20.0], 4.0), v([26.4, 21.6, 6.5], [0, 9, 20]), aim=["Fuel"], sky=sky("SkyNoon"), perch=window_perch((0.5, 0.36, 0.12), "metal"))
    L[4] = level("ShipLevel4", 17, ["Guard1", "Guard2", "Guard3"], [
        target("Guard1", [-12, 11.7, 26], "idle", soldier=True, face=[0, 180, 0]),
        target("Guard2", [-22, 7.2, 2.5], "idle", soldier=True, face=[0, 170, 0]),
        target("Guard3", [26, 11.7, 22], "idle", soldier=True, face=[0, 190, 0])], v(SH_C, [0, 6, 8]), sky=sky("SkyOvercast"), perch=roof_perch())
    L[5] = level("ShipLevel5", 2, ["Sniper"], [
        target("Sniper", [24, 24.1, 2.5], "walking", "JibEnd", "JibWalk", soldier=True),
        path("JibWalk", [[24, 24.1, 2.5], [24, 24.1, 9], [24, 24.1, 15], [24, 24.1, 22]]),
        point("JibEnd", [24, 24.1, 22])], v([-36, 19.8, 21], [24, 23, 12]), sky=sky("SkyGolden", [12, 70, 0]), perch=roof_perch((0.7, 0.7, 0.68), "metal"))
    L[6] = level("ShipLevel6", 2, ["Target1", "Target2", "Target3", "Target4"], [
        target("Target1", [30, DECK, 20], "walking", "Gangway", "Meet1", look={"shirtColor": [0.5, 0.1, 0.1, 1]}),
        target("Target2", [-10, DECK, 29], "walking", "Gangway", "Meet2", look={"shirtColor": [0.1, 0.4, 0.2, 1]}),
        target("Target3", [36, DECK, 28], "walking", "Gangway", "Meet3", look={"shirtColor": [0.5, 0.4, 0.1, 1]}),
        target("Target4", [-22, DECK, 25], "walking", "Gangway", "Meet4", look={"shirtColor": [0.3, 0.3, 0.35, 1]}),
        path("Meet1", [[30, DECK, 20], [28.6, DECK, 18], [14, DECK, 19.4], [4, DECK, 20], [-8, DECK, 18.4], [-20, DECK, 17.6]]),
        path("Meet2", [[-10, DECK, 29], [0, DECK, 29.5], [6, DECK, 21], [-6, DECK, 19], [-20, DECK, 17.6]]),
        path("Meet3", [[36, DECK, 28], [20, DECK, 30], [8, DECK, 30], [2, DECK, 21], [-20, DECK, 17.6]]),
        path("Meet4", [[-22, DECK, 25], [-10, DECK, 21.2], [0, DECK, 20.5], [-10, DECK, 18], [-20, DECK, 17.6]]),
        point("Gangway", [-20, DECK, 17.6]),
        civilian("Deckhand1", [12, DECK, 24], "walking", "Deckhands", moving=True, look=CREW),
        civilian("Deckhand2", [-30, DECK, 29], "idle", "Deckhands", look=CREW),
        path("Deckhands", [[12, DECK, 24], [16, DECK, 30], [26, DECK, 30], [19, DECK, 29.6]], loop=True)], v(SH_L, [0, 9, 22]), sky=sky("SkyDawn"), perch=roof_perch())
    hook_y = 19.0
    L[7] = level("ShipLevel7", 2, ["Guard1", "Guard2", "Guard3"], [
        box("Load", [-12, 15.0, 22], [2.4, 2.6, 6.0], [0.85, 0.55, 0.12], "metal", solid=False),
        {"name": "Hook", "position": [-12, hook_y, 22],
         "components": [{"type": "Shape", "kind": "sphere", "size": [0.5, 0.5, 0.5], "color": [0.2, 0.2, 0.2, 1]},
                        {"type": "CharacterGenericHandler", "characterClass": 0, "releventState": "idle",
                         "thisRagdoll": "BulletImpact"}],
         "children": [{"name": "Body", "tag": "body", "components": [{"type": "BoxCollider", "size": [0.6, 0.6, 0.6]}]},
                      box("Cable", [0, 2.1, 0], [0.06, 3.8, 0.06], [0.1, 0.1, 0.1], solid=False),
                      box("WireA", [0, -1.35, 1.4], [0.04, 3.2, 0.04], [0.1, 0.1, 0.1], solid=False, rot=[-40, 0, 0]),
                      box("WireB", [0, -1.35, -1.4], [0.04, 3.2, 0.04], [0.1, 0.1, 0.1], solid=False, rot=[40, 0, 0])]},
        {"name": "Drop", "components": [{"type": "CraneLoad", "wires": "/Hook", "load": "/Load", "ground": DECK + 1.3,
                                         "reach": 3.6, "dust": "CrateExplosion"}]},
        target("Guard1", [-13.2, DECK, 21], "talking", "Gangway", "Run1", face=[0, 90, 0]),
        target("Guard2", [-10.8, DECK, 22.5], "talking", "Gangway", "Run2", face=[0, -90, 0]),
        target("Guard3", [-12, DECK, 22.1], "idle", "Gangway", "Run3", face=[0, 180, 0]),
        path("Run1", [[-13.2, DECK, 21], [-20, DECK, 19], [-28, DECK, 17.8]]),
        path("Run2", [[-10.8, DECK, 22.5], [-18, DECK, 20], [-28, DECK, 17.8]]),
        path("Run3", [[-12, DECK, 22.1], [-20, DECK, 21], [-28, DECK, 17.8]]),
        point("Gangway", [-28, DECK, 17.8])], v(SH_R, [-12, 13, 22]), aim=["Hook"], sky=sky("SkyMoonlit"), perch=roof_perch())
    L[8] = level("ShipLevel8", 21, ["Gunner1", "Gunner2"], [
        target("Gunner1", [-6, DECK, 17.2], "shoot", "Post1", soldier=True, face=[0, 180, 0]),
        target("Gunner2", [28, DECK, 17.2], "shoot", "Post2", soldier=True, face=[0, 180, 0]),
        point("Post1", [-6, DECK, 17.2]), point("Post2", [28, DECK, 17.2]),
        box("Sandbags1", [-6, DECK + 0.35, 16.6], [2.4, 0.7, 0.6], [0.6, 0.55, 0.4], "sand"),
        box("Sandbags2", [28, DECK + 0.35, 16.6], [2.4, 0.7, 0.6], [0.6, 0.55, 0.4], "sand")], v([10, 10.6, 1.4], [10, 9.6, 17]), sky=sky("SkyStorm"), perch=wall_perch((0.15, 0.35, 0.6), "metal", 5))
    L[9] = level("ShipLevel9", 6, ["Guard1", "Guard2"], [
        civilian("Prisoner1", [7, DECK, 23], "hostage", "Free1", face=[0, 180, 0], look={"shirtColor": [0.92, 0.48, 0.1, 1]}),
        civilian("Prisoner2", [9, DECK, 23.4], "hostage", "Free2", face=[0, 180, 0],
                 look={"shirtColor": [0.9, 0.9, 0.88, 1]}),
        civilian("Prisoner3", [8, DECK, 25], "hostage", "Free1", face=[0, 180, 0],
                 look={"shirtColor": [0.6, 0.6, 0.7, 1]}),
        path("Free1", [[7, DECK, 23], [-4, DECK, 20], [-18, DECK, 18]]),
        path("Free2", [[9, DECK, 23.4], [0, DECK, 21], [-18, DECK, 18.4]]),
        target("Guard1", [30, DECK, 22], "walking", "Prisoners", "GuardWalk1", soldier=True, kind="runner"),
        target("Guard2", [-14, DECK, 28], "walking", "Prisoners", "GuardWalk2", soldier=True, kind="runner"),
        path("GuardWalk1", [[30, DECK, 22], [28.5, DECK, 18.2], [20, DECK, 18.2], [14, DECK, 19.5], [10, DECK, 22]]),
        path("GuardWalk2", [[-14, DECK, 28], [-14, DECK, 30], [-9, DECK, 30], [-6, DECK, 28.5], [2, DECK, 25], [6, DECK, 24.5]]),
        point("Prisoners", [8, DECK, 23.5])], v([-29.4, 14, 24], [8, 9.4, 23]), sky=sky("SkyHaze"), perch=window_perch((0.85, 0.85, 0.82), "metal"))
    L[10] = level("ShipLevel10", 17, ["Barrel1", "Barrel2", "Barrel3"],
                  barrel("Barrel1", [-8, DECK + 0.5, 19], 4.0, ["Deck1"]) +
                  barrel("Barrel2", [2, DECK + 0.5, 27], 4.0) +
                  barrel("Barrel3", [30, DECK + 0.5, 20], 4.0) + [
        box("Deck1", [-8, DECK + 0.02, 19], [3, 0.04, 3], [0.2, 0.18, 0.15], solid=False),
        target("Guard1", [-16, DECK, 26], "idle", soldier=True, face=[0, 180, 0]),
        target("Guard2", [14, DECK, 18], "idle", soldier=True, face=[0, 180, 0])], v([60, 18, -8.6], [5, 9, 22]), sky=sky("SkyFog", fogDensity=0.006), perch=roof_perch())
    return L


# ---------------------------------------------------------------- destroyed city levels

CT_C = [0, 10, -8.8]
CT_L = [-26, 17, -4.3]
FRONT = [0, 0, 4]
# beside the burnt car in the avenue (its east side), where the family of level 7 shelters
CAR_SIDE = [6.4, 0, 24]


def ct_levels():
    L = {}

    def horde(names, starts, walk, hurts=True, dest="Front", damage=25.0, via=None):
        out = []
        for i, (n, s) in enumerate(zip(names, starts)):
            goal = [FRONT[0] + (i - 1) * 1.6, 0, FRONT[2]]
            pts = [s] + ([via[i]] if via else []) + [[s[0] * 0.5, 0, (s[2] + FRONT[2]) * 0.5]]
            out += zombie(n, s, n + "Way", n + "Goal", i, walk=walk, damage=damage, hurts=hurts)
            out += [path(n + "Way", pts + [goal]), point(n + "Goal", goal)]
        return out

    L[1] = level("CityLevel1", 0, ["Zombie1", "Zombie2", "Zombie3"],
                 horde(["Zombie1", "Zombie2", "Zombie3"], [[-12, 0, 44], [4, 0, 52], [16, 0, 40]], 0.8),
                 v(CT_C, [0, 0, 40]), sky=sky("SkyOvercast", horizon=[0.55, 0.5, 0.44], fogDensity=0.008), perch=roof_perch())
    L[2] = level("CityLevel2", 2, ["Zombie"], [
        civilian("Man", [14, 0, 30], "hostage", "ManRun", face=[0, -90, 0], look={"shirtColor": [0.2, 0.45, 0.6, 1], "body": "man"}),
        path("ManRun", [[14, 0, 30], [6, 0, 20], [0, 0, 10]]),
        point("ManSpot", [14, 0, 30])] +
        zombie("Zombie", [-12, 0, 54], "ZombieWay", "ManSpot", 1, walk=0.9, hurts=False) +
        [path("ZombieWay", [[-12, 0, 54], [-4, 0, 46], [6, 0, 38], [13.2, 0, 30.6]])], v([-18.2, 5, 20], [6, 0, 40]), sky=sky("SkyDusk"), perch=window_perch((0.62, 0.5, 0.4), "windows"))
    L[3] = level("CityLevel3", 0, ["Zombie1", "Zombie2", "Zombie3"],
                 horde(["Zombie1", "Zombie2", "Zombie3"], [[-20, 0, 36], [-2, 0, 44], [20.5, 0, 34]], 1.1),
                 v(CT_L, [0, 0, 30]), sky=sky("SkyFog"), perch=roof_perch())
    L[4] = level("CityLevel4", 2, ["Zombie1", "Zombie2"], [
        civilian("Citizen", [24, 5, 20], "idle", face=[0, -90, 0], look={"shirtColor": [0.8, 0.3, 0.4, 1], "body": "man"}),
        point("Door", [17.2, 0, 16])] +
        zombie("Zombie1", [-6, 0, 44], "Way1", "Door", 0, walk=0.9, hurts=False) +
        zombie("Zombie2", [10, 0, 52], "Way2", "Door", 2, walk=0.85, hurts=False) +
        [path("Way1", [[-6, 0, 44], [2, 0, 34], [10, 0, 24], [17.2, 0, 16]]),
         path("Way2", [[10, 0, 52], [14, 0, 40], [15.5, 0, 28], [17.2, 0, 16]])], v([-12, 8.6, 6], [16, 2, 22]), sky=sky("SkyGolden", [14, -40, 0]), perch=roof_perch((0.4, 0.38, 0.35)))
    herd = ["Zombie%d" % i for i in range(1, 6)]
    herd_parts = []
    for i, n in enumerate(herd):
        s = [40 + 1.6 * i, 0, 34.8 + (i % 2) * 1.2]  # in the street north of the house
        goal = [(i - 2) * 1.2, 0, FRONT[2]]
        herd_parts += zombie(n, s, n + "Way", n + "Goal", i, walk=0.9)
        # by the barrel, the first two a little apart, so they pass the burnt car on either side
        by = [8 + 1.4 * i + (-1.5, 2.5, 0, 0, 0)[i], 0, 30.4 + (i % 2) + (0.5, -1.0, 0, 0, 0)[i]]
        herd_parts += [path(n + "Way", [s, by, [(i - 2) * 1.5, 0, 14], goal]),
                       point(n + "Goal", goal)]
    L[5] = level("CityLevel5", 0, herd, herd_parts + barrel("Fuel", [8, 0.5, 31.4], 5.0),
                 v([-8, 7.6, 61.2], [12, 0, 31]), aim=["Fuel"], sky=sky("SkyNight", windowGlow=[0.3, 0.1, 0.03]), perch=roof_perch((0.5, 0.42, 0.36), "bricks"))
    L[6] = level("CityLevel6", 2, ["Zombie1", "Zombie2"], [
        civilian("Runner1", [-10, 0, 20], "running", "Refuge", moving=True, look={"shirtColor": [0.3, 0.5, 0.25, 1]}),
        civilian("Runner2", [-12, 0, 22], "running", "Refuge", moving=True, look={"shirtColor": [0.6, 0.55, 0.2, 1]}),
        path("Refuge", [[-10, 0, 20], [-16, 0, 13], [-16.5, 0, 24], [-9, 0, 27]], loop=True),
        point("Shelter", [-17.6, 0, 18])] +
        zombie("Zombie1", [12, 0, 44], "Chase1", "Shelter", 0, walk=1.0, hurts=False) +
        zombie("Zombie2", [20, 0, 40], "Chase2", "Shelter", 1, walk=1.05, hurts=False) +
        [path("Chase1", [[12, 0, 44], [2, 0, 34], [-8, 0, 24], [-17.6, 0, 18]]),
         path("Chase2", [[20, 0, 40], [8, 0, 30], [-6, 0, 22], [-17.6, 0, 18]])], v([8, 2.6, 6], [-8, 0, 28]), sky=sky("SkyNoon", [60, 150, 0], horizon=[0.75, 0.7, 0.6], fogDensity=0.01), perch=wall_perch((0.4, 0.38, 0.35), "concrete", 5))
    family = [civilian("Mother", [5.6, 0, 22.8], "hostage", face=[0, 180, 0],
                       look={"shirtColor": [0.7, 0.2, 0.4, 1], "body": "woman", "outfit": "dress"}),
              civilian("Father", [6.2, 0, 24.6], "hostage", face=[0, 200, 0], look={"shirtColor": [0.3, 0.4, 0.6, 1], "body": "man"}),
              civilian("Child", [5.4, 0, 25.8], "hostage", face=[0, 160, 0], look={"shirtColor": [0.9, 0.8, 0.2, 1], "height": 1.3}),
              point("Car", CAR_SIDE)]
    pack = []
    for i, s in enumerate([[-14, 0, 44], [18, 0, 46], [28, 0, 28], [-17.6, 0, 10]]):
        n = "Zombie%d" % (i + 1)
        pack += zombie(n, s, n + "Way", "Car", i, walk=0.9, hurts=False)
        # the family stands on the car's east side; those from the west go round its ends
        ways = [s, [(s[0] + 4) / 2, 0, (s[2] + 24) / 2]]
        if s[0] < 4:
            ways.append([5.8, 0, 28.6 if s[2] > 24 else 19.4])
        last = ways[-1]
        pack.append(path(n + "Way", ways + [[round(CAR_SIDE[0] + (last[0] - CAR_SIDE[0]) * 0.05, 2), 0,
                                             round(CAR_SIDE[2] + (last[2] - CAR_SIDE[2]) * 0.05, 2)]]))
    L[7] = level("CityLevel7", 16, ["Zombie%d" % i for i in range(1, 5)], family + pack, v([26, 18, -4], [4, 0, 26]), sky=sky("SkyDawn"), perch=roof_perch((0.45, 0.42, 0.38), "bricks"))
    gather = []
    names = ["Zombie%d" % i for i in range(1, 7)]
    for i, n in enumerate(names):
        bx, bz = (-6, 28) if i < 3 else (8, 34)
        s = [bx - 22 + 6 * i, 0, bz + 11] if i < 3 else [bx + 6 + 3 * (i - 3), 0, bz + 22]
        goal = [(i - 2.5) * 1.2, 0, FRONT[2]]
        gather += zombie(n, s, n + "Way", n + "Goal", i, walk=0.85)
        # the eastern three pass east of the burnt car in the avenue
        gather += [path(n + "Way", [s, [bx + (i % 3 - 1) * 1.4, 0, bz + 1.2], [bx * 0.5 + (1 if bx > 0 else 0), 0, 14],
                                    goal]),
                   point(n + "Goal", goal)]
    L[8] = level("CityLevel8", 0, names, gather + barrel("Fuel1", [-6, 0.5, 28], 5.0) +
                 barrel("Fuel2", [8, 0.5, 34], 5.0), v([0, 5.5, -7.5], [2, 0, 32]), aim=["Fuel1", "Fuel2"], sky=sky("SkyOvercast", [40, 200, 0], horizon=[0.4, 0.36, 0.33], zenith=[0.3, 0.3, 0.32], fogDensity=0.012), perch=window_perch((0.45, 0.42, 0.38), "concrete"))
    L[9] = level("CityLevel9", 0, ["Boss"],
                 zombie("Boss", [4, 0, 64], "BossWay", "Front", 0, walk=0.7, hurry=1.0, damage=100.0, boss=True) +
                 [path("BossWay", [[4, 0, 64], [-6, 0, 48], [4, 0, 32], [0, 0, 16], FRONT]), point("Front", FRONT)],
                 v([-19.0, 8.2, 43], [4, 0, 38]), sky=sky("SkyHaze", horizon=[0.7, 0.5, 0.36], zenith=[0.4, 0.36, 0.36]),
                 perch=window_perch((0.55, 0.52, 0.47), "windows"))
    return L


# ---------------------------------------------------------------- scenes

# A region level's end screens lead back to its board; playing it again is restart's job.
REGION_SCREENS = {"Complete/Box/Title/Text": {"text": "LEVEL COMPLETE"},
                  "Complete/Box/MainMenuButton/Label/Text": {"text": "BACK"},
                  "Complete/Box/PlayAgainButton/object": {"active": False},
                  "Failed/Box/Title/Text": {"text": "LEVEL FAILED"},
                  "Failed/Box/MainMenuButton/Label/Text": {"text": "BACK"}}
RIG = [{"name": "Player", "template": "SniperRig"}, {"name": "BulletTarget", "template": "BulletTarget"},
       {"name": "ChaseCamera", "template": "ChaseCamera"}, {"name": "Audio", "template": "MissionAudio"},
       {"name": "HudCanvas", "template": "MissionHud"},
       {"name": "ScreenCanvas", "template": "MissionScreens", "set": REGION_SCREENS}]
# The display's tutorial buttons name the chapter's tutorial; here it never wakes.
TUTORIAL = {"name": "Missions", "children": [{"name": "Mission1", "active": False, "children": [
    {"name": "Tutorial", "components": [{"type": "TutorialScript"}]}]}]}


def level_scene(region, place_name, prefix, levels):
    mission = json.load(open(os.path.join(SCENES, "Mission.json")))
    general = copy.deepcopy(next(o for o in mission["objects"] if o["name"] == "General"))
    g = general["components"][0]
    g["region"] = region
    g["levels"] = ["/Levels/%s%d" % (prefix, n) for n in sorted(levels)]
    for k in ("m25", "m29_1", "m29_2"):
        g.pop(k, None)
    levels_obj = {"name": "Levels",
                  "children": [{"template": "%s%d" % (prefix, n), "name": "%s%d" % (prefix, n), "active": False}
                               for n in sorted(levels)]}
    return {"objects": [general, {"template": place_name, "name": "World"}] + copy.deepcopy(RIG) +
            [TUTORIAL, levels_obj]}


def main():
    global OUT
    parser = argparse.ArgumentParser(description="Writes the region levels' scene data.")
    parser.add_argument("--out", default=SCENES, help="the folder to write scenes/ into (default: the repository's)")
    OUT = parser.parse_args().out
    write("templates/TrainYard.json", train_yard())
    write("templates/Harbour.json", harbour())
    write("templates/Ruins.json", ruins())
    for prefix, levels in (("TrainYardLevel", ty_levels()), ("ShipLevel", sh_levels()), ("CityLevel", ct_levels())):
        for n, lv in levels.items():
            write("templates/%s%d.json" % (prefix, n), lv)
    write("StationLevels.json", level_scene(1, "TrainYard", "TrainYardLevel", ty_levels()))
    write("ShipLevels.json", level_scene(2, "Harbour", "ShipLevel", sh_levels()))
    write("CityLevels.json", level_scene(3, "Ruins", "CityLevel", ct_levels()))


if __name__ == "__main__":
    main()
