#!/usr/bin/env python3
"""Writes the game's generated balancing assets from the curve parameters below.

The long tables (every level of every floor of every tower, the player levels) and the assets that
hold stored conditions (achievements, the global balancing) are generated here rather than typed
by hand: retune a parameter, run the script, and commit the script together with the JSON it
wrote. The crew hiring prices follow each tower's scale and are generated too. Hand-made assets (ships,
crew perks, characters and names, items, notification texts and styles, leaderboards, store
links) are not touched.

    tools/balancing/generate.py            # rewrites the generated files under assets/
    tools/balancing/generate.py --check    # fails when a generated file differs from what is committed
    tools/balancing/generate.py --report   # also prints how a player progresses through the curves

The curves, per tower t (0-based) and floor f (0-based), for level L = 1 ... maxFloorLevel:

    scale(t) = rateFloorGrowth^(number of floors of the towers before t)
    rate(L)  = rateBase * rateFloorGrowth^f * scale(t) * rateGrowth^(L-1) * milestones(L)
    time     = timeBase + timeStep * f                     (seconds per ship round, all levels)
    cost(1)  = claimBase * claimGrowth^f * scale(t)        (claiming the floor; floor 1 of a tower
                                                            comes with the tower: firstFloorClaim)
    cost(L)  = rate(1) * firstUpgradeRounds * costGrowth^(L-2)   for L >= 2

So a new tower's first floor produces one floor step more than the previous tower's top floor,
and its prices start from there; the previous tower's last claim price is the new tower's price.

Costs grow by costGrowth per level and production by rateGrowth, a little slower, so each level
takes a little longer to earn than the one before; the floor unlocks (`unlocks` below) lift the
production at their level (Bonus_50 x1.5, Bonus_100 x2) and add docks (New_Ship), which gives the
player milestones to aim at. Each new floor produces far more than the one below it and costs
more to claim, so claiming the next floor is the big step that resets the slowing pace.
"""

import argparse
import base64
import json
import math
import struct
import sys
from pathlib import Path

PARAMETERS = {
    "towers": [
        # id, floor count, the previous tower's floor whose claim price unlocks this tower
        {"id": "Tower_01", "floors": 10, "costLevel": None},
        {"id": "Tower_02", "floors": 12, "costLevel": 10},
        {"id": "Tower_03", "floors": 15, "costLevel": 12},
    ],
    "maxFloorLevel": 100,
    "rateBase": 5.0,             # credits per round of floor 1, level 1, Tower_01
    "rateFloorGrowth": 4.0,      # each floor against the one below
    "rateGrowth": 1.05,          # per level
    "timeBase": 4.0,             # seconds per round of floor 1
    "timeStep": 1.0,             # each floor's ships take this much longer per round
    "firstUpgradeRounds": 4.0,   # level 2 costs this many rounds of level-1 production
    "costGrowth": 1.13,          # per level
    "claimBase": 40.0,           # claim price of floor 2 of Tower_01 is claimBase * claimGrowth
    "claimGrowth": 12.0,
    "firstFloorClaim": 10.0,     # floor 1 comes with its tower (at the first start, or on unlock)
    # Floor features by level: (level, type, production factor at that level, docks from then on)
    "unlocks": [
        (5, "Auto_Unload", 1.0, None),
        (10, "New_Ship", 1.0, 2),
        (25, "Bonus_50", 1.5, None),
        (40, "New_Ship", 1.0, 3),
        (50, "Bonus_100", 2.0, None),
        (70, "New_Ship", 1.0, 4),
        (85, "Bonus_50", 1.5, None),
        (100, "Bonus_100", 2.0, None),
    ],
    # Price of the ship of dock i (0 is free) as a multiple of the floor's upgrade cost at the
    # level that unlocks the dock.
    "shipPriceFactor": 3.0,
    "vipShipDuration": 30.0,
    "critBoostFactor": 3.0,
    "doubleIncomeHours": 4,
    "doubleIncomeMaxHours": 12,
    # Player levels: the experience (sum of all claimed floor levels) of level i -> i + 1.
    "playerLevels": 50,
    "playerXpBase": 8.0,
    "playerXpGrowth": 1.07,
    # Crew hiring per tower: hire n costs crewCostBase * scale(t) * crewCostFactor^(n-1), except
    # the hires listed with a fixed price (as multiples of the tower's scale).
    "crewCostBase": 400.0,
    "crewCostFactor": 2.5,
    "crewCostExceptions": {1: 100.0},
    # Rarity tiers: (tier, chance, perk slots). The chances must add up to exactly 1, so they
    # are sums of halves, quarters, eighths...
    "crewRarities": [
        (1, 0.5, ["Perks_Common"]),
        (2, 0.3125, ["Perks_Common", "Perks_Common"]),
        (3, 0.125, ["Perks_Rare", "Perks_Common"]),
        (4, 0.0625, ["Perks_Epic", "Perks_Rare", "Perks_Common"]),
    ],
}

