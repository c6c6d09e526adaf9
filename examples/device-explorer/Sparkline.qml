import QtQuick 2.12

// The recent readings of a characteristic as a small line, the newest at the right.
Canvas {
    id: plot

    property var values: []

    onValuesChanged: requestPaint()
    onWidthChanged: requestPaint()
    onPaint: {
        var ctx = getContext("2d")
        ctx.reset()
        var n = values.length
        if (n < 2)
            return
        var low = Math.min.apply(null, values), high = Math.max.apply(null, values)
        var span = Math.max(high - low, 1e-9)
        // The lowest and highest readings are written in the left margin.
        var left = 24
        var step = (width - left) / (n - 1)
        ctx.strokeStyle = "#26A69A"
        ctx.lineWidth = 1.5
        ctx.beginPath()
        for (var i = 0; i < n; ++i) {
            var x = left + i * step
            var y = high === low ? height / 2 : height - 2 - (values[i] - low) / span * (height - 4)
            if (i === 0)
                ctx.moveTo(x, y)
            else
                ctx.lineTo(x, y)
        }
        ctx.stroke()
        ctx.fillStyle = "#546E7A"
        ctx.font = "9px sans-serif"
        ctx.fillText(String(high), 2, 9)
        ctx.fillText(String(low), 2, height - 1)
    }
}
