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
    var b = bytes(value);
    if (b === null)
        return "";
    var parts = [];
    for (var i = 0; i < b.length; ++i)
        parts.push((b[i] < 16 ? "0" : "") + b[i].toString(16).toUpperCase());
    return parts.join(" ");
}

// The value as text when every byte is printable ASCII, else "".
function text(value) {
    var b = bytes(value);
    if (b === null || b.length === 0)
        return "";
    var result = "";
    for (var i = 0; i < b.length; ++i) {
        if (b[i] < 0x20 || b[i] > 0x7e)
            return "";
        result += String.fromCharCode(b[i]);
    }
    return result;
}

function textAsHex(line) {
    var parts = [];
    for (var i = 0; i < line.length; ++i) {
        var code = line.charCodeAt(i) & 0xff;
        parts.push((code < 16 ? "0" : "") + code.toString(16).toUpperCase());
    }
    return parts.join(" ");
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
