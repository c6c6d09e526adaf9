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

    function asText() {
        var lines = []
        for (var i = 0; i < count; ++i) {
            var event = get(i)
            lines.push(event.time + "  " + event.device + "  " + event.text)
        }
        return lines.join("\n") + "\n"
    }
}
