#!/usr/bin/env python3
"""Writes the plain model texts data/texts/menu_<region>.txt: 1321 lines, line n holding model
text n. The build shifts and packs each into db/menu_<region>.db (tools/packtexts).

The wording is ours. Numbers with a fixed meaning get their text from the tables below, the
run-comment phrases from the phrase table by what the comment writer means by each number;
the run-comment numbers nothing writes carry spare phrases, and other numbers nothing asks
for read "Note <n>" so that no line is missing.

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
    497: "No time taken",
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
    1293: "No mail",
}

# Texts written into the files by hand before this generator knew them; kept as they stand.
KEPT = {
    7: 'The auction cannot take that horse: the house is full.',
    8: 'That horse is already in the auction; its reserve has been changed.',
    9: 'Your bid stands, but it is below the reserve.',
    10: 'Your bid must be higher than the current bid.',
    11: 'You cannot afford that bid.',
    12: 'Your stable is full: you cannot bid for this horse.',
    13: 'Bidding...',
    14: 'Going once...',
    15: 'Going twice...',
    829: 'f ',
    830: ' miles ',
    922: '%s withdrawn from the %s',
    923: '%s out of the %s',
    924: 'The %s favourite %s has been withdrawn from the %s %s at %s on %s. ',
    925: '%s, the %s favourite, will not run in the %s at %s on %s. ',
    926: '%s, trained by %s and priced at %s, has been taken out of the %s %s at %s on %s. ',
    927: '%s has withdrawn %s from the %s %s at %s on %s, where the horse was priced at %s. ',
    928: 'A %s outsider has been withdrawn from the %s at %s on %s. ',
    929: '%s has pulled %s out of the %s %s at %s on %s; the horse was a %s outsider. ',
    930: 'A %s chance is out of the %s %s at %s on %s. ',
    931: 'The %s chance is out of the %s %s at %s on %s: %s has withdrawn %s. ',
    932: '%i remain and the %s favourite is %s.',
    933: '%i remain with the %s joint favourites %s and %s.',
    934: '%i remain and the new %s favourite is %s.',
    935: '%i remain and the new %s joint favourites are %s and %s.',
    936: 'The favourite',
    937: '%s entered for the %s',
    938: '%s heads for the %s',
    939: '%s has entered %s for the %s %s at %s on %s, where the horse is priced at %s. ',
    940: '%s has been entered for the %s %s at %s on %s by %s and is priced at %s. ',
    941: '%s has entered the outsider %s for the %s %s at %s on %s; the horse is a %s chance. ',
    942: '%s, an outsider for the %s %s at %s on %s, has been entered by %s and is priced at %s. ',
    943: '%s has entered the fancied %s for the %s %s at %s on %s, where the horse is a short %s. ',
    944: '%s is well fancied for the %s %s at %s on %s after %s made the entry; the price is %s. ',
    945: '%s is favourite for the %s %s at %s on %s. Trained by %s, the horse is priced at %s among %i entries.',
    946: '%s heads the betting for the %s %s at %s on %s. The %s runner is a %s chance among %i entries.',
    947: 'There are %i entries so far.',
    948: '%i set for the %s',
    949: '%i runners are set for the %s %s at %s on %s. ',
    950: 'The %s %s at %s on %s has attracted %i runners. ',
    951: 'The %s favourite is the %s trained %s.',
    952: 'The %s joint favourites are %s and %s.',
    956: '%s has sent horses to %s.',
    957: 'All quiet at %s',
    958: 'News from %s',
    959: '%s in good heart',
    960: 'A busy week for %s',
    961: 'The string at %s is in good shape, says %s.',
    963: "%s: the trainer's view",
    964: '%s says %s needed the run and expects %s to come on for it.',
    965: '%s was not disappointed with %s and will look for an easier race.',
    966: '%s was left scratching his head after that run.',
    967: '%s reported that the horse came back sore.',
    968: '%s injured',
    969: "%s reports an injury to one of the yard's horses on the gallops.",
    970: '%s has picked up an injury at home, says %s.',
    971: "%s reports an injury to one of the yard's runners at %s.",
    972: '%s was injured in the race, %s reports after the day at %s.',
    973: '%s new favourite for the %s',
    974: 'New favourite for the %s',
    975: '%s, trained by %s, is the new favourite for the %s. %i runners are in the %s %s at %s on %s, and the horse is in from %s to %s.',
    976: 'Support for %s: the %s runner now heads the %s betting. %i runners in the %s %s at %s on %s; the price is in from %s to %s.',
    977: '%s, trained by %s, is now joint favourite with %s. %i runners in the %s %s at %s on %s; in from %s to %s.',
    978: '%s joins the head of the betting: the %s runner shares favouritism with %s. %i runners, %s %s at %s on %s; in from %s to %s.',
    979: '%s, owned by %s, is the new favourite for the %s. %i runners are in the %s %s at %s on %s, and the horse is in from %s to %s.',
    980: "Support for %s: %s's runner now heads the %s betting. %i runners in the %s %s at %s on %s; the price is in from %s to %s.",
    981: '%s, owned by %s, is now joint favourite with %s. %i runners in the %s %s at %s on %s; in from %s to %s.',
    982: "%s joins the head of the betting: %s's runner shares favouritism with %s. %i runners, %s %s at %s on %s; in from %s to %s.",
    983: '%s sold to %s',
    984: '%s buys %s',
    985: 'Winner %s sold to %s',
    986: '%s buys the winning %s %s',
    987: '%s moves to %s',
    988: '%s moves %s',
    989: 'Winner %s moves to %s',
    990: '%s moves the winning %s',
    991: 'The horse goes to %s in a private sale. The %iyo has yet to win.',
    992: 'The horse goes to %s in a private sale. The %iyo is a proven winner.',
    993: 'The horse moves to %s. The %iyo has yet to win.',
    994: 'The horse moves to %s. The %iyo is a proven winner.',
    995: 'The horse was knocked down at auction to %s. The %iyo has yet to win.',
    996: 'The horse was knocked down at auction to %s. The %iyo is a proven winner.',
    997: 'A winner in season %i of the record. ',
    999: '%s leaves %s',
    1000: '%s has moved %i horses from %s to %s.',
    1001: '%s wins the %s',
    1002: '%s, trained by %s, won the %s at %s.',
    1003: 'Victory for %s: %s saddled the winner of the %s, returned at %s.',
    1004: 'horse',
    1005: 'trainer',
    1006: 'jockey',
    1007: '%s is the new leading %s',
    1008: 'New leading %s: %s',
    1009: '%s is the new leading %s with %s in prize money from %i wins.',
    1010: '%s goes to the top of the %s table: %s won from %i wins so far.',
    1011: '%s is the new leading %s with %i winners from %i rides.',
    1012: '%s one to follow',
    1013: 'Notebook: %s',
    1014: '%s saw plenty to like: a figure of %i, %i on the day, and the %iyo should improve.',
    1015: '%s ran well in defeat and the %iyo is one to keep an eye on.',
    1016: 'The %s form could work out well; the %iyo should be winning soon.',
    1017: '%s had the %s claim in mind for the horse, who ran to %i; the %iyo is going the right way.',
    1018: '%s ran a fine race and could be worth %s next time; the %iyo is improving.',
    1019: '%s may be sold for around %s after that run; the %iyo has ability.',
    1020: "%s's winner goes in again",
    1021: '%s, trained by %s, made it %i wins.',
    1022: '%s, trained by %s, made it %i wins and has now earned %s.',
    1031: '%s beats a good one at %s',
    1032: '%s beat %s at %s over %s in the %s, position %i.',
    1033: '%s had %s behind at %s over %s in the %s, a figure of %i.',
    1035: '%s has had %i winners, worth %s, so far this season.',
    1036: '%s in fine form',
    1037: '%s likes %s',
    1038: '%s ran well at %s again and %s will bring the horse back there.',
    1047: 'Auction commission',
    1294: 'That letter is no longer there or has already been answered.',
    1295: 'There is not enough room in your yard for those horses.',
    1296: 'Survived 1 month',
    1297: 'Survived 6 months',
    1298: 'Survived 1 year',
    1299: 'Old timer (10 years)',
    1300: 'Won 1k',
    1301: 'Won 10k',
    1302: 'Millionaire',
    1303: 'Backed the Lincoln winner',
    1304: 'Backed the 1000 Guineas winner',
    1305: 'Backed the 2000 Guineas winner',
    1306: 'Backed the Derby winner',
    1307: 'Backed the St Leger winner',
    1308: 'Won the jackpot (3 bars) on the fruit machine',
    1309: 'Eat the whole menu in the Kebab house',
}

# Texts the screens and reports read that the tables above leave out.
FIXED.update({
    # Refusals of bets, entries and the league.
    1: "You cannot afford that bet.",
    2: "There is no transport to that meeting.",
    4: "That horse is already a runner in that race.",
    5: "That weight allowance is not allowed.",
    6: "That horse is already entered on that day.",
    25: "Horses of that sex are not admitted to that race.",
    26: "Horses of that age are not admitted to that race.",
    28: "That race is for maidens only.",
    31: "That horse is rated above the race's limit.",
    33: "That horse does not meet the race's conditions.",
    # Build words 0..2.
    627: "Light", 628: "Medium", 629: "Strong",
    # The state of a horse that left racing.
    816: "Died", 819: "Retired", 820: "At stud",
    # The pedigree trip of the horse view.
    838: "Bred for ", 841: "Pedigree suggests ", 842: "a top-class horse.", 843: "a useful horse.",
    844: "a modest horse.",
    # Training options 1..3, and as the option in force.
    874: "Keep in training", 875: "Rest", 876: "Turn out",
    877: "In training", 878: "Resting", 879: "Turned out",
    # Renaming and breeding refusals.
    880: "That name is not allowed.", 881: "That name is already in use.",
    882: "Those two horses cannot be paired.", 883: "One of those horses is already paired.",
    890: "The mare is already in foal.", 891: "A gelding cannot be put to stud.",
    892: "It is too late in the season to pair them.", 893: "Your stable has no breeding facility.",
    894: "You cannot afford the covering fee.",
    # Race notes: the title with the horse's name, then the detail of each kind.
    1023: "A word on %s",
    1024: "%s has now won %s%s with %s.",
    1025: "%s has won %s%s with the horse from %s runs; %s has %s wins.",
    1026: "%s puts a value of %s%s on %s after that run.",
    1027: "%s puts a value of %s%s on the horse after a figure of %s; %s ran to %s.",
    1028: "%s meets an old rival",
    1029: "%s had %s behind once more.",
    1030: "%s took on %s once more.",
    1034: "%s in form",
    # A trainer banned from entering on a day.
    1104: "The trainer is banned from entering horses on that day.",
    # The horse transfers.
    1257: "There is no horse to transfer.",
    1259: "That name is already taken.", 1260: "Your yard is full.",
    # The placeholder horse of a race slot.
    1288: "Horse to be named",
    # Paddock comments: first by the runner's market code, then by condition and fitness.
    1261: "Looks in need of the run", 1262: "Looks burly", 1263: "On edge in the paddock",
    1264: "Sweating up", 1265: "Looks well enough", 1266: "Nicely turned out",
    1267: "Looks the part", 1268: "Catches the eye", 1269: "Looks fit and well",
    1270: "Bright in the coat", 1271: "Looks in peak condition", 1272: "Looks superb",
    1273: "Looks outstanding", 1274: "In superb shape", 1275: "A picture of health",
    1276: "Glowing in the coat", 1277: "On good terms with itself", 1278: "In good condition",
    1279: "Looks fit", 1280: "Fit enough to do itself justice", 1281: "Could be fitter",
    1282: "Looks as though the run will bring it on", 1283: "Looks short of peak fitness",
    1284: "Looks well below its best", 1285: "Looks well", 1286: "Fit enough",
    # The ledger's entries by code.
    1039: "Auction purchase", 1040: "Stud box", 1049: "Gelding", 1050: "Wind operation",
    1052: "Overdraft interest", 1053: "First jockey retainer", 1054: "Claiming jockey",
    1055: "Horse taken in", 1056: "Off-season costs", 1057: "Bet stake", 1058: "Stewards' fine",
    1059: "Stewards' fine and ban", 1062: "Covering fee", 1063: "Horse import", 1074: "Vet's fees",
    1076: "Horsebox", 1080: "Trade-in", 1082: "Horse sold", 1083: "Prize money",
    1084: "Share of prize money", 1085: "Bet returns", 1087: "Training fees", 1088: "Loan taken",
    1089: "Loan repayment",
})


# The jockey's report after a ride. The report runs sentences on after a full stop, so its
# sentences start with a space; the tactic clause follows a comma; the phrases of the run's
# trouble and of a poor run take their full stop from the report.
FIXED.update({
    660: "rode the race the way the horse likes it.", 661: "the tactics suited the horse.",
    662: "the horse was happy racing that way.",
    663: "we were too far back for this horse.", 664: "the horse wants to be closer to the pace.",
    665: "next time I would ride it handier.",
    666: "we were too close to the pace for this one.", 667: "the horse would rather be held up.",
    668: "next time I would drop it in.",
    669: " The trip was just right.", 670: " This is the horse's trip.", 671: " The distance suited.",
    672: " Stays the trip well.", 673: " Got the trip well enough.", 674: " The distance was fine.",
    675: " The trip was a bit far.", 676: " Just didn't quite get home.", 677: " Would be better a shade shorter.",
    678: " Would be better over a bit further.", 679: " Needs a little further.",
    680: " A step up in trip would help.",
    681: " The trip was too far.", 682: " Didn't stay.", 683: " Wants a much shorter trip.",
    684: " The trip was too short.", 685: " Needs a lot further.", 686: " Was outpaced over this distance.",
    687: " Loves this course.", 688: " Always goes well here.", 689: " Really suits this track.",
    690: " Will improve for a longer trip.", 691: " Needs further to show its best.",
    692: " Try it over further.",
    693: " Never going", 694: " Never travelled", 695: " Just not good enough today", 696: " Found nothing",
    697: " Hated it out there", 698: " Ran poorly",
    699: " Ran very freely", 700: " Raced too keenly", 701: " Pulled far too hard",
    702: " Should win over further.", 703: " Will be better over a longer trip.",
    704: " A bit further and it will win.",
    705: " Needs to come down the weights.", 706: " The handicapper has it now.", 707: " Will need a lower mark.",
    708: " Sorry about the disqualification.", 709: " The stewards took it off us.",
    710: " Lost it in the stewards' room.",
    711: " Loved the ground.", 712: " The going suited.", 713: " Handled the ground well.",
    714: " Hated the ground.", 715: " Couldn't handle the going.", 716: " The ground was all wrong.",
    717: " Didn't like the surface.", 718: " Wouldn't face the kickback.", 719: " Won't go on this surface.",
    720: " Won nicely.", 721: " A good win.", 722: " Did it well.", 723: " Won cosily.", 724: " Won well.",
    725: " Very pleased with that.",
    726: " A valuable win.", 727: " Won a decent prize.", 728: " Good to win a race like this.",
    729: " Deserved that.", 730: " Won with a bit in hand.", 731: " Ran a fine race to win.",
    732: " A big win for the yard.", 733: " That's a very valuable prize.", 734: " One of the best wins I've had.",
    735: " Won a big one.", 736: " Brilliant on the big day.", 737: " A very classy performance.",
    738: " Was always in control.", 739: " Never looked like being caught.", 740: " Dominated the race.",
    741: " Won easily.", 742: " Had the race won a long way out.", 743: " Never in any danger.",
    744: "The horse has a serious problem and will need a long time off.",
    745: "Badly hurt; it will be out for a long time.", 746: "Looks a long-term injury, I'm afraid.",
    747: "Came back sore and needs a few weeks off.", 748: "Not right after the race; give it time.",
    749: "Picked up a knock that will need a rest.",
    750: "A little sore, nothing serious.", 751: "Just a minor knock.", 752: "Should be fine in a few days.",
    753: " Missed the break", 754: " Was slowly away", 755: " Lost ground at the start",
    756: " Was caught wide", 757: " Raced wide throughout", 758: " Had no cover out wide",
    759: " Was short of room", 760: " Got boxed in", 761: " Had to switch",
    762: " Made one bad mistake.", 763: " Blundered badly once.", 764: " Very nearly came down.",
    765: " Jumped really well.", 766: " Was foot-perfect.",
    767: " Got a bit close to one.", 768: " Was a bit careful at the fences.", 769: " Needs more practice at jumping.",
    770: " Got tired late on", 771: " Ran out of steam", 772: " Tired in the closing stages",
    773: " Didn't handle the track", 774: " Never comfortable on this course", 775: " The track didn't suit",
    776: " Hung badly on the bends", 777: " Didn't handle the turns", 778: " Lost ground on the bends",
    779: " Got no run at all", 780: " Was badly hampered", 781: " Got knocked about in running",
    782: " Something may be amiss.", 783: " Not right today.", 784: " Best to get the vet to look at it.",
    785: " Won although the trip was on the short side.", 786: " Will be even better over further.",
    787: " Won despite the trip being short of ideal.",
    788: " Stayed the trip, just.", 789: " Got the trip, but it was far enough.", 790: " Just about stayed.",
    791: " Won despite the trip being too far.", 792: " Did well to stay this far.",
    793: " Will be better back over shorter.",
    794: " The trip was perfect.", 795: " This is the right distance.", 796: " Stays this trip perfectly.",
    797: " Just shared the spoils.", 798: " A dead heat; would love to have won outright.",
    799: " Couldn't split them at the line.",
    800: " Was a bit keen early.", 801: " Took a strong hold.", 802: " Fought me early on.",
    803: " Hung left.", 804: " Kept hanging.", 805: " Wouldn't run straight.",
    806: " Idled in front.", 807: " Pricked its ears in front.", 808: " Stopped once it hit the front.",
    # A good run in a feature race: the next race of its kind and its course.
    1319: " Next target could be the ", 1320: " at ",
})

def from_home(d):
    """The point d quarter furlongs before the finish, as it follows a verb: " 2f out"."""
    near = {0: " near the finish", 1: " close home", 2: " well inside the final furlong",
            3: " inside the final furlong"}
    if d in near:
        return near[d]

    def trip(f):
        if f % 8 == 0:
            return f"{f // 8}m"
        if f % 8 == 4 and f > 8:
            return f"{f // 8} 1/2m"
        return f"{f}f"

    f, q = divmod(d, 4)
    if q == 0:
        return f" {trip(f)} out"
    if q == 1:
        return f" over {trip(f)} out"
    if q == 2:
        return f" {f} 1/2f out"
    return f" under {trip(f + 1)} out"


def ordinal(n):
    return f"{n}{'th' if 10 <= n % 100 <= 20 else {1: 'st', 2: 'nd', 3: 'rd'}.get(n % 10, 'th')}"


# The run comments by number. The form book joins them into sentences with ". ", except that
# a phrase starting with a space carries on the one before it, and one ending with a space runs
# on into the next ("led until " "fell 3 out"; "headed" " 2f out").
RUN_COMMENTS = {
    # Early, for a horse drawn in stall 1 or 2 in a race of up to 14 furlongs.
    130: "led on the rail", 131: "led close to the rail",
    132: "prominent on the rail", 133: "tracked leaders on the rail", 134: "chased leaders on the inside",
    135: "handy on the rail",
    136: "prominent close to the rail", 137: "tracked leaders on the inside", 138: "chased leaders, close to the rail",
    139: "midfield, forced wide from a low draw", 140: "in touch, carried wide", 141: "midfield, raced wide",
    142: "midfield, went wide from stall 2", 143: "in touch, raced wide", 144: "midfield on the outside",
    145: "midfield, very wide", 146: "in touch, widest of all", 147: "midfield without cover, very wide",
    148: "midfield, very wide from stall 2", 149: "in touch on the wide outside", 150: "midfield, raced very wide",
    151: "in rear, raced wide", 152: "behind, forced wide", 153: "towards rear on the outside",
    154: "held up, raced wide",
    155: "in rear, went wide", 156: "behind on the outside", 157: "towards rear, raced wide",
    158: "raced close to the rail",
    159: "in rear on the rail", 160: "behind on the inside", 161: "held up on the rail",
    # Early, the rest of the field: by position and whether on the inside, wide or in between.
    162: "in rear on the inside", 163: "held up on the rail", 164: "behind on the inner",
    165: "towards rear on the rail",
    166: "in rear, raced wide", 167: "held up on the outside", 168: "behind, raced wide",
    169: "towards rear on the wide outside",
    170: "in rear", 171: "held up", 172: "behind early",
    173: "settled on the rail", 174: "restrained on the inside",
    175: "raced handily on the rail", 176: "restrained behind leaders on the rail",
    177: "edged left", 178: "hung right", 179: "hung right throughout", 180: "hung badly right",
    181: "prominent on the rail", 182: "chased leaders on the inside", 183: "tracked leaders on the rail",
    184: "led on the rail", 185: "made the running on the inside", 186: "set the pace on the rail",
    187: "led, racing wide", 188: "made the running on the outside", 189: "set the pace wide",
    190: "led", 191: "disputed lead",
    192: "prominent, raced wide", 193: "chased leaders on the outside", 194: "tracked leaders, wide",
    195: "handy, raced wide",
    196: "prominent", 197: "chased leaders", 198: "tracked leaders",
    199: "midfield on the inside", 200: "in touch on the rail",
    201: "midfield, raced wide", 202: "in touch on the outside",
    203: "midfield", 204: "in touch",
    205: "raced on the inside",
    206: "raced wide", 207: "raced on the outside", 208: "wide without cover",
    209: "in touch", 210: "raced in midfield", 211: "in the pack",
    212: "slowly into stride, soon led on the rail", 213: "slow away, soon led on the inside",
    214: "slowly into stride, soon led wide", 215: "slow away, soon led on the outside",
    216: "slowly into stride, soon led", 217: "slow away, soon in front",
    218: "slowly into stride, soon prominent on the rail", 219: "slow away, soon handy on the inside",
    220: "slowly into stride, soon prominent wide", 221: "slow away, soon handy on the outside",
    222: "slowly into stride, soon chased leaders", 223: "slow away, soon prominent",
    224: "prominent early on the rail, lost place", 225: "handy on the inside early, soon behind",
    226: "prominent early, wide, lost place", 227: "handy on the outside early, soon behind",
    228: "prominent early, lost place", 229: "chased leaders early, soon behind",
    230: "led early on the rail, lost place", 231: "led on the inside early, soon behind",
    232: "led early, wide, lost place", 233: "led on the outside early, soon behind",
    234: "led early, lost place", 235: "led early, soon dropped back",
    # Opening: keenness, the surface, ground lost at the start and wide, the trip.
    236: "keen early", 237: "keen leaving the stalls", 238: "took a keen hold",
    239: "did not take to the surface",
    240: "raced very wide throughout", 241: "raced wide",
    242: "slowly away", 243: "missed the break", 244: "jumped off slowly", 245: "slowly away, behind early",
    246: "trip too short",
    # A winner that led all or most of the way.
    247: "made all", 248: "made virtually all", 249: "made most", 250: "made nearly all",
    # Leads, followed by where they began or ended.
    251: "led", 252: "led again", 253: "led briefly", 254: " until headed",
    255: "led until headed", 256: "led again until headed",
    # Middle of the race: moves, leading by how far, position.
    341: "raced in snatches",
    355: "made headway", 356: "lost place", 357: "dropped back",
    342: "narrow lead at halfway", 343: "led at halfway", 344: "disputed lead at halfway",
    345: "disputed lead throughout",
    346: "3 lengths clear at halfway", 347: "4 lengths clear at halfway", 348: "5 lengths clear at halfway",
    349: "6 lengths clear at halfway", 350: "well clear at halfway",
    351: "led briefly before halfway", 352: "led for a time before halfway",
    353: "went to the front after halfway", 354: "took the lead after halfway",
    358: "last but in touch at halfway", 359: "last at halfway", 360: "detached in last at halfway",
    361: "tailed off at halfway",
    362: "pressed leaders at halfway", 363: "handy at halfway", 364: "close up at halfway",
    365: "in touch at halfway", 366: "midfield at halfway",
    367: "in rear at halfway", 368: "behind at halfway",
    # The winner's finish.
    369: "got up on the line", 370: "just held on",
    371: "ran on well", 372: "kept on well", 373: "stayed on well", 374: "ran on strongly",
    375: "rallied", 376: "rallied gamely", 377: "fought back", 378: "battled back",
    379: "won comfortably", 380: "pushed clear", 381: "drew clear",
    382: "ran on gamely", 383: "quickened nicely", 384: "quickened impressively",
    385: "suited by the strong pace", 386: "well served by the pace", 387: "helped by a good gallop",
    388: "produced a late run", 389: "quickened well", 390: "came with a late run",
    394: "won easily", 395: "drew well clear", 396: "ran on clear",
    397: "won unchallenged", 398: "won by a wide margin",
    399: "held on", 400: "just held on", 401: "all out to hold on", 402: "held on gamely",
    455: "headed briefly", 456: "headed",
    457: "pulled clear", 458: "went clear", 459: "quickened clear",
    460: "pulled right away", 461: "won by a distance", 462: "came home well clear",
    474: "found plenty when challenged",
    # The other runners' finish.
    392: "kept on", 393: "kept on well",
    403: "weakened", 404: "faded", 405: "weakened badly", 406: "no extra near the finish",
    407: "kept on well",
    409: "kept on", 410: "stayed on", 411: "ran on", 412: "one pace",
    419: "ran on well", 420: "stayed on well",
    423: "never nearer",
    425: "stayed on from rear", 426: "ran on from behind", 427: "made late headway", 428: "stayed on late",
    436: "never threatened", 437: "never a threat",
    438: "one pace", 439: "never on terms", 440: "never able to challenge",
    441: "never on terms", 442: "made no impression", 443: "tailed off",
    444: "never dangerous", 445: "always behind",
    463: "led again briefly", 464: "clear of the rest",
    465: "suited by the good gallop", 466: "helped by the strong pace", 467: "the pace suited",
    468: "ran on into the pace", 469: "helped by the pace", 470: "made use of the pace",
    471: "set the pace for a stable companion", 472: "acted as pacemaker", 473: "pacemaker",
    # Trouble in running and the stewards.
    475: "not clear run", 476: "denied a clear run", 477: "met trouble in running", 478: "repeatedly denied a clear run",
    481: "hampered", 482: "badly hampered", 483: " when short of room",
    484: "stewards' inquiry into interference", 485: "subject of a stewards' inquiry",
    486: "involved in a stewards' inquiry",
    # Closing phrases: by the result of trouble, by the riding plan, for the winner's effort.
    429: "might have been closer", 430: "unlucky", 431: "very unlucky",
    432: "ridden positively", 433: "forcing tactics", 434: "ridden prominently", 435: "ridden up with the pace",
    446: "kept going to the line", 447: "finished the race", 448: "returned safely", 449: "came back sound",
    450: "dropped in early", 451: "patiently ridden", 452: "ridden with restraint", 453: "given time to find stride",
    454: "dropped out early",
    845: "ridden to get the trip", 846: "held up off the pace",
    847: "given a quiet ride", 848: "never put into the race", 849: "not asked a serious question",
    850: "not given a hard time", 851: "kept on under hands and heels", 852: "considerately handled",
    853: "never put into the race", 854: "not knocked about", 855: "given an easy time",
    856: "stewards inquired into the running; trainer fined",
    857: "ridden with confidence",
    1314: "eased near the finish", 1315: "eased down", 1316: "all out", 1317: "driven out", 1318: "ridden out",
    # No real part from the start; a dead heat.
    491: "missed the break, took no part", 492: "slowly away, took no part",
    493: "whipped round at the start", 494: "refused to race", 495: "whipped round, took no part",
    496: "dead-heated",
    # Jumping.
    1123: "made mistakes", 1124: "jumped sketchily",
    1125: "made bad mistakes", 1126: "blundered more than once",
    1127: "made bad mistakes, jumped slowly", 1128: "jumped poorly",
    1129: "jumped well", 1130: "jumped carefully", 1131: "jumped slowly",
    # How the race ended: falls, being pulled up, refusals, unseated riders.
    1164: "fell", 1165: "fell",
    1166: "fell last", 1167: "fell 2 out", 1168: "fell 3 out",
    1169: "fell", 1170: "slipped up",
    1171: "pulled up",
    1201: "refused", 1202: "refused",
    1203: "refused last", 1204: "refused 2 out", 1205: "refused 3 out",
    1206: "unseated rider leaving the stalls", 1207: "unseated rider at the start",
    1208: "unseated rider soon after the start", 1209: "unseated rider at the start",
    1239: "unseated rider", 1240: "unseated rider",
    1241: "unseated rider at the last", 1242: "unseated rider 2 out", 1243: "unseated rider 3 out",
    1244: "left alone",
    1245: "led until ", 1246: "chasing leader when ",
    1256: "injured",
}
# Stages counted back from the finish.
for d in range(65):
    RUN_COMMENTS[257 + d] = from_home(d)
# Falls, refusals and unseated riders at the 1st to 29th obstacle, and the place before a fall.
for a in range(1, 30):
    RUN_COMMENTS[1134 + a] = f"fell {ordinal(a)}"
    RUN_COMMENTS[1171 + a] = f"refused {ordinal(a)}"
    RUN_COMMENTS[1209 + a] = f"unseated rider at the {ordinal(a)}"
for x in range(3, 11):
    RUN_COMMENTS[1244 + x] = f"in {ordinal(x)} when "

# Phrases for the run-comment numbers nothing writes.
SPARE_PHRASES = [
    "in touch", "prominent", "midfield", "held up", "kept on", "stayed on", "one pace", "weakened",
    "ran on", "never dangerous",
]

RUN_COMMENT_RANGES = [(130, 486), (491, 496), (845, 857), (1123, 1131), (1135, 1254), (1256, 1256),
                      (1314, 1318)]


def text_of(n, region):
    if n == 921:
        return MONEY_PREFIX[region]
    if n in KEPT:
        return KEPT[n]
    if n in FIXED:
        return FIXED[n]
    if n in RUN_COMMENTS:
        return RUN_COMMENTS[n]
    for first, last in RUN_COMMENT_RANGES:
        if first <= n <= last:
            return SPARE_PHRASES[(n - first) % len(SPARE_PHRASES)]
    if 540 <= n <= 578:
        return "Race"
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
