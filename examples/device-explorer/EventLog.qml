import QtQuick 2.12

// What happened, with times: connects, reads, writes, notifications and errors of every device.
ListModel {
    id: log

    readonly property int maximumEvents: 2000

    function note(device, text, isError) {
        append({ time: Qt.formatTime(new Date(), "hh:mm:ss.zzz"), device: device, text: text,
                 isError: isError === true })
        if (count > maximumEvents)
            remove(0, count - maximumEvents)
    }

    function line(event) {
        return event.time + "  " + event.device + "  " + event.text
    }

    // Whether the event's line holds the text, case ignored; every line matches "".
    function matches(event, wanted) {
        var text = wanted.trim().toLowerCase()
        return text === "" || line(event).toLowerCase().indexOf(text) >= 0
    }

    function shownCount(wanted) {
        var n = 0
        for (var i = 0; i < count; ++i)
            n += matches(get(i), wanted) ? 1 : 0
        return n
    }

    // The lines that hold the text, or all of them.
    function asText(wanted) {
        var lines = []
        for (var i = 0; i < count; ++i) {
            var event = get(i)
            if (matches(event, wanted || ""))
                lines.push(line(event))
        }
        return lines.join("\n") + "\n"
    }
}