FLOOR_UNLOCK_TYPES = {"None": 0, "Auto_Unload": 1, "New_Ship": 2, "Bonus_50": 3, "Bonus_100": 4}
CURRENCY = {"Credits": 0, "SpaceCash": 1, "Microchips": 2, "Energy": 3}
ITEMS = {"Boost_x2_1h": 1, "Boost_x2_12h": 2, "Boost_x5_7d": 3, "Boost_x10_2h": 4, "Boost_x10_12h": 5,
         "Boost_x100_30m": 6, "Credits_1h": 7, "Credits_3h": 8}
DOCK_TEMPLATES = {1: "FloorUI_1Dock", 2: "FloorUI_2Docks", 3: "FloorUI_3Docks", 4: "FloorUI_4Docks"}

# Stored conditions: the type tag of each condition class and the comparator values.
TOWER_FLOOR_CONDITION = "B3EDB74E-DA46-4A92-9D87-8A9D946703DE"
PLAYER_LEVEL_CONDITION = "61052323-82AF-48D1-9622-21E7914C9E88"
CREW_CONDITION = "75D515A9-10B3-4BA8-94E8-EFA565068F20"
IS_TRUE, IS_FALSE = 0, 1
GREATER_OR_EQUAL = 3
FLOOR_LEVEL, FLOOR_IS_CLAIMED = 0, 2


# --- stored condition blobs: the type tag as a string, then an int32 version and the fields ----

def _string(text):
    data = text.encode("utf-8")
    return b"\x01" + struct.pack("<i", len(data)) + data


def _ints(*values):
    return b"".join(struct.pack("<i", v) for v in values)


def _condition(blob):
    return {"data": base64.b64encode(blob).decode("ascii"), "dataObjects": []}


def tower_floor_condition(tower_id, floor_id, kind, comp, bool_comp, value):
    return _condition(_string(TOWER_FLOOR_CONDITION) + _ints(1) + _string(tower_id) +
                      _ints(floor_id, kind, comp, bool_comp, value))


def floor_claimed(tower_id, floor_id, claimed=True):
    return tower_floor_condition(tower_id, floor_id, FLOOR_IS_CLAIMED, 0, IS_TRUE if claimed else IS_FALSE, 0)


def floor_level_at_least(tower_id, floor_id, level):
    return tower_floor_condition(tower_id, floor_id, FLOOR_LEVEL, GREATER_OR_EQUAL, IS_TRUE, level)


def player_level_at_least(level):
    return _condition(_string(PLAYER_LEVEL_CONDITION) + _ints(1, 0, GREATER_OR_EQUAL, level))


def crew_at_least(count):
    return _condition(_string(CREW_CONDITION) + _ints(1, 0, GREATER_OR_EQUAL, count))


def conditions(*entries):
    return {"conditions": list(entries)}


def span(days=0, hours=0, minutes=0, seconds=0):
    return {"days": days, "hours": hours, "minutes": minutes, "seconds": seconds}


# --- towers and floors ---------------------------------------------------------------------

def floor_id_of(tower_id, floor_index):
    return f"{tower_id}_Floor_{floor_index + 1:02d}"


def production_factor(level, p):
    factor = 1.0
    for unlock_level, _, bonus, _ in p["unlocks"]:
        if level >= unlock_level:
            factor *= bonus
    return factor


def docks_at(level, p):
    docks = 1
    for unlock_level, _, _, new_docks in p["unlocks"]:
        if new_docks is not None and level >= unlock_level:
            docks = new_docks
    return docks


def round_credits(value):
    """Four significant digits: numbers a designer can read, and never zero."""
    if value <= 0:
        return 0.0
    digits = 3 - int(math.floor(math.log10(value)))
    return float(round(value, digits)) if digits > 0 else float(round(value / 10 ** -digits) * 10 ** -digits)


def tower_scale(tower_index, p):
    return p["rateFloorGrowth"] ** sum(t["floors"] for t in p["towers"][:tower_index])


