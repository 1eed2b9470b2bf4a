#!/usr/bin/env python3
"""Writes controller/triggers/location/LocationCityTable.inc, the built-in
city table, from the time-zone database's zone.tab (public domain) and the
zone rules installed with it.

Every country of the built-in country table gets the number of cities the
application expects. Cities are the zone cities of the country's ISO code
(coordinates from zone.tab, standard offset from the zone's rules); a
country that has fewer zone cities than places to fill repeats its cities
under a numbered name at the same coordinates. A few rows are fixed.

Usage: gen-location-cities.py [zone.tab] > LocationCityTable.inc
"""
import datetime
import math
import sys
import zoneinfo

COUNTRIES = [
    ("Afghanistan", "AF", 1), ("Albania", "AL", 1), ("Algeria", "DZ", 2), ("Angola", "AO", 1),
    ("Antigua", "AG", 1), ("Argentina", "AR", 3), ("Aruba", "AW", 1), ("Australia", "AU", 7),
    ("Austria", "AT", 5), ("Azerbaijan", "AZ", 1), ("Bahamas", "BS", 1), ("Bahrain", "BH", 1),
    ("Bangladesh", "BD", 2), ("Barbado", "BB", 1), ("Belarus", "BY", 1), ("Belgium", "BE", 8),
    ("Belize", "BZ", 1), ("Bolivia", "BO", 1), ("Bosnia and Herzegovina", "BA", 1), ("Brazil", "BR", 7),
    ("Bulgaria", "BG", 1), ("Burma", "MM", 1), ("Burundi", "BI", 1), ("Cambodia", "KH", 1),
    ("Cameroon", "CM", 1), ("Canada", "CA", 103), ("Central African Republic", "CF", 1), ("Chad", "TD", 1),
    ("Chile", "CL", 1), ("China", "CN", 17), ("Colombia", "CO", 4), ("Congo", "CG", 1),
    ("Costa Rica", "CR", 1), ("Croatia", "HR", 1), ("Cuba", "CU", 4), ("Cyprus", "CY", 1),
    ("Czech Republic", "CZ", 3), ("Dahomey", "BJ", 1), ("Denmark", "DK", 2), ("Djibouti", "DJ", 1),
    ("Domi", "DO", 1), ("Ecuador", "EC", 1), ("Egypt", "EG", 4), ("El Salvador", "SV", 1),
    ("England (UK)", "GB", 38), ("Ethiopia", "ET", 1), ("Finland", "FI", 1), ("France", "FR", 75),
    ("Gabon", "GA", 1), ("Gambia", "GM", 1), ("Germany", "DE", 31), ("Georgia", "GE", 1),
    ("Ghana", "GH", 1), ("Gibraltar", "GI", 1), ("Greece", "GR", 2), ("Grenada", "GD", 1),
    ("Guadel", "GP", 1), ("Guatemala", "GT", 1), ("Guinea", "GN", 1), ("Guinea-biss", "GW", 1),
    ("Guyana", "GY", 1), ("Haiti", "HT", 1), ("Honduras", "HN", 1), ("Hong Kong", "HK", 2),
    ("Hungary", "HU", 1), ("Iceland", "IS", 1), ("India", "IN", 22), ("Indonesia", "ID", 2),
    ("Iran", "IR", 3), ("Iraq", "IQ", 3), ("Ireland", "IE", 6), ("Israel", "IL", 11),
    ("Italy", "IT", 14), ("Ivory Coast", "CI", 1), ("Jamaica", "JM", 1), ("Japan", "JP", 7),
    ("Jordan", "JO", 2), ("Kenya", "KE", 1), ("Korea", "KR", 1), ("Kuwait", "KW", 1),
    ("Laos", "LA", 1), ("Latvia", "LV", 1), ("Lebanon", "LB", 3), ("Lesotho", "LS", 1),
    ("Liberia", "LR", 1), ("Libya", "LY", 3), ("Luxemborg", "LU", 1), ("Malaysia", "MY", 1),
    ("Madagascar", "MG", 1), ("Mali", "ML", 2), ("Maurita", "MR", 1), ("Mexico", "MX", 21),
    ("Monaco", "MC", 1), ("Mongo", "MN", 1), ("Morocco", "MA", 5), ("Mozambique", "MZ", 1),
    ("Namibia", "NA", 1), ("Nepal", "NP", 1), ("Netherlands", "NL", 12), ("New Zealand", "NZ", 2),
    ("Nicaragua", "NI", 1), ("Nigeria", "NG", 4), ("North Korea", "KP", 1), ("Nothern Ireland (UK)", "GB", 1),
    ("Norway", "NO", 3), ("Oman", "OM", 1), ("Pakistan", "PK", 4), ("Panama", "PA", 2),
    ("Paraguay", "PY", 1), ("Peru", "PE", 1), ("Philippines", "PH", 1), ("Poland", "PL", 18),
    ("Portugal", "PT", 2), ("Puerto Rico", "PR", 6), ("Romania", "RO", 2), ("Russia", "RU", 15),
    ("Rwanda", "RW", 1), ("SaudiArabia ", "SA", 4), ("Scotland (UK)", "GB", 8), ("Senegal", "SN", 1),
    ("Serbia", "RS", 1), ("Sierra Leone", "SL", 1), ("Singapore", "SG", 1), ("Slovakia", "SK", 1),
    ("Somalia", "SO", 1), ("SouthAfrica", "ZA", 5), ("SouthYemen", "YE", 1), ("Spain", "ES", 10),
    ("Sri Lanka", "LK", 1), ("Sudan", "SD", 1), ("Swaziland", "SZ", 1), ("Sweden", "SE", 4),
    ("Switzerland", "CH", 6), ("Syria", "SY", 3), ("Taiwan", "TW", 1), ("Tanzania", "TZ", 1),
    ("Thailand", "TH", 1), ("Tibet", "CN", 2), ("Togo", "TG", 1), ("Trinidad", "TT", 1),
    ("Tunisia", "TN", 1), ("Turkey", "TR", 2), ("UAE", "AE", 2), ("Uganda", "UG", 1),
    ("United Kingdom", "GB", 45), ("Uruguay", "UY", 1), ("USA", "US", 1094), ("Ukraine", "UA", 8),
    ("Uzbekistan", "UZ", 1), ("Venezuela", "VE", 1), ("Vietnam", "VN", 4), ("Wales (UK)", "GB", 3),
    ("Zaire", "CD", 1), ("Zambia", "ZM", 1), ("Zimbabwe", "ZW", 2),
]

