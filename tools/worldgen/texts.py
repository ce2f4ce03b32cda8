#!/usr/bin/env python3
"""Writes the plain model texts data/texts/menu_<region>.txt: 1321 lines, line n holding model
text n. The build shifts and packs each into db/menu_<region>.db (tools/packtexts).

The wording is ours. Numbers with a fixed meaning get their text from the tables below; the
run-comment phrases cycle through a list of race-reading phrases; the rest carry short neutral
texts so that no number the code asks for is missing.

Usage: texts.py [data folder]
"""

import os
import sys

SLOTS = 1321
# The money prefix of each home region's amounts.
MONEY_PREFIX = {1: "\u00a3", 2: "EUR ", 3: "$", 4: "EUR "}

FIXED = {
    0: "None",
    3: "No ride",
    16: "Stake too small",
    18: "Too few runners",
    19: "Turf", 20: "All weather", 21: "Dirt",
    22: "Flat", 23: "Fences", 24: "Hurdles",
    # Going names for codes 1..10, full and short.
    36: "Heavy", 37: "Soft", 38: "Good to Soft", 39: "Good", 40: "Good to Firm", 41: "Firm",
    42: "Hard", 43: "Slow", 44: "Standard", 45: "Fast",
    46: "Hvy", 47: "Sft", 48: "GS", 49: "Gd", 50: "GF", 51: "Fm", 52: "Hd", 53: "Slw", 54: "Std",
    55: "Fst",
    # Going preferences 1..7.
    56: "Heavy ground", 57: "Soft ground", 58: "Good to soft ground", 59: "Good ground",
    60: "Good to firm ground", 61: "Firm ground", 62: "Any ground",
    # The generated course description.
    63: "A ",
    64: "stiff, galloping", 65: "galloping, slightly undulating", 66: "galloping", 67: "flat",
    68: "undulating", 69: "stiff",
    70: " left-handed", 71: " right-handed", 72: " figure-of-eight",
    73: " all-weather track", 74: " dirt track", 75: " turf track",
    76: " with a few minor undulations. ",
    77: "The finish is sharp. ", 78: "The finish is very sharp. ", 79: "The finish is testing. ",
    80: "The finish is very testing. ",
    81: "The last ", 82: " furlongs ", 83: "run on a long sharp stretch", 84: "come quickly after the turn",
    85: " and suit a handy horse. ", 86: " and suit a nippy horse that races prominently. ",
    87: " and run downhill. ", 88: " and run steeply downhill. ",
    89: "The last ", 90: " furlongs ", 91: "are a long uphill pull", 92: "rise to the line",
    93: " and test stamina. ", 94: " and find out any horse short of stamina. ",
    # Months.
    95: "January", 96: "February", 97: "March", 98: "April", 99: "May", 100: "June", 101: "July",
    102: "August", 103: "September", 104: "October", 105: "November", 106: "December",
    # Scale words.
    107: "Very poor", 108: "Poor", 109: "Below average", 110: "Average", 111: "Fair", 112: "Good",
    113: "Very good", 114: "Excellent", 115: "Outstanding", 116: "None",
    # Sexes 1..5.
    117: "Colt", 118: "Gelding", 119: "Horse", 120: "Filly", 121: "Mare",
    122: "Front runner", 123: "Prominent", 124: "Held up", 125: "Comes late",
    126: "Short head", 127: "Head", 128: "Distance", 129: "Dead heat",
    487: "Special conditions", 488: "Restricted race", 489: "Only one runner", 490: "Did not finish",
    496: "No comment", 497: "No time taken",
    # Race types 1..39.
    501: "Maiden", 502: "Handicap (0-60)", 503: "Handicap (0-65)", 504: "Handicap (0-70)",
    505: "Handicap (0-75)", 506: "Handicap (0-80)", 507: "Handicap (0-85)", 508: "Handicap (0-90)",
    509: "Handicap (0-95)", 510: "Handicap (0-100)", 511: "Handicap (0-105)", 512: "Handicap (0-110)",
    513: "Handicap (0-115)", 514: "Handicap (0-120)", 515: "Handicap (0-125)", 516: "Handicap (0-130)",
    517: "Handicap (0-135)", 518: "Handicap (0-140)", 519: "Handicap (0-145)", 520: "Handicap (0-150)",
    521: "Handicap (0-160)", 522: "Handicap (0-180)", 523: "Listed", 524: "Conditions", 525: "Group 3",
    526: "Group 2", 527: "Group 1", 528: "Claimer", 529: "Seller", 530: "Group 3 Handicap",
    531: "Group 2 Handicap", 532: "Group 1 Handicap", 533: "Listed Handicap", 534: "Novice",
    535: "Novice Handicap", 536: "Juvenile", 537: "Juvenile Handicap", 538: "National Hunt Flat",
    539: "Hunter Chase",
    # Age conditions 1..14.
    579: "2yo", 580: "3yo", 581: "4yo", 582: "5yo", 583: "2yo & 3yo", 584: "3yo & 4yo", 585: "3yo+",
    586: "4yo+", 587: "5yo+", 588: "6yo+", 589: "7yo+", 590: "8yo+", 591: "9yo+", 592: "10yo+",
    593: "Colts", 594: "Fillies", 595: "Colts & Geldings", 596: "Colts & Fillies", 597: "Fillies & Mares",
    598: "Mares", 599: "Open",
    600: "Class 1", 601: "Class 2", 602: "Class 3", 603: "Class 4", 604: "Class 5", 605: "Class 6",
    606: "Class 7", 607: "Top class", 608: "High class", 609: "Good class", 610: "Fair class",
    611: "Modest class", 612: "Low class", 613: "Lowest class",
    620: "Category", 621: "Level", 622: "Count", 623: "Races", 624: "Wins", 625: "Places",
    626: "Region not found", 630: "-",
    631: "Note", 632: "Keep an eye on", 633: "Worth a look", 634: "Needs time", 635: "Improving",
    636: "Well handicapped", 637: "Out of form", 638: "Progressive", 639: "Exposed",
    # Characters 0..7.
    643: "Genuine", 644: "Willing", 645: "Honest", 646: "Moody", 647: "Lazy", 648: "Keen",
    649: "Temperamental", 650: "Unknown",
    651: "Colt", 652: "Gelding", 653: "Horse", 654: "Filly", 655: "Mare",
    656: "Already booked for that race", 657: "Declines the ride", 658: "Booked at another meeting that day",
    659: "Rides under the other code",
    809: "Low", 810: "Below average", 811: "Average", 812: "Above average", 813: "High",
    822: "No draw bias", 825: "st", 826: "lb", 827: "lbs", 828: " lengths", 829: "f", 830: " miles",
    831: "Course winner", 832: "Distance winner", 833: "Going winner", 834: "Draw bias: ",
    835: " (low numbers favoured, strength ", 836: " (high numbers favoured, strength ",
    837: "No draw data",
    867: "Monday", 868: "Tuesday", 869: "Wednesday", 870: "Thursday", 871: "Friday", 872: "Saturday",
    873: "Sunday",
    884: "Paired", 885: "Not in foal", 886: "In foal", 887: "No pairing", 896: "Foal",
    897: "In top form", 898: "In great form", 899: "Very fit", 900: "Fit", 901: "Fairly fit",
    902: "Not fit", 903: "A little jaded", 904: "Needs a rest", 905: "Fresh and fit",
    906: "Fresh but needs work", 907: "Bright and eager", 908: "Fresh", 909: "A little tired",
    910: "Tired", 911: "Needs a break", 912: "Has had too many races", 913: "Hard to settle",
    914: "Win", 915: "Each way", 916: "Straight forecast", 917: "Reverse forecast",
    953: "New owner for %s", 954: "%s welcomes a new owner", 955: "%s has sent horses to %s.",
    957: "Trouble at %s", 958: "Quiet spell at %s", 959: "Good news from %s", 960: "A fine week at %s",
    961: "%s reports problems in the yard.", 962: "%s reports the yard in great heart.",
    963: "%s treated after the race", 966: "%s's horse was treated by the vet after the race.",
    967: "%s says the horse is recovering well.",
    1105: "The draw helped low numbers today", 1106: "Low numbers have been favoured",
    1107: "Front runners have done well", 1108: "Those racing up with the pace have been favoured",
    1109: "Horses held up have struggled", 1110: "Horses coming from off the pace have done well",
    1111: "Late finishers have been favoured", 1112: "The hold-up horses have come through",
    1114: "Races with a pacifier", 1115: "Could improve for gelding", 1116: "Needs a pacifier and gelding",
    1117: "Can be awkward at the start", 1118: "Tends to hang", 1119: "Idles in front",
    1120: "Goes better right-handed", 1121: "Goes better left-handed", 1122: "Has a breathing problem",
    1132: "The fences are easy. ", 1133: "The fences are of normal stiffness. ", 1134: "The fences are stiff. ",
    1255: "Grade",
    1289: "Slightly lame", 1290: "Lame", 1291: "Badly lame", 1292: "Cannot be turned out",
    1293: "No mail", 1319: "Next race: ", 1320: "Next race: none",
}

