#!/usr/bin/env python3
"""Writes the world database files of the data folder: localities, racecourses with their course
folders, studs, stables, jockeys, trainers, owners, tipsters, season schedules, colt and filly
names and the name-generation lists.

Every person and horse name is invented from syllables and word lists of our own; racecourse
and place names are real. The output is deterministic (a fixed seed), so the files it writes
are checked in and a run over an unchanged generator changes nothing.

Usage: worldgen.py [data folder]   (default: the repository's data/)
"""

import os
import random
import sys

from courses import FR, GB, IRE, USA

SEED = 1985
CRLF = "\r\n"

# region folder, name, short name, adjective, courses, sizes, naming style, localities numbers
REGIONS = [
    ("GB", "Great Britain", "(GB)", "(Brit)", GB, "gb"),
    ("FR", "France", "(FR)", "(Fr)", FR, "fr"),
    ("USA", "United States", "(USA)", "(Am)", USA, "us"),
    ("IRE", "Ireland", "(IRE)", "(Ir)", IRE, "ie"),
]

# People per region: flat and jumps jockeys, trainers and owners; studs. Every region can be
# the home region, which needs at least 20 jockeys in each section (the apprentices).
SIZES = {
    "GB": dict(jockeys=(70, 50), trainers=(90, 60), owners=(160, 90), studs=25),
    "FR": dict(jockeys=(40, 30), trainers=(50, 30), owners=(100, 60), studs=15),
    "USA": dict(jockeys=(45, 25), trainers=(55, 25), owners=(110, 40), studs=20),
    "IRE": dict(jockeys=(45, 35), trainers=(55, 40), owners=(110, 70), studs=15),
}
HOME_OWNERS = (230, 130)           # db/_owners.db, the home region's owners
PLAYER_STABLES = 12                # stables beyond the AI trainers (players take them)
HORSE_NAMES_PER_SEX = 3600         # colts.db and fillies.db
GENERATOR_NAMES_PER_SEX = 800     # _ndgen lists
SILK_COLOURS = 82

# Seasons by region: flat (start, end), jumps (start, end); day of the year, 365-day calendar.
SEASONS = {
    "GB": ((81, 312), (121, 115)),
    "FR": ((60, 330), (60, 335)),
    "USA": ((1, 365), (90, 320)),
    "IRE": ((74, 312), (121, 115)),
}

FIRST_NAMES = {
    "gb": "Adam Alan Alfie Amy Andrew Anna Archie Ben Beth Callum Carl Charlie Chloe Colin Dan Daisy David "
          "Dean Eddie Ella Emma Ethan Finn Fred Freya George Grace Greg Harry Hattie Henry Holly Ian Isla "
          "Jack Jake James Jamie Jess Joe Josh Kate Kieran Laura Leo Lewis Liam Lily Lucy Luke Mark Martin "
          "Matt Megan Mia Molly Ned Neil Nick Olly Oscar Paul Pete Phil Poppy Rachel Rob Rosie Ross Ryan "
          "Sam Sarah Scott Sean Simon Sophie Steve Tim Tom Toby Will Zoe".split(),
    "fr": "Adrien Alain Alexis Antoine Bastien Benoit Camille Cedric Chloe Claire Damien Denis Elise "
          "Emile Fabien Florent Gael Gilles Hugo Jules Julien Laure Leon Lucas Luc Manon Marc Mathieu "
          "Maxime Nadia Nicolas Olivier Pascal Pierre Remi Romain Sacha Simon Sylvain Theo Thibault "
          "Thierry Valentin Xavier Yann Yves".split(),
    "us": "Aaron Alex Austin Blake Brad Brandon Brett Carlos Chad Chase Cody Cole Dale Dallas Derek Dylan "
          "Eli Emily Eric Gabe Grant Hunter Javier Jay Jenna Jesse Joel Jordan Jose Julio Kayla Kyle Logan "
          "Luis Mason Miguel Nate Owen Ramon Reed Rico Ruben Shane Tanner Tara Travis Trent Tyler Wade "
          "Wyatt".split(),
    "ie": "Aidan Aoife Barry Brendan Brian Cathal Ciara Cian Colm Conor Cormac Darragh Declan Donal Eamon "
          "Eoin Fergal Fiona Gavin Jarlath Kevin Liam Niall Niamh Noel Oisin Padraig Paddy Ronan Rory "
          "Seamus Shane Siobhan Tadhg Tiernan".split(),
}

