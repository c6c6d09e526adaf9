#!/usr/bin/env python3
"""Writes the NMEA-0183 recording that virtual-gps replays.

The track is a ferry leaving Praca XV in Rio de Janeiro towards Niteroi: two
seconds without a fix (cold start), a wait at the pier, acceleration to about
twelve knots with gentle course changes, and a stretch with differential
corrections. One fix group a second, in the order a u-blox receiver sends it:
RMC, VTG, GGA, GSA, GSV (several), GLL. Output is deterministic, so the
committed file only changes when this script does.

Usage: make-recording.py [OUTPUT]   (default: virtual-gps/recording.nmea beside
this script)
"""

import datetime
import math
import os
import random
import sys

SECONDS = 300
NO_FIX_SECONDS = 2
START = datetime.datetime(2024, 3, 14, 12, 0, 0)
START_LAT = -22.90270
START_LON = -43.17170
MAGNETIC_VARIATION_WEST = 23.4
ANTENNA_ALTITUDE = 4.2
GEOID_SEPARATION = -5.6
METRES_PER_DEGREE = 111320.0
KNOTS_TO_MPS = 1852.0 / 3600.0
DGPS_FROM, DGPS_TO = 120, 210
DGPS_STATION = "0117"

# PRN, elevation and azimuth at the start (degrees), and their drift in degrees a second.
SATELLITES = [
    (2, 62.0, 301.0, 0.006, -0.010),
    (5, 14.0, 190.0, -0.004, 0.005),
    (6, 41.0, 44.0, 0.005, 0.008),
    (9, 8.5, 122.0, 0.007, -0.002),
    (12, 33.0, 255.0, -0.006, 0.004),
    (13, 77.0, 12.0, -0.003, 0.020),
    (15, 3.0, 337.0, -0.002, 0.001),
    (17, 25.0, 88.0, 0.004, -0.006),
    (19, 49.0, 150.0, 0.002, 0.009),
    (20, 18.0, 215.0, -0.005, -0.003),
    (24, 56.0, 98.0, 0.003, 0.007),
    (25, 11.0, 28.0, 0.006, 0.002),
    (29, 36.0, 318.0, -0.004, -0.008),
]


def checksum(body):
    value = 0
    for ch in body.encode("ascii"):
        value ^= ch
    return "%02X" % value


def sentence(*fields):
    body = ",".join(fields)
    return "$%s*%s\r\n" % (body, checksum(body))


def nmea_lat(lat):
    hemisphere = "N" if lat >= 0 else "S"
    lat = abs(lat)
    degrees = int(lat)
    return "%02d%07.4f" % (degrees, (lat - degrees) * 60.0), hemisphere


def nmea_lon(lon):
    hemisphere = "E" if lon >= 0 else "W"
    lon = abs(lon)
    degrees = int(lon)
    return "%03d%07.4f" % (degrees, (lon - degrees) * 60.0), hemisphere


def speed_knots(t, rng):
    if t < 30:
        return max(0.0, rng.gauss(0.05, 0.03))
    if t < 90:
        return 12.0 * (t - 30) / 60.0 + rng.gauss(0.0, 0.1)
    return 12.0 + 0.6 * math.sin((t - 90) / 23.0) + rng.gauss(0.0, 0.1)


def course_true(t, rng):
    if t < 30:
        return 78.0 + rng.gauss(0.0, 4.0)
    # Leave the pier to the north-east, then bend back east.
    return 78.0 - 9.0 * math.sin((t - 30) / 70.0) + rng.gauss(0.0, 0.4)


def satellites_at(t, rng):
    sats = []
    for prn, elevation, azimuth, d_elevation, d_azimuth in SATELLITES:
        el = elevation + d_elevation * t
        az = (azimuth + d_azimuth * t) % 360.0
        if el < 0:
            continue
        snr = None
        if t >= 1 and el > 5:
            snr = int(max(12, min(49, 22 + el * 0.35 + rng.gauss(0.0, 2.0))))
        sats.append((prn, int(round(el)), int(round(az)) % 360, snr))
    return sats