# (country index, position within the country): (name, longitude, latitude, offset)
FIXED = {
    (0, 0): ("Kabul", "69.2", "34.517", 4),
    (1, 0): ("Tirana", "19.833", "41.333", 1),
    (5, 0): ("Buenos Aires", "-58.45", "-34.6", -3),
    (7, 0): ("Adelaide", "138.6", "-34.933", 9.5),
    (21, 0): ("Rangoon", "96.167", "16.783", 6.5),
    (47, 42): ("Montpellier", "3.883", "43.6", 1),
    (66, 0): ("Agra", "78.0", "27.15", 5.5),
    (99, 0): ("Christchurch", "172.633", "-43.533", 12),
    (154, 1): ("Harare", "31.05", "-17.833", 2),
}
# Fixed by record number: (record, country): row.
FIXED_RECORDS = {
    131: (25, ("St, John's (NFLD)", "-52.717", "47.567", -3.5)),
    372: (66, ("Bombay", "72.85", "18.933", 5.5)),
    388: (67, ("Djakarta", "106.75", "-6.133", 7.5)),
    1098: (146, ("Honolulu (HI)", "-157.867", "21.317", -10)),
}

US_STATES = {
    "New_York": "NY", "Detroit": "MI", "Louisville": "KY", "Monticello": "KY", "Indianapolis": "IN",
    "Vincennes": "IN", "Winamac": "IN", "Marengo": "IN", "Petersburg": "IN", "Vevay": "IN",
    "Chicago": "IL", "Tell_City": "IN", "Knox": "IN", "Menominee": "MI", "Center": "ND",
    "New_Salem": "ND", "Beulah": "ND", "Denver": "CO", "Boise": "ID", "Phoenix": "AZ",
    "Los_Angeles": "CA", "Anchorage": "AK", "Juneau": "AK", "Sitka": "AK", "Metlakatla": "AK",
    "Yakutat": "AK", "Nome": "AK", "Adak": "AK", "Honolulu": "HI",
}
CA_PROVINCES = {
    "St_Johns": "NFLD", "Halifax": "NS", "Glace_Bay": "NS", "Moncton": "NB", "Goose_Bay": "NFLD",
    "Blanc-Sablon": "QC", "Toronto": "ON", "Iqaluit": "NU", "Atikokan": "ON", "Winnipeg": "MB",
    "Resolute": "NU", "Rankin_Inlet": "NU", "Regina": "SK", "Swift_Current": "SK", "Edmonton": "AB",
    "Cambridge_Bay": "NU", "Inuvik": "NT", "Creston": "BC", "Dawson_Creek": "BC", "Fort_Nelson": "BC",
    "Whitehorse": "YT", "Dawson": "YT", "Vancouver": "BC",
}
OFFSETS = {-11, -10, -9, -8, -7, -6, -5, -4, -3.5, -3, -1, 0, 1, 2, 3, 3.5, 4, 5, 5.5, 6, 6.5, 7, 7.5, 8, 9,
           9.5, 10, 12}
