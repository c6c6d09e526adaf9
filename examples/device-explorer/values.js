.pragma library

// Characteristic and descriptor values arrive as ArrayBuffers (a QByteArray); undefined until
// the device has sent one.
function bytes(value) {
    if (value === undefined || value === null)
        return null;
    if (value instanceof ArrayBuffer)
        return new Uint8Array(value);
    var text = String(value);
    var result = new Uint8Array(text.length);
    for (var i = 0; i < text.length; ++i)
        result[i] = text.charCodeAt(i) & 0xff;
    return result;
}

function hex(value) {
    var b = value instanceof Uint8Array ? value : bytes(value);
    if (b === null)
        return "";
    var parts = [];
    for (var i = 0; i < b.length; ++i)
        parts.push((b[i] < 16 ? "0" : "") + b[i].toString(16).toUpperCase());
    return parts.join(" ");
}

// The hex of a value in rows of whole bytes, perRow a row; past maxRows (0: no limit) the last row
// shown ends in "…" in place of its last byte.
function hexRows(value, perRow, maxRows) {
    var digits = hex(value);
    var rows = [];
    for (var at = 0; at < digits.length; at += perRow * 3)
        rows.push(digits.substring(at, Math.min(digits.length, at + perRow * 3 - 1)));
    if (maxRows > 0 && rows.length > maxRows) {
        rows = rows.slice(0, maxRows);
        var last = rows[maxRows - 1];
        rows[maxRows - 1] = (last.length > 2 ? last.substring(0, last.length - 2) : "") + "…";
    }
    return rows.join("\n");
}

// The value as text when its bytes are UTF-8 of printable characters (tabs allowed), else "".
function text(value) {
    var b = bytes(value);
    if (b === null || b.length === 0)
        return "";
    var result = "";
    for (var i = 0; i < b.length; ) {
        var lead = b[i], code, extra;
        if (lead < 0x80) {
            code = lead; extra = 0;
        } else if (lead >= 0xc2 && lead <= 0xdf) {
            code = lead & 0x1f; extra = 1;
        } else if (lead >= 0xe0 && lead <= 0xef) {
            code = lead & 0x0f; extra = 2;
        } else if (lead >= 0xf0 && lead <= 0xf4) {
            code = lead & 0x07; extra = 3;
        } else {
            return "";
        }
        if (i + extra >= b.length)
            return "";
        for (var k = 1; k <= extra; ++k) {
            if ((b[i + k] & 0xc0) !== 0x80)
                return "";
            code = code << 6 | b[i + k] & 0x3f;
        }
        // Overlong forms, surrogates and code points past Unicode are no UTF-8.
        if ((extra === 2 && code < 0x800) || (extra === 3 && (code < 0x10000 || code > 0x10ffff))
                || (code >= 0xd800 && code <= 0xdfff))
            return "";
        if ((code < 0x20 && code !== 0x09) || (code >= 0x7f && code < 0xa0))
            return "";
        if (code >= 0x10000) {
            code -= 0x10000;
            result += String.fromCharCode(0xd800 + (code >> 10), 0xdc00 + (code & 0x3ff));
        } else {
            result += String.fromCharCode(code);
        }
        i += extra + 1;
    }
    return result;
}

// The number of bytes the text takes as UTF-8.
function utf8Length(text) {
    var length = 0;
    for (var i = 0; i < text.length; ++i) {
        var code = text.charCodeAt(i);
        if (code >= 0xd800 && code <= 0xdbff && i + 1 < text.length) {
            length += 4;
            ++i;
        } else {
            length += code < 0x80 ? 1 : code < 0x800 ? 2 : 3;
        }
    }
    return length;
}

// Typed hexadecimal as bytes: pairs of digits, with any spaces, colons or dashes between
// pairs. null when it is not that.
function parseHex(typed) {
    var digits = typed.replace(/[\s:-]/g, "");
    if (digits === "" || digits.length % 2 !== 0 || !/^[0-9a-fA-F]+$/.test(digits))
        return null;
    var result = new Uint8Array(digits.length / 2);
    for (var i = 0; i < result.length; ++i)
        result[i] = parseInt(digits.substr(2 * i, 2), 16);
    return result;
}

// Bytes as the Latin-1 text a stream device sends and receives, one character per byte.
function latin1(byteArray) {
    var result = "";
    for (var i = 0; i < byteArray.length; ++i)
        result += String.fromCharCode(byteArray[i]);
    return result;
}