SURNAME_HEADS = {
    "gb": "Ash Bram Brack Cal Carrow Dun Ebb Fell Fen Gar Grims Hal Harl Hask Ing Kel Kirr Lang Lunn Mor Nor "
          "Oak Pem Quen Rad Rook Sel Skel Stam Thorn Tull Ulver Vane Wex Whit Yar Yell".split(),
    "fr": "Beau Bel Bois Cham Char Dela Dur Fon Gar Lam Lav Mar Mont Pel Ray Roch Sau Tour Vall Ver Vill".split(),
    "us": "Bar Buck Car Cold Craw Dal Dar Fair Gran Hol Kin Lock Mad Mer Pres Red Sum Tal Tar Wel Win".split(),
    "ie": "Bran Cahan Carr Dow Fal Gall Hann Kean Kill Lon Mal Mul Nev Quin Rour Shan Tier Tool".split(),
}
SURNAME_TAILS = {
    "gb": "bury combe croft dale garth holm ing ley mere ridge stow thwaite wick worth cott bourne".split(),
    "fr": "ard elle ier ille aux ignac ourt ais enne ot eux arde".split(),
    "us": "ton ford well stead mont ridge field ley worth wick land by".split(),
    "ie": "agh ahan ane aney ey igan ion ogue ery ally".split(),
}

HORSE_WORDS_A = ("Amber Ancient Arctic Autumn Azure Bold Brave Bright Bronze Calm Candid Cobalt Copper Crimson "
                 "Crystal Dancing Daring Distant Dusky Early Eastern Emerald Endless Evening Fearless Fiery "
                 "Flying Foggy Frosty Gallant Gentle Gilded Golden Grand Hidden High Hollow Humble Icy Idle "
                 "Iron Ivory Jade Jolly Jubilant Keen Kindly Last Late Lone Lucky Lunar Magic Merry Midnight "
                 "Misty Modest Morning Mystic Noble Northern Olden Open Pale Proud Quick Quiet Rapid Restless "
                 "Rising Roving Royal Ruby Rustic Sable Scarlet Secret Shady Silent Silver Silken Smoky Solar "
                 "Southern Spare Stormy Summer Sunny Swift Tawny Tidal Timely Twilight Velvet Violet Wandering "
                 "Western Wild Windy Winter Wise Young Zesty").split()
HORSE_WORDS_B = ("Admiral Anchor Arrow Ballad Banner Baron Beacon Bell Blossom Bramble Breeze Brook Canyon "
                 "Captain Castle Cavalier Charm Chorus Cipher Citadel Clover Comet Compass Coral Crest Crown "
                 "Dancer Dawn Delta Dream Drummer Echo Ember Empire Envoy Falcon Fable Feather Fern Fiddler "
                 "Flame Flight Forest Fortune Fountain Galleon Garland Glacier Glory Harbour Harvest Haven "
                 "Hawk Heather Herald Horizon Island Jester Journey Jewel Kestrel Knight Lagoon Lantern Legend "
                 "Lily Lion Magnet Mariner Meadow Melody Meteor Mirage Monarch Motive Nomad Oasis Orchid "
                 "Paragon Pilgrim Pioneer Piper Prairie Prince Promise Quest Rambler Ranger Raven Rebel "
                 "Rhythm Ripple River Rocket Rover Saga Sailor Sapphire Sentinel Shadow Signal Sonnet Spark "
                 "Spirit Star Storm Summit Symphony Tempest Thistle Thunder Tide Topaz Trail Treasure "
                 "Tribune Valley Venture Voyager Warden Whisper Willow Wizard Zephyr").split()
