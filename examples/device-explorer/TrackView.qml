import QtQuick 2.12
import QtQuick.Controls 2.12

// The recent positions as a line, north up, scaled to fit with a scale bar.
Item {
    id: view

    property var track: []

    onTrackChanged: canvas.requestPaint()
    onWidthChanged: canvas.requestPaint()
    onHeightChanged: canvas.requestPaint()

    Label {
        text: view.track.length === 0 ? qsTr("Track")
            : view.track.length === 1 ? qsTr("Track (the last position)")
                                      : qsTr("Track (the last %1 positions)").arg(view.track.length)
        font.weight: Font.Medium
    }

    Canvas {
        id: canvas
        anchors.fill: parent
        anchors.topMargin: 24
        onPaint: {
            var ctx = getContext("2d")
            ctx.reset()
            ctx.fillStyle = "#ECEFF1"
            ctx.fillRect(0, 0, width, height)
            var points = view.track
            if (points.length === 0)
                return
            var minLat = points[0][0], maxLat = minLat, minLon = points[0][1], maxLon = minLon
            for (var i = 1; i < points.length; ++i) {
                minLat = Math.min(minLat, points[i][0]); maxLat = Math.max(maxLat, points[i][0])
                minLon = Math.min(minLon, points[i][1]); maxLon = Math.max(maxLon, points[i][1])
            }
            // Metres per degree at this latitude keep the shape true.
            var midLat = (minLat + maxLat) / 2
            var mLat = 111320, mLon = 111320 * Math.cos(midLat * Math.PI / 180)
            var spanX = Math.max((maxLon - minLon) * mLon, 20)
            var spanY = Math.max((maxLat - minLat) * mLat, 20)
            var margin = 16
            var scale = Math.min((width - 2 * margin) / spanX, (height - 2 * margin) / spanY)
            var cx = (minLon + maxLon) / 2, cy = midLat
            function x(p) { return width / 2 + (p[1] - cx) * mLon * scale }
            function y(p) { return height / 2 - (p[0] - cy) * mLat * scale }
            ctx.strokeStyle = "#00897B"
            ctx.lineWidth = 3
            ctx.lineJoin = "round"
            ctx.beginPath()
            ctx.moveTo(x(points[0]), y(points[0]))
            for (var j = 1; j < points.length; ++j)
                ctx.lineTo(x(points[j]), y(points[j]))
            ctx.stroke()
            var last = points[points.length - 1]
            ctx.fillStyle = "#E65100"
            ctx.beginPath()
            ctx.arc(x(last), y(last), 6, 0, 2 * Math.PI)
            ctx.fill()
            // Scale bar: a round number of metres about a quarter of the width.
            var metres = Math.pow(10, Math.floor(Math.log(width / 4 / scale) / Math.LN10))
            ctx.strokeStyle = "#455A64"
            ctx.lineWidth = 2
            ctx.beginPath()
            ctx.moveTo(margin, height - margin)
            ctx.lineTo(margin + metres * scale, height - margin)
            ctx.stroke()
            ctx.fillStyle = "#455A64"
            ctx.font = "11px sans-serif"
            ctx.fillText(metres >= 1000 ? metres / 1000 + " km" : metres + " m", margin,
                         height - margin - 6)
        }
    }
}