def fix_group(t, when, lat, lon, speed, course, sats, rng):
    hhmmss = when.strftime("%H%M%S") + ".00"
    ddmmyy = when.strftime("%d%m%y")
    fix = t >= NO_FIX_SECONDS
    dgps = DGPS_FROM <= t < DGPS_TO
    mode = "D" if dgps else ("A" if fix else "N")
    used = [s[0] for s in sats if s[3] is not None and s[1] >= 10][:12] if fix else []
    hdop = 0.62 + 4.2 / max(len(used), 1) + rng.gauss(0.0, 0.02)
    vdop = hdop * 1.35
    pdop = math.hypot(hdop, vdop)
    lines = []

    if fix:
        la, ns = nmea_lat(lat)
        lo, ew = nmea_lon(lon)
        var = "%.1f" % MAGNETIC_VARIATION_WEST
        course_magnetic = (course + MAGNETIC_VARIATION_WEST) % 360.0
        lines.append(sentence("GPRMC", hhmmss, "A", la, ns, lo, ew, "%.3f" % speed,
                              "%.2f" % course, ddmmyy, var, "W", mode))
        lines.append(sentence("GPVTG", "%.2f" % course, "T", "%.2f" % course_magnetic, "M",
                              "%.3f" % speed, "N", "%.3f" % (speed * 1.852), "K", mode))
        altitude = ANTENNA_ALTITUDE + rng.gauss(0.0, 0.3)
        lines.append(sentence("GPGGA", hhmmss, la, ns, lo, ew, "2" if dgps else "1",
                              "%02d" % len(used), "%.2f" % hdop, "%.1f" % altitude, "M",
                              "%.1f" % GEOID_SEPARATION, "M",
                              "%.1f" % (1.0 + t % 5) if dgps else "",
                              DGPS_STATION if dgps else ""))
        gsa = [("%02d" % prn) for prn in used] + [""] * (12 - len(used))
        lines.append(sentence("GPGSA", "A", "3", *gsa, "%.2f" % pdop, "%.2f" % hdop,
                              "%.2f" % vdop))
    else:
        lines.append(sentence("GPRMC", hhmmss, "V", "", "", "", "", "", "", ddmmyy, "", "",
                              "N"))
        lines.append(sentence("GPVTG", "", "", "", "", "", "", "", "", "N"))
        lines.append(sentence("GPGGA", hhmmss, "", "", "", "", "0", "00", "99.99", "", "", "",
                              "", "", ""))
        lines.append(sentence("GPGSA", "A", "1", *([""] * 12), "99.99", "99.99", "99.99"))

    total = max(1, (len(sats) + 3) // 4)
    for index in range(total):
        fields = ["GPGSV", str(total), str(index + 1), "%02d" % len(sats)]
        for prn, el, az, snr in sats[index * 4:index * 4 + 4]:
            fields += ["%02d" % prn, "%02d" % el, "%03d" % az,
                       "" if snr is None else "%02d" % snr]
        lines.append(sentence(*fields))

    if fix:
        lines.append(sentence("GPGLL", la, ns, lo, ew, hhmmss, "A", mode))
    else:
        lines.append(sentence("GPGLL", "", "", "", "", hhmmss, "V", "N"))
    return lines


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    output = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "virtual-gps",
                                                              "recording.nmea")
    rng = random.Random(20240314)
    lat, lon = START_LAT, START_LON
    out = []
    for t in range(SECONDS):
        speed = speed_knots(t, rng)
        course = course_true(t, rng) % 360.0
        sats = satellites_at(t, rng)
        out += fix_group(t, START + datetime.timedelta(seconds=t), lat, lon, speed, course,
                         sats, rng)
        metres = speed * KNOTS_TO_MPS
        lat += metres * math.cos(math.radians(course)) / METRES_PER_DEGREE
        lon += metres * math.sin(math.radians(course)) / (
            METRES_PER_DEGREE * math.cos(math.radians(lat)))
    with open(output, "w", newline="") as f:
        f.write("".join(out))


if __name__ == "__main__":
    main()