FILLY_WORDS_B = ("Angel Aria Belle Blossom Bride Cameo Charm Countess Daisy Damsel Diva Duchess Elegy Empress "
                 "Fairy Fancy Flora Gem Grace Harmony Heiress Iris Jewel Lady Lark Lass Lily Lullaby Maiden "
                 "Melody Mistress Muse Nymph Opal Orchid Pearl Petal Poppy Princess Queen Rose Serenade "
                 "Siren Sonata Sparrow Swan Tiara Treasure Tulip Velvet Venus Violet Willow").split()

STABLE_WORDS = ("Ashgrove Beechwood Birchfield Blackthorn Bramley Brookside Chalkhill Clearwater Cloverdale "
                "Copperfield Cranmoor Deepdene Downside Elmhurst Fairholme Fernlea Foxcote Glenmore Greystones "
                "Hawthorn Heathfield Highclere Hillcrest Hollybush Kingsmead Larkrise Longmeadow Maplewood "
                "Meadowbank Millbrook Moorland Northcroft Oakdene Old Rectory Parkside Pinewood Primrose "
                "Ravenscroft Redgate Ridgeway Riverside Rosehill Sandpit Seven Oaks Silverdale Southview "
                "Springfield Stonebridge Sunnyside Thornbury Three Elms Valley View Westfield Whitegates "
                "Willowbrook Windmill Woodlands Yew Tree").split(" ")
STABLE_KINDS = "Lodge House Stables Farm Yard Court Manor Barn Hall".split()
STUD_WORDS = ("Ardmore Ballymore Barrowfield Castlemaine Coolmore Crestwood Dunmore Eastwell Fairfield "
              "Glenview Greenmount Harwood Hillside Kilbride Lakeside Lanwades Mountain View Newlands "
              "Oakgrove Oldtown Parkhill Rathbarry Ridgewood Rosedale Summerhill Sunnyhill Thistledown "
              "Westbury Whitehall Woodford").split(" ")

TIPSTER_COLUMNS = [
    "Backs the market leader when the money talks.",
    "Reads the form book from cover to cover.",
    "Always hunting for a price worth taking.",
    "Trusts the clock and nothing else.",
    "Follows the stables in form.",
]

LAYOUT_WORDS = {
    "T1": "cc_flatTurf1", "T2": "cc_flatTurf2", "T3": "cc_flatTurf3", "D1": "cc_dirt1", "D2": "cc_dirt2",
    "H1": "cc_hurdles1", "H2": "cc_hurdles2", "J1": "cc_jumps1", "J2": "cc_jumps2", "X": "cc_jumpsCc",
}
LAYOUT_MAX_DISTANCE = {"T1": 20, "T2": 16, "T3": 14, "D1": 16, "D2": 12, "H1": 26, "H2": 24, "J1": 33,
                       "J2": 29, "X": 30}
FENCE_WORDS = ["EASY", "NORMAL", "NORMAL", "STIFF"]

# The folder every course redirects to until the course tools build real course folders.
REDIRECT_FOLDER = "Generic_Oval"
REDIRECT_MAP = "oval"


def write_lines(path, lines):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", newline="", encoding="latin-1") as f:
        for line in lines:
            f.write(line + CRLF)


class Names:
    """Invented names, each handed out once across the whole data set."""

    def __init__(self, rng):
        self.rng = rng
        self.used = set()

    def person(self, style):
        for _ in range(10000):
            first = self.rng.choice(FIRST_NAMES[style])
            surname = self.rng.choice(SURNAME_HEADS[style]) + self.rng.choice(SURNAME_TAILS[style])
            if style == "ie" and self.rng.random() < 0.25:
                surname = self.rng.choice(["O'", "Mac"]) + surname
            name = f"{first} {surname}"
            if len(name) <= 30 and name.lower() not in self.used:
                self.used.add(name.lower())
                return name
        raise RuntimeError("ran out of person names")

    def from_words(self, first_words, second_words, limit=30):
        for _ in range(100000):
            name = f"{self.rng.choice(first_words)} {self.rng.choice(second_words)}"
            if len(name) <= limit and name.lower() not in self.used:
                self.used.add(name.lower())
                return name
        raise RuntimeError("ran out of word names")

    def renamed(self, name, old_suffix, new_suffix, course, rng):
        """The name with its last words said anew, another word of the races' list where that is taken."""
        candidate = name[:len(name) - len(old_suffix)] + new_suffix
        while candidate.lower() in self.used:
            candidate = f"{course} {rng.choice(RACE_WORDS)} {new_suffix}"
        self.used.add(candidate.lower())
        return candidate