def floor_levels(tower_index, floor_index, p):
    scale = tower_scale(tower_index, p)
    rate1 = p["rateBase"] * p["rateFloorGrowth"] ** floor_index * scale
    time = p["timeBase"] + p["timeStep"] * floor_index
    if floor_index == 0:
        claim = p["firstFloorClaim"] * scale
    else:
        claim = p["claimBase"] * p["claimGrowth"] ** floor_index * scale
    levels = []
    for level in range(1, p["maxFloorLevel"] + 1):
        rate = rate1 * p["rateGrowth"] ** (level - 1) * production_factor(level, p)
        cost = claim if level == 1 else rate1 * p["firstUpgradeRounds"] * p["costGrowth"] ** (level - 2)
        levels.append({"cost": round_credits(cost), "productionRate": round_credits(rate),
                       "productionTime": time, "shipCount": docks_at(level, p)})
    return levels


def floor_asset(tower_index, floor_index, p):
    levels = floor_levels(tower_index, floor_index, p)
    ship_unlocks = [{"level": 1, "cost": 0.0}]
    for unlock_level, kind, _, _ in p["unlocks"]:
        if kind == "New_Ship":
            price = levels[unlock_level - 1]["cost"] * p["shipPriceFactor"]
            ship_unlocks.append({"level": unlock_level, "cost": round_credits(price)})
    return {
        "ship": f"Ship_{(tower_index * 5 + floor_index) % 6 + 1:02d}",
        "shipUnlocks": ship_unlocks,
        "unlocks": [{"level": level, "type": FLOOR_UNLOCK_TYPES[kind]} for level, kind, _, _ in p["unlocks"]],
        "balancing": levels,
    }


def tower_asset(tower_index, p):
    tower = p["towers"][tower_index]
    previous = p["towers"][tower_index - 1]["id"] if tower_index > 0 else None
    return {
        "id": tower["id"],
        "doubleIncome": span(hours=p["doubleIncomeHours"]),
        "doubleIncomeMax": span(hours=p["doubleIncomeMaxHours"]),
        "unlockBalancing": {"isFree": previous is None, "previousTower": previous,
                            "costLevel": tower["costLevel"] or 0},
        "crewMember": f"CrewDrop_{tower['id']}",
        "critBoostFactor": p["critBoostFactor"],
        "bgTemplate": f"Background_{tower['id']}",
        "vipShipDuration": p["vipShipDuration"],
        "vipTemplate": "VipFloorUI",
        "vipShipTemplate": "VipShip",
        "botTemplate": "BotFloorUI",
        "roofTemplate": "RoofFloorUI",
        "constructionTemplate": "ConstructionFloorUI",
        "researchFloorTemplate": "ResearchFloorUI",
        "basementFloorTemplate": "BasementFloorUI",
        "floorTemplates": [{"template": name, "dockCount": docks} for docks, name in DOCK_TEMPLATES.items()],
        "maxFloorLevel": p["maxFloorLevel"],
        "floors": [floor_id_of(tower["id"], f) for f in range(tower["floors"])],
    }


# --- player levels and achievements --------------------------------------------------------

