.pragma library

// NmeaSource hands each field over as the bytes it arrived as, an ArrayBuffer in script; Qt's
// ArrayBuffer turns into text by its bytes.
function text(field) {
    return String(field);
}

// "ddmm.mmmm" or "dddmm.mmmm" and a hemisphere letter to signed decimal degrees; NaN when empty.
function coordinate(value, hemisphere) {
    if (value === "" || hemisphere === "")
        return NaN;
    var dot = value.indexOf(".");
    if (dot < 0)
        dot = value.length;
    if (dot < 3)
        return NaN;
    var degrees = Number(value.substring(0, dot - 2));
    var minutes = Number(value.substring(dot - 2));
    if (isNaN(degrees) || isNaN(minutes) || minutes >= 60)
        return NaN;
    var result = degrees + minutes / 60;
    return hemisphere === "S" || hemisphere === "W" ? -result : result;
}

// "hhmmss.ss" to "hh:mm:ss.ss UTC".
function utcTime(value) {
    if (value.length < 6)
        return "--:--:--    UTC";
    return value.substring(0, 2) + ":" + value.substring(2, 4) + ":" + value.substring(4) + " UTC";
}

function padLeft(value, width) {
    while (value.length < width)
        value = " " + value;
    return value;
}

function padRight(value, width) {
    while (value.length < width)
        value += " ";
    return value;
}

// Latitude and longitude in signed decimal degrees, in a column of fixed width.
function position(latitude, longitude) {
    if (isNaN(latitude) || isNaN(longitude))
        return padRight("no position", 24);
    return padLeft(latitude.toFixed(6), 10) + " " + padLeft(longitude.toFixed(6), 11) + "  ";
}

var qualities = ["invalid", "GPS", "DGPS", "PPS", "RTK", "float RTK", "estimated", "manual",
                 "simulation"];
var modes = { "A": "autonomous", "D": "differential", "E": "estimated", "F": "float RTK",
              "M": "manual", "N": "no fix", "P": "precise", "R": "RTK", "S": "simulator" };

function validity(status, mode) {
    var result = status === "A" ? "valid" : "not valid";
    if (mode !== undefined && modes[mode] !== undefined)
        result += ", " + modes[mode];
    return result;
}

// One line for a position sentence (RMC, GGA, GLL from any talker), or "" for any other sentence.
function describe(receivedFields) {
    var f = [];
    for (var i = 0; i < receivedFields.length; ++i)
        f.push(text(receivedFields[i]));
    var address = f[0].substring(1);
    var type = address.substring(address.length - 3);
    if (address.charAt(0) === "P" || address.length !== 5)
        return "";
    if (type === "RMC" && f.length >= 7)
        return utcTime(f[1]) + "  " + address + "  " + position(coordinate(f[3], f[4]),
                                                                 coordinate(f[5], f[6]))
                + validity(f[2], f[12]);
    if (type === "GGA" && f.length >= 8) {
        var quality = parseInt(f[6], 10);
        var name = qualities[quality] !== undefined ? qualities[quality] : "unknown";
        var satellites = f[7] === "" ? "?" : String(parseInt(f[7], 10));
        return utcTime(f[1]) + "  " + address + "  " + position(coordinate(f[2], f[3]),
                                                                 coordinate(f[4], f[5]))
                + "fix " + (isNaN(quality) ? "?" : quality) + " (" + name + "), " + satellites
                + " satellites";
    }
    if (type === "GLL" && f.length >= 5)
        return utcTime(f.length > 5 ? f[5] : "") + "  " + address + "  "
                + position(coordinate(f[1], f[2]), coordinate(f[3], f[4]))
                + validity(f.length > 6 ? f[6] : "", f[7]);
    return "";
}