def map_point(region, lat, lon):
    """Map units per region: a rough plate projection of the region's own area."""
    if region == "USA":
        return int((lon + 125) * 10), int((50 - lat) * 20)
    if region == "FR":
        return int((lon + 5) * 60), int((51.5 - lat) * 80)
    if region == "IRE":
        return int((lon + 11) * 120), int((55.5 - lat) * 160)
    return int((lon + 6.5) * 80), int((59 - lat) * 90)


def racecourses(region, courses, rng):
    lines = []
    for name, direction, shape, profile, straight, draw, layouts, (lat, lon) in courses:
        x, y = map_point(region, lat, lon)
        for code in layouts.split():
            lines.append(f"<NAME>{name}")
            lines.append(f"<SUBCOURSE>{LAYOUT_WORDS[code]}")
            lines.append(f"<MAXDIST>{LAYOUT_MAX_DISTANCE[code]}")
            lines.append(f"<CDIR>{direction}")
            lines.append(f"<CDESC>{shape}")
            if code.startswith("D"):
                lines.append("<FLOODL>")
            if code[0] in "TD" and straight:
                lines.append(f"<STRMAXDIST>{straight}")
            if code[0] in "TD" and draw:
                lines.append(f"<DRAW>{draw}")
            if code[0] in "HJX":
                lines.append(f"<FENCESD>{rng.choice(FENCE_WORDS)}")
            if profile:
                lines.append(f"<CPROFILE>{profile}")
            lines.append(f"<WORLDC>{x},{y}")
        lines.append("")
    return lines


def course_folders(root, region, courses):
    for name, *_ in courses:
        write_lines(os.path.join(root, "3D", "courses", f"{region}_{name}", "redirect.txt"),
                    [REDIRECT_FOLDER, REDIRECT_MAP])


def jockeys(names, style, counts, rng):
    lines = []
    flat, jumps = counts
    section_names = ([], [])
    for section, count in enumerate((flat, jumps)):
        if section == 1:
            lines.append("_j")
        for i in range(count):
            name = names.person(style)
            section_names[section].append(name)
            kind = rng.random()
            if kind < 0.1 and i > 0:
                lines.append("_weights_no")
                lines.append(name)
            elif kind < 0.15:
                lines.append(name)   # no weight line: the loader draws one
            else:
                lines.append(name)
                if section == 0:
                    stones, pounds = rng.choice([(7, 10), (7, 12), (8, 0), (8, 2), (8, 4), (8, 6), (8, 9), (9, 0)])
                else:
                    stones, pounds = rng.choice([(9, 7), (9, 10), (10, 0), (10, 2), (10, 4), (10, 7)])
                lines.append(f"{stones},{pounds}")
    return lines, section_names


def people(names, style, counts, jockey_names, rng, marker="_jumps"):
    """Trainers or owners: name lines with optional "colour,jockey" detail lines."""
    lines = []
    for section, count in enumerate(counts):
        if section == 1:
            lines.append(marker)
        free = list(jockey_names[section]) if jockey_names else []
        rng.shuffle(free)
        for _ in range(count):
            lines.append(names.person(style))
            r = rng.random()
            if r < 0.3 and free:
                lines.append(f"{rng.randint(1, SILK_COLOURS)},{free.pop()}")
            elif r < 0.6:
                lines.append(f"{rng.randint(1, SILK_COLOURS)},")
            elif r < 0.7:
                lines.append("0,")
    return lines


def stables(names, count, region, courses, rng):
    lines = []
    for _ in range(count):
        lines.append(names.from_words(STABLE_WORDS, STABLE_KINDS))
        _, _, _, _, _, _, _, (lat, lon) = rng.choice(courses)
        x, y = map_point(region, lat + rng.uniform(-0.3, 0.3), lon + rng.uniform(-0.3, 0.3))
        lines.append(f"{x},{y}")
    return lines