LON = (-157.867, 174.783)
LAT = (-43.533, 74.717)


def coordinate(text, degree_digits):
    sign = -1 if text[0] == "-" else 1
    body = text[1:]
    deg = int(body[:degree_digits])
    minutes = int(body[degree_digits:degree_digits + 2])
    seconds = int(body[degree_digits + 2:degree_digits + 4] or 0)
    return sign * (deg + minutes / 60 + seconds / 3600)


def parse_position(text):
    split = max(text.rfind("+"), text.rfind("-"))
    lat, lon = text[:split], text[split:]
    return coordinate(lon, 3), coordinate(lat, 2)


def standard_offset(zone):
    tz = zoneinfo.ZoneInfo(zone)
    for month in (1, 7):
        moment = datetime.datetime(2026, month, 15, 12, tzinfo=tz)
        if not moment.dst():
            seconds = moment.utcoffset().total_seconds()
            break
    else:
        moment = datetime.datetime(2026, 1, 15, 12, tzinfo=tz)
        seconds = (moment.utcoffset() - moment.dst()).total_seconds()
    # The table knows whole and half hours: a quarter-hour zone takes the
    # half hour below it.
    return math.floor(seconds / 1800) / 2


def zone_cities(path):
    cities = {}
    with open(path, encoding="utf-8") as handle:
        for line in handle:
            if line.startswith("#") or not line.strip():
                continue
            fields = line.rstrip("\n").split("\t")
            code, position, zone = fields[0], fields[1], fields[2]
            lon, lat = parse_position(position)
            offset = standard_offset(zone)
            if offset not in OFFSETS or not (LON[0] <= lon <= LON[1]) or not (LAT[0] <= lat <= LAT[1]):
                continue
            key = zone.split("/")[-1]
            name = key.replace("_", " ")
            if code == "US":
                name += " (%s)" % US_STATES.get(key, "US")
            elif code == "CA":
                name += " (%s)" % CA_PROVINCES.get(key, "CA")
            cities.setdefault(code, []).append((name, "%.3f" % lon, "%.3f" % lat, offset))
    return cities


def numbered(name, n):
    if name.endswith(")"):
        at = name.rfind(" (")
        return "%s %d%s" % (name[:at], n, name[at:])
    return "%s %d" % (name, n)


def main():
    path = sys.argv[1] if len(sys.argv) > 1 else "/usr/share/zoneinfo/zone.tab"
    cities = zone_cities(path)
    rows = []
    record = 0
    for index, (country, code, count) in enumerate(COUNTRIES):
        fixed_here = {pos: row for (ci, pos), row in FIXED.items() if ci == index}
        for rec, (ci, row) in FIXED_RECORDS.items():
            if ci == index:
                fixed_here[rec - record] = row
        fixed_names = {row[0] for row in fixed_here.values()}
        pool = [c for c in sorted(cities.get(code, [])) if c[0] not in fixed_names
                and c[0].split(" (")[0] not in {n.split(" (")[0] for n in fixed_names}]
        first_round = 0
        if not pool:
            # Only the fixed rows: the others repeat them, numbered from 2.
            pool = sorted(fixed_here.values())
            first_round = 1
        if not pool:
            raise SystemExit("no city for %s (%s)" % (country, code))
        free = [pos for pos in range(count) if pos not in fixed_here]
        filled = {}
        for n, pos in enumerate(free):
            base = pool[n % len(pool)]
            rounds = n // len(pool) + first_round
            filled[pos] = base if rounds == 0 else (numbered(base[0], rounds + 1),) + base[1:]
        filled.update(fixed_here)
        assert all(0 <= p < count for p in fixed_here), country
        for pos in range(count):
            name, lon, lat, offset = filled[pos]
            rows.append((index, name, lon, lat, offset))
        record += count
    assert len(rows) == 1790, len(rows)
    print("// Generated by scripts/gen-location-cities.py from the time-zone database")
    print("// (zone.tab, public domain). Do not edit by hand.")
    for index, name, lon, lat, offset in rows:
        escaped = name.replace("\\", "\\\\").replace('"', '\\"')
        print('{%d, "%s", %sf, %sf, %sf},' % (index, escaped, lon, lat, repr(float(offset))))


if __name__ == "__main__":
    main()
