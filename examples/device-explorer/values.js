.pragma library

// Characteristic and descriptor values arrive as ArrayBuffers (a QByteArray); undefined until
// the device has sent one.
function bytes(value) {
    if (value === undefined || value === null)
        return null;
    if (value instanceof Uint8Array)
        return value;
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

// The value as its presentation format (0x2904) reads it, if it has one (null otherwise), else
// as the few well-known characteristics are read; "" when neither reads it.
function reading(uuid, presentation, value) {
    var formatted = presented(presentation, value);
    return formatted !== "" ? formatted : decoded(uuid, value);
}

// The number a reading starts with, for the plot; NaN for a reading that is no number.
function readingNumber(reading) {
    var match = /^(-?\d+(\.\d+)?)( |$)/.exec(reading);
    return match ? Number(match[1]) : NaN;
}

// What a value shows at a glance: the reading, else the text, else the bytes.
function summary(uuid, value, presentation) {
    return reading(uuid, presentation || null, value) || text(value) || hex(value);
}

// The text as the UTF-8 bytes a write sends.
function utf8(typed) {
    var result = [];
    for (var i = 0; i < typed.length; ++i) {
        var code = typed.charCodeAt(i);
        if (code >= 0xd800 && code <= 0xdbff && i + 1 < typed.length) {
            code = 0x10000 + ((code - 0xd800) << 10) + (typed.charCodeAt(++i) - 0xdc00);
            result.push(0xf0 | code >> 18, 0x80 | code >> 12 & 0x3f, 0x80 | code >> 6 & 0x3f,
                        0x80 | code & 0x3f);
        } else if (code >= 0x800) {
            result.push(0xe0 | code >> 12, 0x80 | code >> 6 & 0x3f, 0x80 | code & 0x3f);
        } else if (code >= 0x80) {
            result.push(0xc0 | code >> 6, 0x80 | code & 0x3f);
        } else {
            result.push(code);
        }
    }
    return new Uint8Array(result);
}

// A field of a CSV file (RFC 4180): quoted when it holds a comma, a quote or a line break.
function csvField(field) {
    var asText = String(field);
    return /[",\r\n]/.test(asText) ? '"' + asText.replace(/"/g, '""') + '"' : asText;
}

// A characteristic's kept values as CSV, oldest first, each with its time in ISO 8601 (UTC).
function historyCsv(entries) {
    var rows = ["time,kind,hex,text,reading"];
    for (var i = 0; i < entries.length; ++i) {
        var e = entries[i];
        rows.push([e.time.toISOString(), e.kind, e.hex, e.text, e.reading].map(csvField).join(","));
    }
    return rows.join("\r\n") + "\r\n";
}

// A name as a part of a file's name: lower case, words joined by dashes.
function fileStem(name) {
    var stem = name.toLowerCase().replace(/[^a-z0-9]+/g, "-").replace(/^-+|-+$/g, "");
    return stem !== "" ? stem : "characteristic";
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

// The number formats a value can be read and written in; Bluetooth sends numbers little endian.
var numberFormats = ["uint8", "int8", "uint16", "int16", "uint32", "int32", "float32", "bool"];

function formatSize(format) {
    switch (format) {
    case "uint8": case "int8": case "bool": return 1;
    case "uint16": case "int16": return 2;
    case "uint32": case "int32": case "float32": return 4;
    }
    return 0;
}

function numberAt(view, at, format) {
    switch (format) {
    case "uint8": return view.getUint8(at);
    case "int8": return view.getInt8(at);
    case "uint16": return view.getUint16(at, true);
    case "int16": return view.getInt16(at, true);
    case "uint32": return view.getUint32(at, true);
    case "int32": return view.getInt32(at, true);
    case "float32": return Number(view.getFloat32(at, true).toPrecision(7));
    case "bool": return view.getUint8(at) !== 0;
    }
    return NaN;
}

// The value as numbers of the format, one after another, with a word for bytes left over; ""
// without a value or too short for one number.
function asFormat(format, value) {
    var b = bytes(value);
    var size = formatSize(format);
    if (b === null || size === 0 || b.length < size)
        return "";
    var view = new DataView(b.buffer, b.byteOffset, b.length);
    var numbers = [];
    for (var at = 0; at + size <= b.length; at += size)
        numbers.push(String(numberAt(view, at, format)));
    var left = b.length % size;
    return numbers.join(", ") + (left > 0 ? "  (+" + left + (left === 1 ? " byte)" : " bytes)") : "");
}

// Typed numbers, separated by spaces or commas, as the bytes of the format; null when a number
// does not fit it.
function parseFormat(format, typed) {
    var size = formatSize(format);
    var words = typed.trim().split(/[\s,;]+/).filter(function (w) { return w !== ""; });
    if (size === 0 || words.length === 0)
        return null;
    var result = new Uint8Array(words.length * size);
    var view = new DataView(result.buffer);
    var ranges = { uint8: [0, 0xff], int8: [-0x80, 0x7f], uint16: [0, 0xffff],
                   int16: [-0x8000, 0x7fff], uint32: [0, 0xffffffff],
                   int32: [-0x80000000, 0x7fffffff] };
    for (var i = 0; i < words.length; ++i) {
        var word = words[i].toLowerCase(), at = i * size;
        if (format === "bool") {
            if (["1", "true", "on"].indexOf(word) >= 0)
                view.setUint8(at, 1);
            else if (["0", "false", "off"].indexOf(word) >= 0)
                view.setUint8(at, 0);
            else
                return null;
            continue;
        }
        var n = /^[-+]?(0x[0-9a-f]+|\d+(\.\d*)?(e[-+]?\d+)?|\.\d+)$/.test(word) ? Number(word) : NaN;
        if (word.indexOf("-0x") === 0)
            n = -Number(word.substring(1));
        if (isNaN(n))
            return null;
        if (format === "float32") {
            view.setFloat32(at, n, true);
            continue;
        }
        var range = ranges[format];
        if (Math.floor(n) !== n || n < range[0] || n > range[1])
            return null;
        switch (format) {
        case "uint8": view.setUint8(at, n); break;
        case "int8": view.setInt8(at, n); break;
        case "uint16": view.setUint16(at, n, true); break;
        case "int16": view.setInt16(at, n, true); break;
        case "uint32": view.setUint32(at, n, true); break;
        case "int32": view.setInt32(at, n, true); break;
        }
    }
    return result;
}

// The Characteristic Presentation Format (0x2904): format, exponent, unit, name space and
// description, or null when the value is too short.
function presentationFormat(value) {
    var b = bytes(value);
    if (b === null || b.length < 7)
        return null;
    return { format: b[0], exponent: b[1] > 127 ? b[1] - 256 : b[1], unit: b[2] | b[3] << 8,
             nameSpace: b[4], description: b[5] | b[6] << 8 };
}

var presentationTypes = { 0x01: "boolean", 0x04: "uint8", 0x06: "uint16", 0x07: "uint24",
                          0x08: "uint32", 0x0C: "sint8", 0x0E: "sint16", 0x0F: "sint24",
                          0x10: "sint32", 0x14: "float32", 0x15: "float64", 0x19: "utf8s" };

// A few units Bluetooth assigns, by their symbols.
var unitSymbols = { 0x2700: "", 0x2701: "m", 0x2702: "kg", 0x2703: "s", 0x2704: "A",
                    0x2705: "K", 0x2728: "V", 0x272F: "°C", 0x27AD: "%" };

function hex4(n) {
    var digits = n.toString(16).toUpperCase();
    while (digits.length < 4)
        digits = "0" + digits;
    return "0x" + digits;
}

// The value read by its presentation format: the number times ten to the exponent, and the
// unit; "" for a format not handled here or a value that does not fit it.
function presented(presentation, value) {
    var b = bytes(value);
    if (presentation === null || b === null || b.length === 0)
        return "";
    var type = presentationTypes[presentation.format];
    if (type === undefined)
        return "";
    if (type === "utf8s")
        return text(value);
    if (type === "boolean")
        return b[0] !== 0 ? "true" : "false";
    var sizes = { uint8: 1, sint8: 1, uint16: 2, sint16: 2, uint24: 3, sint24: 3, uint32: 4,
                  sint32: 4, float32: 4, float64: 8 };
    var size = sizes[type];
    if (b.length < size)
        return "";
    var view = new DataView(b.buffer, b.byteOffset, b.length);
    var n;
    if (type === "float32")
        n = view.getFloat32(0, true);
    else if (type === "float64")
        n = view.getFloat64(0, true);
    else {
        n = 0;
        for (var i = size - 1; i >= 0; --i)
            n = n * 256 + b[i];
        if (type.charAt(0) === "s" && n >= Math.pow(2, 8 * size - 1))
            n -= Math.pow(2, 8 * size);
    }
    var scaled = presentation.exponent < 0
            ? (n * Math.pow(10, presentation.exponent)).toFixed(-presentation.exponent)
            : String(n * Math.pow(10, presentation.exponent));
    var unit = unitSymbols[presentation.unit];
    if (unit === undefined)
        unit = "(unit " + hex4(presentation.unit) + ")";
    return scaled + (unit !== "" ? " " + unit : "");
}

// A descriptor's value: the configuration (0x2902), presentation format (0x2904) and report
// reference (0x2908) descriptors also in words, else text or hex.
function descriptorText(type, value) {
    var b = bytes(value);
    if (b === null)
        return "–";
    if (type === 0x2904) {
        var p = presentationFormat(value);
        if (p !== null) {
            var kind = presentationTypes[p.format];
            var unit = unitSymbols[p.unit];
            return hex(value) + "  ·  " + (kind !== undefined ? kind : "format " + p.format)
                    + ",\u00a0exponent\u00a0" + p.exponent + ",\u00a0unit\u00a0" + hex4(p.unit)
                    + (unit ? "\u00a0(" + unit + ")" : "");
        }
    }
    if (type === 0x2908 && b.length >= 2) {
        var reports = { 1: "input", 2: "output", 3: "feature" };
        return hex(value) + "  ·  report\u00a0" + b[0] + ",\u00a0"
                + (reports[b[1]] !== undefined ? reports[b[1]] : "type\u00a0" + b[1]);
    }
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

// A few company identifiers Bluetooth assigns, for manufacturer data.
var companies = { 0x0006: "Microsoft", 0x004C: "Apple", 0x0059: "Nordic Semiconductor",
                  0x0075: "Samsung", 0x00E0: "Google", 0xFFFF: "no company, for tests" };

function companyName(id) {
    return hex4(id) + (companies[id] !== undefined ? " " + companies[id] : "");
}

// The names of a few services that devices often advertise.
var serviceNames = { "0x1101": "Serial Port", "0x180A": "Device Information",
                     "0x180D": "Heart Rate", "0x180F": "Battery", "0x181A": "Environmental Sensing",
                     "0x1809": "Health Thermometer", "0x1816": "Cycling Speed and Cadence" };

function serviceName(uuid) {
    var name = serviceNames[shortUuid(uuid)];
    return name !== undefined ? name : "";
}

// Vendor services Qt knows no name for, and their characteristics.
var vendorNames = { "6e400001-b5a3-f393-e0a9-e50e24dcca9e": "Nordic UART Service",
                    "6e400002-b5a3-f393-e0a9-e50e24dcca9e": "UART RX",
                    "6e400003-b5a3-f393-e0a9-e50e24dcca9e": "UART TX" };

function vendorName(uuid) {
    var name = vendorNames[uuid.replace(/[{}]/g, "").toLowerCase()];
    return name !== undefined ? name : "";
}

// Seconds since a time as "5 s ago", "3 min ago".
function ago(then, now) {
    var seconds = Math.max(0, Math.round((now.getTime() - then.getTime()) / 1000));
    return seconds < 120 ? seconds + " s" : Math.round(seconds / 60) + " min";
}

// The newest entry first, then at most limit - 1 of the older ones.
function newestFirst(entry, older, limit) {
    return [entry].concat(older).slice(0, limit);
}

// The given formats, then the number formats.
function withNumberFormats(formats) {
    return formats.concat(numberFormats);
}