def studs(names, count, region, courses, rng):
    lines = []
    for i in range(count):
        lines.append(names.from_words(STUD_WORDS, ["Stud", "Stud Farm", "Park Stud", "House Stud"]))
        lines.append(str(rng.choice([1500, 2500, 4000, 6000, 8000, 12000, 20000, 35000])))
        if i % 7 == 6:
            lines.append("none")
        else:
            _, _, _, _, _, _, _, (lat, lon) = rng.choice(courses)
            x, y = map_point(region, lat, lon)
            lines.append(f"{x},{y}")
    return lines


def tipsters(names, style, rng):
    lines = []
    for i in range(5):
        lines.append(names.person(style))
        lines.append(str([1, 3, 2, 3, 1][i]))
        lines.append(str(rng.randint(0, 3)))
        lines.append(TIPSTER_COLUMNS[i])
    return lines


def schedules(folder):
    (fs, fe), (js, je) = SEASONS[folder]
    out = {
        "_sched_f.db": ["[pool]0", "[fpoolperc]0", f"start={fs}", f"end={fe}"],
        "_sched_j.db": ["[pool]0", "[fpoolperc]0", f"start={js}", f"end={je}"],
        "_sched_fj.db": ["[pool]0", "[fpoolperc]0", "start=1", "end=365", f"start_flat={fs}", f"end_flat={fe}",
                         f"start_jmps={js}", f"end_jmps={je}"],
    }
    return out


MONTHS = ["January", "February", "March", "April", "May", "June", "July", "August", "September", "October",
          "November", "December"]
MONTH_DAYS = [31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31]
RACE_WORDS = ("Spring Summer Autumn Winter Silver Golden Crystal Emerald Sapphire Heritage Classic Coronation "
              "Jubilee Champion Centenary Meadow Riverside Lakeside Forest Harbour Castle Abbey Cathedral Beacon "
              "Lantern Oak Elm Willow Rose Thistle Shamrock Sunrise Evening Northern Southern Eastern Western "
              "Valley Downs Moor Heath Park Bridge Gate Tower Garden").split()
# Feature races per region: (flat, jumps) counts.
FEATURE_COUNTS = {"GB": (140, 90), "FR": (60, 30), "USA": (70, 8), "IRE": (70, 60)}
FLAT_TYPES = [("G1", 4, 250000), ("G2", 8, 120000), ("G3", 14, 70000), ("LISTED", 20, 40000),
              ("CONDITIONS", 10, 20000), ("H90", 12, 30000), ("H100", 10, 45000), ("H80", 8, 18000),
              ("MAIDEN", 8, 9000), ("LISTEDHCP", 6, 35000)]
JUMPS_TYPES = [("G1", 5, 150000), ("G2", 9, 80000), ("G3", 9, 50000), ("LISTED", 10, 30000),
               ("NOVICE", 12, 15000), ("H120", 12, 25000), ("H130", 8, 35000), ("JUVENILE", 5, 20000),
               ("NHF", 5, 10000), ("HUNTERCHASE", 3, 12000), ("NOVICEHCP", 6, 14000)]
FLAT_DISTANCES = [5, 6, 7, 8, 10, 12, 14, 16]
HURDLE_DISTANCES = [16, 17, 20, 21, 24]
FENCE_DISTANCES = [16, 20, 21, 24, 25, 26, 29, 32]
# A bumper runs on the hurdles course with nothing to jump, from about a mile and five furlongs to
# two miles and a half; a hunter chase over fences from two miles and a half.
BUMPER_DISTANCES = [13, 16, 16.5, 17, 20, 20.5]
HUNTER_DISTANCES = [20, 24, 25, 26, 26.5]


def season_months(start, end):
    """The months whose days lie within a season (which may wrap over the year's end)."""
    months = []
    day = 1
    for m, length in enumerate(MONTH_DAYS, start=1):
        first, last = day, day + length - 1
        inside = (start <= end and first >= start and last <= end) or (start > end and (first >= start or last <= end))
        if inside:
            months.append(m)
        day += length
    return months