# Milestone titles 1297..1310.
for i, title in enumerate(["First runner", "First winner", "Ten winners", "Fifty winners", "Group winner",
                           "Group 1 winner", "Listed winner", "Big win", "Champion", "Full yard",
                           "First foal", "Big spender", "Lucky punter", "Millionaire"], start=1297):
    FIXED[i] = title

RUN_PHRASES = [
    "led", "made all", "made most", "prominent", "chased leaders", "tracked leaders", "in touch",
    "midfield", "held up", "in rear", "behind", "slowly away", "keen early", "pulled hard",
    "headway over two out", "ran on", "kept on", "stayed on", "one pace", "no extra", "weakened",
    "faded", "outpaced", "hung left", "hung right", "carried head high", "not clear run",
    "switched", "every chance", "ridden out", "driven out", "pushed out", "comfortably",
    "easily", "cosily", "all out", "just held on", "caught near finish", "beaten off",
    "never dangerous", "never nearer", "never a factor", "soon beaten", "tailed off", "eased",
    "jumped well", "jumped right", "jumped left", "mistake", "blundered", "fell", "unseated rider",
    "pulled up", "refused", "brought down", "clear last", "led last", "challenged",
    "upsides", "ran green",
]

RUN_COMMENT_RANGES = [(132, 485), (847, 857), (1134, 1256), (1314, 1318)]


def text_of(n, region):
    if n in FIXED:
        return FIXED[n]
    for first, last in RUN_COMMENT_RANGES:
        if first <= n <= last:
            return RUN_PHRASES[(n - first) % len(RUN_PHRASES)]
    if 540 <= n <= 578:
        return "Race"
    if n == 921:
        return MONEY_PREFIX[region]
    return f"Note {n}"


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    data = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "data")
    folder = os.path.join(data, "texts")
    os.makedirs(folder, exist_ok=True)
    for region in MONEY_PREFIX:
        with open(os.path.join(folder, f"menu_{region}.txt"), "w", newline="", encoding="latin-1") as f:
            for n in range(SLOTS):
                f.write(text_of(n, region) + "\r\n")


if __name__ == "__main__":
    main()