// Bytes as hex digits without spaces, as a device's writeData takes them in binary mode.
function hexDigits(byteArray) {
    return hex(byteArray).replace(/ /g, "");
}

// "1 device", "5 devices".
function count(n, one, many) {
    return (n === 1 ? one : many).arg(n);
}

function textAsHex(line) {
    var parts = [];
    for (var i = 0; i < line.length; ++i) {
        var code = line.charCodeAt(i) & 0xff;
        parts.push((code < 16 ? "0" : "") + code.toString(16).toUpperCase());
    }
    return parts.join(" ");
}

function fullUuid(uuid) {
    return uuid.replace(/[{}]/g, "").toLowerCase();
}

function shortUuid(uuid) {
    var match = /^\{?0000([0-9a-f]{4})-0000-1000-8000-00805f9b34fb\}?$/i.exec(uuid);
    return match ? "0x" + match[1].toUpperCase() : uuid.replace(/[{}]/g, "");
}

// A reading for the few standard characteristics whose format everybody knows; "" otherwise.
function decoded(uuid, value) {
    var b = bytes(value);
    if (b === null || b.length === 0)
        return "";
    switch (shortUuid(uuid)) {
    case "0x2A37": // Heart Rate Measurement: flags, then 8 or 16 bits of beats per minute
        if (b[0] & 1)
            return b.length >= 3 ? (b[1] | b[2] << 8) + " bpm" : "";
        return b.length >= 2 ? b[1] + " bpm" : "";
    case "0x2A19": // Battery Level
        return b[0] + " %";
    case "0x2A6E": // Temperature, hundredths of a degree
        if (b.length < 2)
            return "";
        var raw = b[0] | b[1] << 8;
        return ((raw > 0x7fff ? raw - 0x10000 : raw) / 100).toFixed(2) + " °C";
    case "0x2A38": // Body Sensor Location
        var places = ["other", "chest", "wrist", "finger", "hand", "ear lobe", "foot"];
        return places[b[0]] !== undefined ? places[b[0]] : "";
    }
    return "";
}

// The number a standard characteristic's reading holds, for its history; NaN otherwise.
function number(uuid, value) {
    var reading = decoded(uuid, value);
    var match = /^(-?\d+(\.\d+)?) (bpm|%|°C)$/.exec(reading);
    return match ? Number(match[1]) : NaN;
}

// What a value shows at a glance: the reading, else the text, else the bytes.
function summary(uuid, value) {
    return decoded(uuid, value) || text(value) || hex(value);
}

function degrees(value, positive, negative) {
    if (isNaN(value))
        return "–";
    return Math.abs(value).toFixed(6) + "° " + (value < 0 ? negative : positive);
}

// A classic Bluetooth device gives its address as one decimal number; people read it as six
// hexadecimal pairs.
function displayAddress(address) {
    if (!/^\d+$/.test(address))
        return address
    var digits = Number(address).toString(16).toUpperCase()
    while (digits.length < 12)
        digits = "0" + digits
    return digits.match(/../g).join(":")
}

// A descriptor's value: the configuration descriptor (0x2902) also in words, else text or hex.
function descriptorText(type, value) {
    var b = bytes(value);
    if (b === null)
        return "–";
    if (type === 0x2902 && b.length >= 1) {
        var states = [];
        // No break inside a state, so that the words wrap as a whole.
        if (b[0] & 1)
            states.push("notifications\u00a0on");
        if (b[0] & 2)
            states.push("indications\u00a0on");
        return hex(value) + "  ·  " + (states.length > 0 ? states.join(", ") : "off");
    }
    var asText = text(value);
    return asText !== "" ? "“" + asText + "”" : b.length > 0 ? hex(value) : "empty";
}

// The text with no break at its colons and spaces, so that an address or "-71 dBm" wraps as a
// whole.
function unbroken(text) {
    return text.replace(/:/g, ":\u2060").replace(/ /g, "\u00a0");
}

// The checksum an NMEA sentence carries after its "*": the exclusive or of the Latin-1 bytes
// between "$" and "*", as two upper-case hex digits.
function nmeaChecksum(body) {
    var sum = 0;
    for (var i = 0; i < body.length; ++i)
        sum ^= body.charCodeAt(i) & 0xff;
    return (sum < 16 ? "0" : "") + sum.toString(16).toUpperCase();
}