def day_of_year(month, day):
    return sum(MONTH_DAYS[:month - 1]) + day


def fitting_venue(course, code, category, distance, layouts, fix):
    """The layout and trip a jumps race of the category is run over at the course: a hunter chase over
    fences, a juvenile race over hurdles, a bumper on the hurdles course (over fences where there is
    none) within a bumper's trips. The category changes only where the course has no such layout."""
    hurdles = [c for c in layouts if c[0] == "H"]
    fences = [c for c in layouts if c[0] in "JX"]
    if category == "HUNTERCHASE" and code[0] == "H":
        if not fences:
            return code, "NOVICE", distance
        return fences[0], category, fix.choice(HUNTER_DISTANCES)
    if category == "JUVENILE" and code[0] != "H":
        if not hurdles:
            return code, "NOVICE", distance
        return hurdles[0], category, fix.choice(HURDLE_DISTANCES)
    if category == "NHF":
        return (hurdles[0] if hurdles else code), category, fix.choice(BUMPER_DISTANCES)
    return code, category, distance


def feature_races(folder, courses, rng, jumps, count, names):
    """Feature races of one file with their schedule placements (month, day, course, name)."""
    layouts_of = {name: layouts.split() for name, *_rest, layouts, _pos in courses}
    # Its own draws, so that mending a race's venue leaves every later draw of the data set as it was.
    fix = random.Random(f"{SEED} {folder} {'jumps' if jumps else 'flat'}")
    (fs, fe), (js, je) = SEASONS[folder]
    months = season_months(js, je) if jumps else season_months(fs, fe)
    kinds = ("H", "J", "X") if jumps else ("T", "D")
    venues = [(name, code) for name, *_rest, layouts, _pos in courses for code in layouts.split() if code[0] in kinds]
    types = JUMPS_TYPES if jumps else FLAT_TYPES
    pool = [t for t, weight, _ in types for _ in range(weight)]
    prizes = {t: p for t, _, p in types}
    lines = []
    placements = []
    for _ in range(count):
        course, code = rng.choice(venues)
        category = rng.choice(pool)
        if jumps:
            distance = rng.choice(HURDLE_DISTANCES if code[0] == "H" else FENCE_DISTANCES)
            if rng.random() < 0.3:
                distance += 0.5
            drawn = code
            code, category, distance = fitting_venue(course, code, category, distance, layouts_of[course], fix)
            suffix = {"H": "Hurdle", "J": "Chase", "X": "Cross Country Chase"}[drawn[0]]
        else:
            distance = rng.choice(FLAT_DISTANCES)
            suffix = "Handicap" if category.startswith("H") or category == "LISTEDHCP" else rng.choice(["Stakes", "Cup", "Trophy"])
        name = names.from_words([course], [f"{w} {suffix}" for w in RACE_WORDS], limit=60)
        if jumps:
            # The name is drawn as for the layout first drawn, so that the draws after it stay
            # as they were, and then says what the race is.
            kind = "Bumper" if category == "NHF" else {"H": "Hurdle", "J": "Chase", "X": "Cross Country Chase"}[code[0]]
            if kind != suffix:
                name = names.renamed(name, suffix, kind, course, fix)
        month = rng.choice(months)
        day = rng.randint(1, MONTH_DAYS[month - 1])
        age = "3YOUP" if not jumps else "4YOUP"
        if category == "MAIDEN":
            age = rng.choice(["2YO", "3YO"])
        elif category == "JUVENILE":
            age = "4YO"
        elif category == "NHF":
            age = "4YO"
        elif not jumps and rng.random() < 0.2:
            age = rng.choice(["2YO", "3YO"])
        lines += [f"<NAME>{name}", f"<RACECOURSE>{course}:{LAYOUT_WORDS[code]}", f"<MONTH>{MONTHS[month - 1]}",
                  f"<PRIZE>{prizes[category]}", f"<DISTANCE>{distance}", f"<RACECATAG>{category}", f"<AGE>{age}"]
        if not jumps and rng.random() < 0.15:
            lines.append("<SEX>F")
        if category == "CONDITIONS":
            lines.append("<CONDITIONS>:maxwins=2")
        lines += ["<FORCEFIELD>none", f"<EXTFIELDSPEC>{'international' if category in ('G1', 'G1H') else 'home'}",
                  "<RTGLIMIT>0", ""]
        placements.append((month, day, course, name))
    return lines, placements