def player_level_rewards(level):
    """Rewards for reaching `level` (2 and up): SpaceCash every level, energy every third, an
    item at every fifth and a bigger one at every tenth."""
    rewards = [{"rewardType": 0, "currencyType": CURRENCY["SpaceCash"], "itemType": 0,
                "amount": 5 + 5 * (level // 10)}]
    if level % 3 == 0:
        rewards.append({"rewardType": 0, "currencyType": CURRENCY["Energy"], "itemType": 0, "amount": 3})
    if level % 10 == 0:
        rewards.append({"rewardType": 1, "currencyType": 0, "itemType": ITEMS["Boost_x10_2h"], "amount": 1})
    elif level % 5 == 0:
        rewards.append({"rewardType": 1, "currencyType": 0, "itemType": ITEMS["Boost_x2_1h"], "amount": 1})
    return rewards


def player_levels_asset(p):
    levels = []
    for i in range(p["playerLevels"]):
        xp = int(round(p["playerXpBase"] * p["playerXpGrowth"] ** i))
        levels.append({"xp": xp, "rewards": player_level_rewards(i + 2)})
    return {"levels": levels}


def achievements(p):
    towers = [t["id"] for t in p["towers"]]
    found = {
        "claim_floor_3": conditions(floor_claimed(towers[0], 3)),
        "claim_floor_10": conditions(floor_claimed(towers[0], 10)),
        "floor_level_25": conditions(floor_level_at_least(towers[0], 1, 25)),
        "floor_level_100": conditions(floor_level_at_least(towers[0], 1, 100)),
        "player_level_10": conditions(player_level_at_least(10)),
        "player_level_30": conditions(player_level_at_least(30)),
        "player_level_max": conditions(player_level_at_least(p["playerLevels"] + 1)),
        "crew_5": conditions(crew_at_least(5)),
    }
    for tower in towers[1:]:
        found[f"unlock_{tower.lower()}"] = conditions(floor_claimed(tower, 1))
    return {name: {"id": name, "conditions": cond, "googleId": f"spacetowers.achievement.{name}"}
            for name, cond in found.items()}


def crew_drop_asset(tower_index, p):
    scale = tower_scale(tower_index, p)
    return {
        "costBase": round_credits(p["crewCostBase"] * scale),
        "costFactor": p["crewCostFactor"],
        "costExceptions": [{"Key": hire, "Value": round_credits(price * scale)}
                           for hire, price in sorted(p["crewCostExceptions"].items())],
        "rarities": [{"tier": tier, "chance": chance, "perks": slots} for tier, chance, slots in p["crewRarities"]],
        "characters": ["Human_Male_01", "Human_Male_02", "Human_Female_01", "Human_Female_02",
                       "Alien_Male_01", "Alien_Male_02", "Alien_Female_01", "Alien_Female_02"],
        "names": ["Names_Human_Male", "Names_Human_Female", "Names_Alien_Male", "Names_Alien_Female"],
    }


def global_asset(p):
    first = p["towers"][0]["id"]
    chest = {
        "condition": conditions(floor_claimed(first, 2)),
        "startOffset": span(minutes=2),
        "waitTime": span(minutes=8),
        "dismissedWaitTime": span(minutes=15),
        "rewardTime": span(minutes=20),
        "cashRewardAmount": 5,
        "cashCooldown": span(hours=6),
        "cashAppearanceChance": 0.1,
    }
    older_chest = dict(chest, waitTime=span(minutes=10), rewardTime=span(minutes=15), cashAppearanceChance=0.0)
    return {
        "offlineEarnings": {
            "condition": conditions(),
            "phases": [
                {"phaseTime": span(hours=1), "phaseFactor": 1.0},
                {"phaseTime": span(hours=3), "phaseFactor": 0.5},
                {"phaseTime": span(hours=8), "phaseFactor": 0.25},
                {"phaseTime": span(hours=24), "phaseFactor": 0.1},
            ],
        },
        "notifications": {
            "defaultStyle": "Default",
            "condition": conditions(floor_level_at_least(first, 1, 2)),
            "notifications": [
                {"time": span(days=1, hours=19), "text": "Daily"},
                {"time": span(days=2, hours=19), "text": "Daily"},
                {"time": span(days=3, hours=19), "text": "Daily"},
                {"time": span(days=5, hours=19), "text": "Daily"},
                {"time": span(days=7, hours=19), "text": "Daily"},
            ],
            "minigameEnergyFullNotification": "MinigameEnergyFull",
            "minigameUseEnergyReminder": "MinigameUseEnergy",
            "tutorialNotificationDelay": span(hours=2),
            "tutorialNotificationText": "Tutorial",
            "tutorialNotificationCondition": conditions(floor_claimed(first, 2, claimed=False)),
        },
        "flyingChest_v2": older_chest,
        "flyingChest_v3": chest,
        "miniGame": {
            "unlockCondition": conditions(player_level_at_least(8)),
            "symbolMatchDuration": span(seconds=60),
            "streakDuration": 3.0,
            "scorePerMatch": 100,
            "scoreForStreak": 25,
            "scoreForTime": 200,
            "scoreForMicrochip": 500,
            "microchipVideoRewardFactor": 2.0,
            "minimumMatchTime": 1.5,
        },
        "premiumAds": {"doubleIdleRewardCost": 10, "chestRewardCost": 5},
        "vip": {
            "pushScreenCooldown": span(days=1),
            "pushScreenCooldownLateGame": span(days=3),
            "pushScreenCooldownLateGameTrigger": span(days=7),
            "unlockCondition": conditions(),
        },
        "noAds": {"unlockCondition": conditions(player_level_at_least(5))},
        "bonusAds": {
            "condition": conditions(player_level_at_least(3)),
            "startOffset": span(minutes=1),
            "waitTime": span(minutes=5),
            "dismissedWaitTime": span(minutes=10),
            "ignoreWaitTime": span(minutes=3),
        },
    }


# --- writing -------------------------------------------------------------------------------

def generated_files(p):
    files = {}
    for t, tower in enumerate(p["towers"]):
        files[f"balancing/towers/{tower['id']}.json"] = tower_asset(t, p)
        for f in range(tower["floors"]):
            files[f"balancing/floors/{floor_id_of(tower['id'], f)}.json"] = floor_asset(t, f, p)
        files[f"crew/drop_configs/CrewDrop_{tower['id']}.json"] = crew_drop_asset(t, p)
    files["balancing/tower_lists/TowersList.json"] = {"towers": [t["id"] for t in p["towers"]]}
    files["balancing/player_levels/PlayerLevels.json"] = player_levels_asset(p)
    for name, asset in achievements(p).items():
        files[f"balancing/achievements/{name}.json"] = asset
    files["balancing/global/GlobalBalancing.json"] = global_asset(p)
    return files


def as_text(asset):
    return json.dumps(asset, indent=2, ensure_ascii=False) + "\n"


def report(p):
    """A greedy, always-online player in the first tower: buys the cheapest step (upgrade, claim,
    ship) as soon as it is affordable, and ships fly without pause. Prints when each floor is
    claimed (the last claim price is also the next tower's price) and the state at fixed times."""
    floors = [floor_asset(0, f, p) for f in range(p["towers"][0]["floors"])]
    flight = 3.0  # a ship's fly-in plus fly-out, the shortest possible round
    levels = [1] + [0] * (len(floors) - 1)
    ships = [1] + [0] * (len(floors) - 1)
    credits, now = 0.0, 0.0
    marks = [60, 300, 900, 3600, 4 * 3600, 24 * 3600, 3 * 24 * 3600, 7 * 24 * 3600]

    def income():
        total = 0.0
        for f, floor in enumerate(floors):
            if levels[f]:
                entry = floor["balancing"][levels[f] - 1]
                total += ships[f] * entry["productionRate"] / max(flight, entry["productionTime"])
        return total

    def cheapest_step():
        found = []
        for f, floor in enumerate(floors):
            if not levels[f]:
                if levels[f - 1]:
                    found.append((floor["balancing"][0]["cost"], "claim", f))
                continue
            if levels[f] < p["maxFloorLevel"]:
                found.append((floor["balancing"][levels[f]]["cost"], "upgrade", f))
            if ships[f] < len(floor["shipUnlocks"]) and levels[f] >= floor["shipUnlocks"][ships[f]]["level"]:
                found.append((floor["shipUnlocks"][ships[f]]["cost"], "ship", f))
        return min(found) if found else None

    print(f"first upgrade: {floors[0]['balancing'][1]['cost']:.0f} credits at {income():.2f} credits/s")
    while marks:
        step, rate = cheapest_step(), income()
        wait = (step[0] - credits) / rate if step else math.inf
        if now + max(0.0, wait) > marks[0]:
            credits += rate * (marks[0] - now)
            now = marks.pop(0)
            print(f"{now / 3600:7.2f} h: levels {levels}, ships {sum(ships)}, income {rate:.4g}/s")
            continue
        now += max(0.0, wait)
        credits += rate * max(0.0, wait) - step[0]
        kind, f = step[1], step[2]
        if kind == "claim":
            levels[f], ships[f] = 1, 1
            print(f"{now / 3600:7.2f} h: claimed floor {f + 1} for {step[0]:.4g}")
        elif kind == "upgrade":
            levels[f] += 1
        else:
            ships[f] += 1


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--assets", type=Path, default=Path(__file__).resolve().parents[2] / "assets")
    parser.add_argument("--check", action="store_true", help="compare with the files on disk, write nothing")
    parser.add_argument("--report", action="store_true", help="print the progress of a greedy player")
    args = parser.parse_args()

    stale = []
    for relative, asset in generated_files(PARAMETERS).items():
        path = args.assets / relative
        text = as_text(asset)
        if args.check:
            if not path.exists() or path.read_text(encoding="utf-8") != text:
                stale.append(relative)
            continue
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(text, encoding="utf-8")
    if args.report:
        report(PARAMETERS)
    if stale:
        print("out of date: " + ", ".join(stale), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