def schedule_entries(placements, start):
    """Schedule lines for placements, in season order from the season's first day."""
    def order(p):
        d = day_of_year(p[0], p[1])
        return (d - start) % 365
    lines = []
    for month, day, course, name in sorted(placements, key=order):
        lines += [f"{month},{day}", course, name]
    return lines


def horse_names(names, count, second_words):
    return [str(count)] + [names.from_words(HORSE_WORDS_A, second_words) for _ in range(count)]


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    data = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "data")
    db = os.path.join(data, "db")
    rng = random.Random(SEED)
    names = Names(rng)

    localities = []
    for folder, name, short, adjective, courses, style in REGIONS:
        localities += [f"{name},{short},{adjective}", "100,0,100,1", "0,0", "0,0,0,0"]
        sizes = SIZES[folder]
        region_db = os.path.join(db, folder)
        write_lines(os.path.join(region_db, "racecourses.db"), racecourses(folder, courses, rng))
        course_folders(data, folder, courses)
        jockey_lines, jockey_names = jockeys(names, style, sizes["jockeys"], rng)
        write_lines(os.path.join(region_db, "_jockeys.db"), jockey_lines)
        write_lines(os.path.join(region_db, "_trainers.db"),
                    people(names, style, sizes["trainers"], jockey_names, rng))
        write_lines(os.path.join(region_db, "_owners.db"), people(names, style, sizes["owners"], jockey_names, rng))
        trainer_count = sum(sizes["trainers"])
        write_lines(os.path.join(region_db, "_stables.db"),
                    stables(names, trainer_count + PLAYER_STABLES, folder, courses, rng))
        write_lines(os.path.join(region_db, "_studs.db"), studs(names, sizes["studs"], folder, courses, rng))
        write_lines(os.path.join(region_db, "_tipstersukx.db"), tipsters(names, style, rng))
        flat_count, jumps_count = FEATURE_COUNTS[folder]
        flat_lines, flat_places = feature_races(folder, courses, rng, False, flat_count, names)
        jumps_lines, jumps_places = feature_races(folder, courses, rng, True, jumps_count, names)
        write_lines(os.path.join(region_db, "featureraces_flat.db"), flat_lines)
        write_lines(os.path.join(region_db, "featureraces_jumps.db"), jumps_lines)
        (fs, _fe), (js, _je) = SEASONS[folder]
        entries = {"_sched_f.db": schedule_entries(flat_places, fs), "_sched_j.db": schedule_entries(jumps_places, js),
                   "_sched_fj.db": schedule_entries(flat_places + jumps_places, 1)}
        for file_name, lines in schedules(folder).items():
            write_lines(os.path.join(region_db, file_name), lines + entries[file_name])
        if folder == "GB":
            home_jockeys = jockey_names
    localities.append("*")
    write_lines(os.path.join(db, "localities.db"), localities)
    write_lines(os.path.join(db, "_owners.db"), people(names, "gb", HOME_OWNERS, home_jockeys, rng))

    write_lines(os.path.join(db, "colts.db"), horse_names(names, HORSE_NAMES_PER_SEX, HORSE_WORDS_B))
    write_lines(os.path.join(db, "fillies.db"), horse_names(names, HORSE_NAMES_PER_SEX, FILLY_WORDS_B))
    write_lines(os.path.join(db, "_ndgen", "c.db"),
                [names.from_words(HORSE_WORDS_A, HORSE_WORDS_B) for _ in range(GENERATOR_NAMES_PER_SEX)])
    write_lines(os.path.join(db, "_ndgen", "f.db"),
                [names.from_words(HORSE_WORDS_A, FILLY_WORDS_B) for _ in range(GENERATOR_NAMES_PER_SEX)])


if __name__ == "__main__":
    main()
